/*
 * Keeps one renderer texture per file behind two maps that mirror each other: the lower-case path
 * leads to the texture and its count, and the texture leads back to that path, so a release needs
 * just the pointer. A repeated load raises the count, and the last release lets the texture go and
 * drops both entries. Materials go through no such table. setUp has to come first, since loads
 * return null until a renderer is set.
 */
#include "Engine/RenderResources.h"

#include <algorithm>
#include <cctype>

#include "Engine/Console.h"
#include "Engine/FileSystem.h"
#include "Interfaces/RenderMaterial.h"
#include "Interfaces/RenderTexture.h"
#include "Pictor/RenderExtensions.h"
#include "Platform/Memory.h"

void RenderResources::setUp(FileSystem* files, RenderExtensions* renderer, Console* console) {
    mFiles = files;
    mRenderer = renderer;
    mConsole = console;
}

RenderTexture* RenderResources::loadTexture(const char* name) {
    if (mRenderer == nullptr || name == nullptr)
        return nullptr;
    std::string key = mFiles->canonicalPath(name);
    if (key.empty())
        return nullptr;
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return (char)std::tolower(c); });
    auto found = mByName.find(key);
    if (found != mByName.end()) {
        ++found->second.references;
        return found->second.texture;
    }
    int size = 0;
    char* bytes = mFiles->loadFile(name, &size);
    if (bytes == nullptr)
        return nullptr;
    RenderTexture* texture = mRenderer->createTexture(name, bytes, size);
    freex(bytes);
    if (texture == nullptr)
        return nullptr;
    // Both maps are filled only after the renderer has made the texture, so a failed load leaves
    // no entry and the next request tries the file again.
    mByName[key] = Entry{texture, 1};
    mNames[texture] = key;
    return texture;
}

void RenderResources::releaseTexture(RenderTexture* texture) {
    auto name = mNames.find(texture);
    if (name == mNames.end())
        return;  // not one of ours (or already gone): nothing to do
    auto entry = mByName.find(name->second);
    if (--entry->second.references > 0)
        return;
    entry->second.texture->release();
    mByName.erase(entry);
    mNames.erase(name);
}

RenderMaterial* RenderResources::loadMaterial(const char* name) {
    if (mRenderer == nullptr || name == nullptr || *name == 0)
        return nullptr;
    std::string path = std::string("materials/") + name + ".mat";
    int size = 0;
    char* text = mFiles->loadFile(path.c_str(), &size);
    // operator[] adds a false entry for a name not met before, so the first miss prints and later
    // ones stay quiet. The null text still goes on to createMaterial.
    if (text == nullptr && !mReportedMaterials[name]) {
        mReportedMaterials[name] = true;
        mConsole->print("Material \"%s\" has no definition (%s): using the default\n", name, path.c_str());
    }
    RenderMaterial* material = mRenderer->createMaterial(name, text);
    freex(text);
    return material;
}

void RenderResources::releaseAll() {
    for (auto& entry : mByName)
        entry.second.texture->release();
    mByName.clear();
    mNames.clear();
}
