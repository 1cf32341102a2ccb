#pragma once
// What the renderer draws a texture object with: an SDL texture for the current display, made
// when first needed and dropped when the display closes. Image textures and video textures
// both provide one.
#include <SDL.h>

class PictorTextureSource {
public:
    // Null when there is nothing to draw with (no display, or no picture yet).
    virtual SDL_Texture* sdlTexture(bool linearFilter) = 0;
    // The display went away: its SDL textures go with it.
    virtual void forgetSdlTexture() = 0;
    // Without a picture the quad shows black (a screen before the film), not untextured.
    virtual bool blackWithoutPicture() const { return false; }

protected:
    ~PictorTextureSource() = default;

    // Sets the texture's filter when it differs from `*current`, the one it was last given.
    static void applyFilter(SDL_Texture* texture, bool linearFilter, bool* current) {
        if (*current == linearFilter)
            return;
        SDL_SetTextureScaleMode(texture, linearFilter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        *current = linearFilter;
    }
};
