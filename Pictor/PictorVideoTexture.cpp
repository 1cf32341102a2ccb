#include "Pictor/PictorVideoTexture.h"

#include "Pictor/PictorRenderer.h"

PictorVideoTexture::PictorVideoTexture(PictorRenderer* renderer) : mRenderer(renderer) {
    mRenderer->registerTexture(this, nullptr);
}

PictorVideoTexture::~PictorVideoTexture() { mRenderer->unregisterTexture(this); }

void PictorVideoTexture::release() { delete this; }

void PictorVideoTexture::describe(RenderTextureDescription* description) {
    if (description == nullptr || description->size < sizeof(RenderTextureDescription))
        return;
    description->width = 0;
    description->height = 0;
}

int PictorVideoTexture::open(const char*) { return 0; }

void PictorVideoTexture::setFrameCallback(RenderVideoFrameCallback callback, void* userData) {
    mCallback = callback;
    mUserData = userData;
}

void PictorVideoTexture::getFrameSize(unsigned* textureWidth, unsigned* textureHeight,
                                      unsigned* frameWidth, unsigned* frameHeight) {
    // One by one rather than zero, so a caller dividing by the texture size stays finite.
    if (textureWidth != nullptr)
        *textureWidth = 1;
    if (textureHeight != nullptr)
        *textureHeight = 1;
    if (frameWidth != nullptr)
        *frameWidth = 1;
    if (frameHeight != nullptr)
        *frameHeight = 1;
}
