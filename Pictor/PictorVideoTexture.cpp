/*
 * Shows a movie as a texture. open finds and opens the file, play starts it, and update takes over
 * the picture that is due; deviceTexture, called while drawing, creates the device texture and
 * uploads whatever is not there yet. mHasPicture says that mShown may be drawn, and mUploaded that
 * the device texture already holds it.
 */
#include "Pictor/PictorVideoTexture.h"

#include <string>

#include "Pictor/PictorDevice.h"
#include "Pictor/PictorRenderer.h"
#include "Pictor/Video/MoviePath.h"

PictorVideoTexture::PictorVideoTexture(PictorRenderer* renderer) : mRenderer(renderer) {
    mRenderer->registerTexture(this, this);
}

PictorVideoTexture::~PictorVideoTexture() {
    mRenderer->unregisterTexture(this);
    mMovie.reset();  // stops the movie's thread: no frame callback after this
    forgetDeviceTexture();
}

void PictorVideoTexture::release() { delete this; }

void PictorVideoTexture::describe(RenderTextureDescription* description) {
    if (description == nullptr || description->size < sizeof(RenderTextureDescription))
        return;
    description->width = mMovie != nullptr ? (uint32_t)mMovie->width() : 0;
    description->height = mMovie != nullptr ? (uint32_t)mMovie->height() : 0;
}

int PictorVideoTexture::open(const char* path) {
    // A second open replaces the movie: the old one stops and its picture goes.
    mMovie.reset();
    mHasPicture = mUploaded = false;
    // deviceTexture creates a texture only when there is none, so one sized for the old movie must
    // not remain.
    forgetDeviceTexture();
    std::string file = findMovieFile(path, mRenderer->dataFileFinder());
    if (file.empty())
        return 0;
    // Looping, sound and callback are stored by their setters even without a movie, so they may be
    // set before open and carry over to the next one.
    mMovie = openMovie(file.c_str(), mRenderer->windowHandle(), mLooping, mAudio, mCallback, mUserData);
    return mMovie != nullptr ? 1 : 0;
}

void PictorVideoTexture::setLooping(bool looping) {
    mLooping = looping;
    if (mMovie != nullptr)
        mMovie->setLooping(looping);
}

void PictorVideoTexture::setAudio(bool audio) {
    mAudio = audio;
    if (mMovie != nullptr)
        mMovie->setSound(audio);
}

int PictorVideoTexture::play() {
    bool restarted = false;
    if (mMovie == nullptr || !mMovie->play(&restarted))
        return 0;
    // Until update brings a new picture, deviceTexture returns null and the quad draws black.
    if (restarted)
        mHasPicture = false;  // the old run's last picture is not the new run's first
    return 1;
}

int PictorVideoTexture::stop() { return mMovie != nullptr && mMovie->stop() ? 1 : 0; }

int PictorVideoTexture::update() {
    if (mMovie == nullptr)
        return Movie::STATE_IDLE;
    bool changed = false;
    Movie::State state = mMovie->update(&mShown, &changed);
    if (changed) {
        mHasPicture = true;
        // Marks the device copy as out of date; if there is no device texture yet, upload does
        // nothing and the first draw catches up.
        mUploaded = false;
        upload();
    }
    return state;
}

void PictorVideoTexture::setFrameCallback(RenderVideoFrameCallback callback, void* userData) {
    mCallback = callback;
    mUserData = userData;
    if (mMovie != nullptr)
        mMovie->setFrameCallback(callback, userData);
}

void PictorVideoTexture::getFrameSize(unsigned* textureWidth, unsigned* textureHeight, unsigned* frameWidth,
                                      unsigned* frameHeight) {
    // The texture is exactly the movie's size. Without a movie, one by one rather than zero,
    // so a caller dividing by the texture size stays finite.
    unsigned width = mMovie != nullptr ? (unsigned)mMovie->width() : 1;
    unsigned height = mMovie != nullptr ? (unsigned)mMovie->height() : 1;
    if (textureWidth != nullptr)
        *textureWidth = width;
    if (textureHeight != nullptr)
        *textureHeight = height;
    if (frameWidth != nullptr)
        *frameWidth = width;
    if (frameHeight != nullptr)
        *frameHeight = height;
}

void PictorVideoTexture::upload() {
    // mHasPicture is set only while a movie is open and cleared when open replaces it, so mMovie
    // can be used below.
    if (mTexture == nullptr || !mHasPicture || mUploaded)
        return;
    // A failed upload leaves the flag false, and the next update with a new picture or the next
    // draw tries again.
    mUploaded = mTexture->upload(mShown.pixels.data(), mMovie->width() * 4);
}

PictorDeviceTexture* PictorVideoTexture::deviceTexture() {
    PictorDevice* device = mRenderer->device();
    if (!device->isOpen() || !mHasPicture || mMovie == nullptr)
        return nullptr;
    if (mTexture == nullptr) {
        mTexture.reset(device->createTexture(mMovie->width(), mMovie->height(), true));
        if (mTexture == nullptr)
            return nullptr;
        // A new texture holds nothing yet, even if mShown was uploaded to an earlier one.
        mUploaded = false;
    }
    upload();
    return mTexture.get();
}

void PictorVideoTexture::forgetDeviceTexture() {
    mTexture.reset();
    // mShown and mHasPicture stay, so a reopened display gets the same picture again without
    // waiting for the next one.
    mUploaded = false;
}
