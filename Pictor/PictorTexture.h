#pragma once
// A texture of the renderer: the decoded image is kept in memory and uploaded to the current
// SDL renderer on first use, so textures survive the display being closed and opened again.
#include <SDL.h>

#include "Interfaces/RenderTexture.h"

class PictorRenderer;

class PictorTexture final : public RenderTexture {
public:
    PictorTexture(PictorRenderer* renderer, SDL_Surface* image);

    void release() override;
    void describe(RenderTextureDescription* description) override;

    // The SDL texture for the renderer's current display, uploaded when needed; null without
    // a display.
    SDL_Texture* sdlTexture(bool linearFilter);
    // The display went away: its SDL textures go with it.
    void forgetSdlTexture();

    int width() const { return mImage->w; }
    int height() const { return mImage->h; }

private:
    ~PictorTexture();

    PictorRenderer* mRenderer;
    SDL_Surface* mImage;
    SDL_Texture* mTexture = nullptr;
    bool mLinearFilter = true;
};
