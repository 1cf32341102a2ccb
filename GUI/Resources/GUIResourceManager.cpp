/*
 * Hands out shared textures, fonts and material names from fixed tables, one slot for each name.
 * The find functions look for an existing entry first and fill a free slot only when there is
 * none, so asking again for a loaded name costs a search and no new load. Textures and materials
 * are passed around as indices, fonts as pointers. Slots are emptied only by destroyAll, which
 * both initialize and the destructor run, so indices and font pointers obtained earlier must not
 * be used after either.
 */
#include "GUI/Resources/GUIResourceManager.h"

#include "GUI/Drawing/GUIFont.h"
#include "GUI/Library/Services.h"
#include "GUI/Resources/GUITexture.h"
#include "Interfaces/RenderMaterial.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"

namespace {
const char* const kTag = "GUI::New";
}

GUIResourceManager::~GUIResourceManager() { destroyAll(); }

void GUIResourceManager::destroyAll() {
    for (GUITexture*& texture : textures) {
        deleteTagged(texture);
        texture = nullptr;
    }
    for (GUIFont*& font : fonts) {
        deleteTagged(font);
        font = nullptr;
    }
    // An empty first character is what marks a material slot as free.
    for (char* materialName : materialNames) materialName[0] = '\0';
}

void GUIResourceManager::initialize() {
    destroyAll();
    initialized = true;
}

int GUIResourceManager::findTexture(const char* name) {
    if (!name) return NO_TEXTURE;
    // The first free slot is noted during the search, so a miss needs no second pass over the
    // table.
    int freeIndex = -1;
    for (int i = 0; i < MAX_TEXTURES; ++i) {
        if (!textures[i]) {
            if (freeIndex < 0) freeIndex = i;
            continue;
        }
        // A record whose load failed has no name and matches nothing.
        const char* recordName = textures[i]->getName();
        if (recordName && StringsIdentical(recordName, name)) return i;
    }
    if (freeIndex < 0) return -1;
    textures[freeIndex] = newTagged<GUITexture>(kTag);
    textures[freeIndex]->load(name);
    return freeIndex;
}

GUITexture* GUIResourceManager::getTexture(int index) const {
    // The cast turns -1 into a huge unsigned value, so this single comparison rejects negative
    // indices as well as 100, which is NO_TEXTURE.
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(MAX_TEXTURES)) return nullptr;
    return textures[index];
}

GUIFont* GUIResourceManager::findFont(const char* name) {
    if (!name) return nullptr;
    for (GUIFont* font : fonts) {
        if (font && font->isNamed(name)) return font;
    }
    for (GUIFont*& font : fonts) {
        if (!font) {
            font = newTagged<GUIFont>(kTag);
            font->load(name, this);
            return font;
        }
    }
    return nullptr;
}

int GUIResourceManager::findMaterial(const char* name) {
    if (!name) return NO_MATERIAL;
    for (int i = 0; i < MAX_MATERIALS; ++i) {
        if (materialNames[i][0] && StringsIdentical(materialNames[i], name)) return i;
    }
    // A name that does not fit a slot is refused as unloadable: a cut name would name another
    // material when the drawers load it again.
    if (strlenx(name) >= static_cast<size_t>(NAME_SIZE) || name[0] == '\0') return NO_MATERIAL;
    for (int i = 0; i < MAX_MATERIALS; ++i) {
        if (materialNames[i][0]) continue;
        RenderMaterial* material = services.loadMaterial(name);
        if (!material) return NO_MATERIAL;
        // The slot is written only after the load succeeded, so a refused name leaves it free. The
        // length check above guarantees that the name fits whole: at most 255 characters and the
        // terminator.
        safe_strncpy(materialNames[i], name, NAME_SIZE);
        // Only proved loadable here: the drawers load it again by name when they draw.
        material->release();
        return i;
    }
    return -1;
}

const char* GUIResourceManager::getMaterialName(int index) const {
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(MAX_MATERIALS)) return nullptr;
    return materialNames[index][0] ? materialNames[index] : nullptr;
}

void GUIResourceManager::ReleaseTextures() {
    // The records themselves stay in their slots, so indices held by variables remain usable.
    for (GUITexture* texture : textures) {
        if (texture) texture->release();
    }
}
