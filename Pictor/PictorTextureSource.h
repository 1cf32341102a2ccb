#pragma once
// What the renderer draws a texture object with: a texture of the display's device, made when
// first needed and dropped when the display closes. Image textures and video textures both
// provide one.
class PictorDeviceTexture;

class PictorTextureSource {
public:
    // Null when there is nothing to draw with (no display, or no picture yet).
    virtual PictorDeviceTexture* deviceTexture() = 0;
    // The display went away: its textures go with it.
    virtual void forgetDeviceTexture() = 0;
    // Without a picture the quad shows black (a screen before the film), not untextured.
    virtual bool blackWithoutPicture() const { return false; }

protected:
    ~PictorTextureSource() = default;
};
