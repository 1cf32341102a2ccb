#include "Pictor/PictorVideoTexture.h"

#include <string>

#include "Pictor/PictorRenderer.h"
#include "Pictor/Video/MoviePath.h"
#include "Pictor/Video/MoviePlayback.h"

PictorVideoTexture::PictorVideoTexture(PictorRenderer* renderer) : mRenderer(renderer) {
    mRenderer->registerTexture(this, this);
}

PictorVideoTexture::~PictorVideoTexture() {
    mRenderer->unregisterTexture(this);
    mPlayback.reset();  // joins the playback thread: no frame callback after this
    forgetSdlTexture();
}

void PictorVideoTexture::release() { delete this; }

void PictorVideoTexture::describe(RenderTextureDescription* description) {
    if (description == nullptr || description->size < sizeof(RenderTextureDescription))
        return;
    description->width = mPlayback != nullptr ? (uint32_t)mPlayback->width() : 0;
    description->height = mPlayback != nullptr ? (uint32_t)mPlayback->height() : 0;
}

int PictorVideoTexture::open(const char* path) {
    // A second open replaces the movie: the old one stops and its picture goes.
    mPlayback.reset();
    mHasPicture = mUploaded = false;
    forgetSdlTexture();
    std::string file = findMovieFile(path, mRenderer->dataFileFinder());
    if (file.empty())
        return 0;
    std::unique_ptr<MoviePlayback> playback(new MoviePlayback());
    playback->setLooping(mLooping);
    playback->setSound(mAudio);
    playback->setFrameCallback(mCallback, mUserData);
    if (!playback->open(file.c_str(), mRenderer->windowHandle()))
        return 0;
    mPlayback = std::move(playback);
    return 1;
}

void PictorVideoTexture::setLooping(bool looping) {
    mLooping = looping;
    if (mPlayback != nullptr)
        mPlayback->setLooping(looping);
}

void PictorVideoTexture::setAudio(bool audio) {
    mAudio = audio;
    if (mPlayback != nullptr)
        mPlayback->setSound(audio);
}

int PictorVideoTexture::play() {
    bool restarted = false;
    if (mPlayback == nullptr || !mPlayback->play(&restarted))
        return 0;
    if (restarted)
        mHasPicture = false;  // the old run's last picture is not the new run's first
    return 1;
}

int PictorVideoTexture::stop() { return mPlayback != nullptr && mPlayback->stop() ? 1 : 0; }

int PictorVideoTexture::update() {
    if (mPlayback == nullptr)
        return MoviePlayback::STATE_IDLE;
    bool changed = false;
    MoviePlayback::State state = mPlayback->update(&mShown, &changed);
    if (changed) {
        mHasPicture = true;
        mUploaded = false;
        upload();
    }
    return state;
}

void PictorVideoTexture::setFrameCallback(RenderVideoFrameCallback callback, void* userData) {
    mCallback = callback;
    mUserData = userData;
    if (mPlayback != nullptr)
        mPlayback->setFrameCallback(callback, userData);
}

void PictorVideoTexture::getFrameSize(unsigned* textureWidth, unsigned* textureHeight, unsigned* frameWidth,
                                      unsigned* frameHeight) {
    // The texture is exactly the movie's size. Without a movie, one by one rather than zero,
    // so a caller dividing by the texture size stays finite.
    unsigned width = mPlayback != nullptr ? (unsigned)mPlayback->width() : 1;
    unsigned height = mPlayback != nullptr ? (unsigned)mPlayback->height() : 1;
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
    if (mTexture == nullptr || !mHasPicture || mUploaded)
        return;
    mUploaded = SDL_UpdateTexture(mTexture, nullptr, mShown.pixels.data(), mPlayback->width() * 4) == 0;
}

SDL_Texture* PictorVideoTexture::sdlTexture(bool linearFilter) {
    SDL_Renderer* renderer = mRenderer->sdlRenderer();
    if (renderer == nullptr || !mHasPicture || mPlayback == nullptr)
        return nullptr;
    if (mTexture == nullptr) {
        mTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     mPlayback->width(), mPlayback->height());
        if (mTexture == nullptr)
            return nullptr;
        mUploaded = false;
        mLinearFilter = !linearFilter;  // forces the scale mode below
    }
    upload();
    applyFilter(mTexture, linearFilter, &mLinearFilter);
    return mTexture;
}

void PictorVideoTexture::forgetSdlTexture() {
    if (mTexture != nullptr)
        SDL_DestroyTexture(mTexture);
    mTexture = nullptr;
    mUploaded = false;
}
