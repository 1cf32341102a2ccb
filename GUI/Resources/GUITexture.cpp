/*
 * Ties an engine texture to the name it came from and caches its size. The loaded flag decides who
 * gives the texture back: in a record never loaded by name, release does nothing and getTexture
 * just returns what setTexture stored.
 */
#include "GUI/Resources/GUITexture.h"

#include "GUI/Library/Services.h"
#include "Interfaces/RenderTexture.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"

GUITexture::~GUITexture() {
    release();
    freex(name);
}

bool GUITexture::load(const char* textureName) {
    if (!textureName) return false;
    RenderTexture* loadedTexture = services.loadTexture(textureName);
    if (!loadedTexture) return false;
    // A record loaded once already gives its previous texture back before taking the new one.
    release();
    texture = loadedTexture;
    takeSize();
    // A caller may pass this record's own name, which must then be kept. Otherwise the copy is
    // made before the old name is freed, in case the argument points into it.
    if (name != textureName) {
        char* copy = strdupx(textureName);
        freex(name);
        name = copy;
    }
    loaded = true;
    return true;
}

void GUITexture::setTexture(RenderTexture* value) {
    texture = value;
    takeSize();
}

bool GUITexture::getSize(uint32_t* outWidth, uint32_t* outHeight) const {
    if (!texture) return false;
    if (outWidth) *outWidth = width;
    if (outHeight) *outHeight = height;
    return true;
}

RenderTexture* GUITexture::getTexture() {
    if (loaded && !texture && name) {
        // A failed fetch leaves the pointer null and the size zero, so the next call tries again.
        texture = services.loadTexture(name);
        takeSize();
    }
    return texture;
}

void GUITexture::release() {
    if (loaded && texture) {
        services.releaseTexture(texture);
        texture = nullptr;
    }
}

void GUITexture::takeSize() {
    width = height = 0;
    if (!texture) return;
    RenderTextureDescription description = makeTextureDescriptionRequest();
    texture->describe(&description);
    width = description.width;
    height = description.height;
}
