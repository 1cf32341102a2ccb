#pragma once
// A texture of the renderer: the decoded image is kept in memory and uploaded to the current
// SDL renderer on first use, so textures survive the display being closed and opened again.
#include <SDL.h>

#include "Interfaces/RenderTexture.h"
#include "Pictor/PictorTextureSource.h"

class PictorRenderer;

class PictorTexture final : public RenderTexture, public PictorTextureSource {
public:
    PictorTexture(PictorRenderer* renderer, SDL_Surface* image);

    void release() override;
    void describe(RenderTextureDescription* description) override;

    // Uploaded when needed; null without a display.
    SDL_Texture* sdlTexture(bool linearFilter) override;
    void forgetSdlTexture() override;

    int width() const { return mImage->w; }
    int height() const { return mImage->h; }

private:
    ~PictorTexture();

    PictorRenderer* mRenderer;
    SDL_Surface* mImage;
    SDL_Texture* mTexture = nullptr;
    bool mLinearFilter = true;
};
