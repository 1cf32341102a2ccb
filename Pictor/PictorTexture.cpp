#include "Pictor/PictorTexture.h"

#include "Pictor/PictorRenderer.h"

PictorTexture::PictorTexture(PictorRenderer* renderer, SDL_Surface* image)
    : mRenderer(renderer), mImage(image) {
    mRenderer->registerTexture(this, this);
}

PictorTexture::~PictorTexture() {
    mRenderer->unregisterTexture(this);
    forgetSdlTexture();
    SDL_FreeSurface(mImage);
}

void PictorTexture::release() { delete this; }

void PictorTexture::describe(RenderTextureDescription* description) {
    if (description == nullptr || description->size < sizeof(RenderTextureDescription))
        return;  // a record too small for the size fields: nothing is written
    description->width = (uint32_t)mImage->w;
    description->height = (uint32_t)mImage->h;
}

SDL_Texture* PictorTexture::sdlTexture(bool linearFilter) {
    SDL_Renderer* renderer = mRenderer->sdlRenderer();
    if (renderer == nullptr)
        return nullptr;
    if (mTexture == nullptr) {
        mTexture = SDL_CreateTextureFromSurface(renderer, mImage);
        if (mTexture == nullptr)
            return nullptr;
        mLinearFilter = !linearFilter;  // forces the scale mode below
    }
    applyFilter(mTexture, linearFilter, &mLinearFilter);
    return mTexture;
}

void PictorTexture::forgetSdlTexture() {
    if (mTexture != nullptr)
        SDL_DestroyTexture(mTexture);
    mTexture = nullptr;
}
