#pragma once
// A video texture. This renderer plays no video yet: every movie fails to open, which the
// GUI reports ("MOVIE: Failed to load movie ...") and handles as a movie that is not playing.
// Drawn, it shows as an untextured quad.
#include "Interfaces/RenderVideoTexture.h"

class PictorRenderer;

class PictorVideoTexture final : public RenderVideoTexture {
public:
    explicit PictorVideoTexture(PictorRenderer* renderer);

    void release() override;
    void describe(RenderTextureDescription* description) override;
    int open(const char* path) override;
    void setLooping(bool looping) override { mLooping = looping; }
    void setAudio(bool audio) override { mAudio = audio; }
    int play() override { return 0; }
    int stop() override { return 0; }
    int update() override { return 0; }
    void setFrameCallback(RenderVideoFrameCallback callback, void* userData) override;
    void getFrameSize(unsigned* textureWidth, unsigned* textureHeight, unsigned* frameWidth,
                      unsigned* frameHeight) override;

private:
    ~PictorVideoTexture();

    PictorRenderer* mRenderer;
    bool mLooping = false;
    bool mAudio = true;
    RenderVideoFrameCallback mCallback = nullptr;
    void* mUserData = nullptr;
};
