#pragma once
// A texture of the resource manager's table, loaded by name. The engine texture can be given
// back (`release`) while the record keeps its name, so the next `getTexture` fetches it again.
#include <cstdint>

class RenderTexture;

class GUITexture {
public:
    GUITexture() = default;
    ~GUITexture();
    GUITexture(const GUITexture&) = delete;
    GUITexture& operator=(const GUITexture&) = delete;

    // Asks the engine for the texture; on failure the record stays as it was.
    bool load(const char* name);
    // Takes an object the caller keeps owning (a video texture); null clears the size.
    void setTexture(RenderTexture* value);
    bool isValid() const { return texture != nullptr; }
    // False, outputs untouched, without a texture.
    bool getSize(uint32_t* outWidth, uint32_t* outHeight) const;
    // Fetches the texture again after `release` when it was loaded by name.
    RenderTexture* getTexture();
    // Gives a texture loaded by name back to the engine; the name stays.
    void release();

    const char* getName() const { return name; }
    bool isLoaded() const { return loaded; }

private:
    void takeSize();

    bool loaded = false;
    RenderTexture* texture = nullptr;
    char* name = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
};
