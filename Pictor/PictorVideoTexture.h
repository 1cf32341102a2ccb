#pragma once
// A video texture: a movie played by the platform's movie player (Video/Movie.h; FFmpeg decoding
// on a thread of its own) and shown through a streaming texture of the display's device.
// update(), called by the GUI once per frame, takes the picture that is due and uploads it;
// nothing else of the movie runs on the main thread.
//
// The picture lies bottom-up in the texture, the size of the movie: the GUI shows movie
// textures with their rows reversed (its texture rectangle runs from v = frameHeight /
// textureHeight at the top to 0 at the bottom), so the movie appears upright. Without a picture
// yet (not playing, or a movie that did not open) the texture draws black.
#include <memory>

#include "Interfaces/RenderVideoTexture.h"
#include "Pictor/PictorTextureSource.h"
#include "Pictor/Video/Movie.h"

class PictorDeviceTexture;
class PictorRenderer;

class PictorVideoTexture final : public RenderVideoTexture, public PictorTextureSource {
public:
    explicit PictorVideoTexture(PictorRenderer* renderer);

    void release() override;
    void describe(RenderTextureDescription* description) override;
    int open(const char* path) override;
    void setLooping(bool looping) override;
    void setAudio(bool audio) override;
    int play() override;
    int stop() override;
    int update() override;
    void setFrameCallback(RenderVideoFrameCallback callback, void* userData) override;
    void getFrameSize(unsigned* textureWidth, unsigned* textureHeight, unsigned* frameWidth,
                      unsigned* frameHeight) override;

    PictorDeviceTexture* deviceTexture() override;
    void forgetDeviceTexture() override;
    bool blackWithoutPicture() const override { return true; }

private:
    ~PictorVideoTexture();
    void upload();

    PictorRenderer* mRenderer;
    std::unique_ptr<Movie> mMovie;
    bool mLooping = false;
    bool mAudio = true;
    RenderVideoFrameCallback mCallback = nullptr;
    void* mUserData = nullptr;

    MoviePicture mShown;  // the picture on screen, bottom-up
    bool mHasPicture = false;
    bool mUploaded = false;  // mShown is in mTexture
    std::unique_ptr<PictorDeviceTexture> mTexture;
};
