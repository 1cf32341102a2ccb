#pragma once
// Textures and materials of the engine, made by the renderer from files of the data folder.
// A texture is shared by everyone who asks for the same file (matched ignoring case) and
// counted; a material is made anew for each holder, who lets it go through its own release.
// Material "NAME" is defined by the text file "materials/NAME.mat" (RenderExtensions.h gives
// the format); a name without a file gets the default material (alpha blending, no texture).
#include <map>
#include <string>

class Console;
class FileSystem;
class RenderExtensions;
class RenderMaterial;
class RenderTexture;

class RenderResources {
public:
    void setUp(FileSystem* files, RenderExtensions* renderer, Console* console);

    RenderTexture* loadTexture(const char* name);
    void releaseTexture(RenderTexture* texture);
    RenderMaterial* loadMaterial(const char* name);
    // Textures still held (by anyone) when the engine shuts down are let go here.
    void releaseAll();
    int textureCount() const { return (int)mByName.size(); }

private:
    struct Entry {
        RenderTexture* texture;
        int references;
    };
    FileSystem* mFiles = nullptr;
    RenderExtensions* mRenderer = nullptr;
    Console* mConsole = nullptr;
    std::map<std::string, Entry> mByName;               // key: canonical path in lower case
    std::map<RenderTexture*, std::string> mNames;
    std::map<std::string, bool> mReportedMaterials;     // each missing definition is told once
};
