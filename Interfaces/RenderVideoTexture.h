#pragma once
// A video texture of the renderer, used by slot: a texture whose image is a playing video. It
// comes from the engine service `createVideoTexture` and goes away through release() (slot 2).
#include "Interfaces/RenderTexture.h"

// Called for each new video frame, possibly on a thread of the renderer.
typedef void (*RenderVideoFrameCallback)(void* userData);

class RenderVideoTexture : public RenderTexture {
public:
    virtual void slot10() {}
    virtual void slot11() {}
    virtual void slot12() {}
    virtual int open(const char* path) = 0;     // 13: nonzero on success
    virtual void setLooping(bool looping) = 0;  // 14
    virtual void setAudio(bool audio) = 0;      // 15: play the sound track
    virtual int play() = 0;                     // 16: nonzero on success
    virtual void slot17() {}
    virtual int stop() = 0;    // 18: positive when it stopped
    virtual int update() = 0;  // 19: 1 playing a frame, 4 finished, 0 not playing,
                               //     anything else stopped
    virtual void slot20() {}
    virtual void setFrameCallback(RenderVideoFrameCallback callback, void* userData) = 0;  // 21
    // 22: the texture's size (textureWidth, textureHeight) bounds the visible video image
    // (frameWidth, frameHeight); the image may be given at a multiple of its shown size.
    virtual void getFrameSize(unsigned* textureWidth, unsigned* textureHeight, unsigned* frameWidth,
                              unsigned* frameHeight) = 0;

protected:
    ~RenderVideoTexture() = default;
};
