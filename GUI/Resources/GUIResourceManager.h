#pragma once
// What a GUI draws with, shared by name among its screens, generics, fonts and cursor: up to
// 100 texture records, 8 fonts and 8 material names, in fixed tables searched linearly. Engine
// textures are given back when the GUI closes (ReleaseTextures) and fetched again on next use.
#include <cstdint>

class GUIFont;
class GUITexture;

class GUIResourceManager {
public:
    static constexpr int MAX_TEXTURES = 100;
    static constexpr int NO_TEXTURE = 100;
    static constexpr int MAX_FONTS = 8;
    static constexpr int MAX_MATERIALS = 8;
    static constexpr int NO_MATERIAL = 8;
    static constexpr int NAME_SIZE = 256;

    GUIResourceManager() = default;
    ~GUIResourceManager();
    GUIResourceManager(const GUIResourceManager&) = delete;
    GUIResourceManager& operator=(const GUIResourceManager&) = delete;

    void initialize();

    // The index of the record with that name, or a new record (loaded now) in the first free
    // index: the index is given even when the load failed. -1 when all 100 are taken.
    int findTexture(const char* name);
    // Null for an index out of range (-1 included) or an empty slot.
    GUITexture* getTexture(int index) const;
    // The font of that name, or a new one in the first free slot; null when all 8 are taken.
    GUIFont* findFont(const char* name);
    // The material slot of that name, or a new one once the engine proved the name loadable;
    // NO_MATERIAL when it cannot be loaded, -1 when all 8 are taken.
    int findMaterial(const char* name);
    // Null for an index out of range or an empty slot.
    const char* getMaterialName(int index) const;
    // Gives every engine texture back; the records keep their names.
    void ReleaseTextures();

    bool isInitialized() const { return initialized; }

private:
    void destroyAll();

    bool initialized = false;
    GUIFont* fonts[MAX_FONTS] = {};
    GUITexture* textures[MAX_TEXTURES] = {};
    char materialNames[MAX_MATERIALS][NAME_SIZE] = {};
};
