/*
 * Keeps a decoded image and makes its device texture on first use, registering with the renderer
 * for as long as it lives.
 */
#include "Pictor/PictorTexture.h"

#include <utility>

#include "Pictor/PictorDevice.h"
#include "Pictor/PictorRenderer.h"

PictorTexture::PictorTexture(PictorRenderer* renderer, PictorImage image)
    : mRenderer(renderer), mImage(std::move(image)) {
    mRenderer->registerTexture(this, this);
}

PictorTexture::~PictorTexture() {
    // Needs the renderer, so a texture must be released before its renderer is.
    mRenderer->unregisterTexture(this);
    forgetDeviceTexture();
}

void PictorTexture::release() { delete this; }

void PictorTexture::describe(RenderTextureDescription* description) {
    if (description == nullptr || description->size < sizeof(RenderTextureDescription))
        return;  // a record too small for the size fields: nothing is written
    description->width = (uint32_t)mImage.width;
    description->height = (uint32_t)mImage.height;
}

PictorDeviceTexture* PictorTexture::deviceTexture() {
    if (mTexture != nullptr)
        return mTexture.get();
    PictorDevice* device = mRenderer->device();
    if (!device->isOpen())
        return nullptr;
    // Held locally until the upload succeeds, so a failure leaves mTexture null and the next draw
    // tries again. Rows are four bytes a pixel: 256 pixels make 1024 bytes.
    std::unique_ptr<PictorDeviceTexture> texture(device->createTexture(mImage.width, mImage.height, false));
    if (texture == nullptr || !texture->upload(mImage.pixels.data(), mImage.width * 4))
        return nullptr;
    mTexture = std::move(texture);
    return mTexture.get();
}

void PictorTexture::forgetDeviceTexture() { mTexture.reset(); }
