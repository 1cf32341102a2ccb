/*
 * Lets a GUI variable stand for one record in the resource manager's texture table. Setting the
 * value stores the name, reload turns it into an index through findTexture, and GetGUITexture
 * turns the index back into a record. The variable owns no texture, so it has nothing to release.
 * Loading the library also registers the declarations for this kind and for movies.
 */
#include "GUI/Resources/GUIVariableTexture.h"

#include "GUI/Resources/GUIResourceManager.h"
#include "GUI/Resources/GUIVariableMovie.h"
#include "GUI/Script/GUIParser.h"
#include "GUI/Variables/GUIVariableManager.h"
#include "GUI/Variables/GUIVariableString.h"
#include "Platform/Strings.h"

const char* const GUIVariableTexture::mGUI_VARIABLE_TYPE = "Texture";

// Texture and movie declarations join the built-in variable kinds when the library loads,
// in this order.
[[maybe_unused]] static const bool textureDeclarationsRegistered =
    GUIVariableManager::registerDeclaration("GUI_VARIABLE_TEXTURE", &GUIVariableTexture::create) &&
    GUIVariableManager::registerDeclaration("GUI_VARIABLE_MOVIE", &GUIVariableMovie::create);

GUIVariableTexture::GUIVariableTexture(GUIResourceManager* resources)
    : resources(resources), textureIndex(GUIResourceManager::NO_TEXTURE) {}

GUIVariable* GUIVariableTexture::create(GUIResourceManager* resources) {
    return new GUIVariableTexture(resources);
}

bool GUIVariableTexture::isOfType(const char* type) const {
    if (type && StringsIdenticalInsensitive(type, mGUI_VARIABLE_TYPE)) return true;
    return GUIVariableTextureAPI::isOfType(type);
}

bool GUIVariableTexture::processToken(const char* token, GUIParser* parser) {
    if (token && StringsIdentical(token, "TEXTURE")) {
        // The keyword counts as handled even when no value follows; the current texture then
        // stays.
        const char* value = parser ? parser->getNextToken() : nullptr;
        if (value) setVariableValue(value);
        return true;
    }
    return GUIVariableTextureAPI::processToken(token, parser);
}

void GUIVariableTexture::setVariableValue(const char* text) {
    storeTextureName(text);
    reload();
}

void GUIVariableTexture::reload() {
    // An empty name is caught here because findTexture would spend a table slot on it.
    if (textureName[0] == '\0' || !resources) {
        textureIndex = GUIResourceManager::NO_TEXTURE;
        return;
    }
    // This can be -1 when the table is full; GetGUITexture then returns null, just as for
    // NO_TEXTURE.
    textureIndex = resources->findTexture(textureName);
}

void GUIVariableTexture::setVariableToVariable(const GUIVariable* source) {
    if (!source) return;
    if (source->isOfType(mGUI_VARIABLE_TYPE)) {
        // Copying the index avoids a table search and makes both variables refer to the same slot.
        textureIndex = static_cast<const GUIVariableTexture*>(source)->textureIndex;
    } else if (source->isOfType(GUIVariableString::mGUI_VARIABLE_TYPE)) {
        // Reading a String may refresh it from its console binding.
        GUIVariableString* text =
            const_cast<GUIVariableString*>(static_cast<const GUIVariableString*>(source));
        setVariableValue(text->getCurrentValue());
    }
}

GUITexture* GUIVariableTexture::GetGUITexture() const {
    // Looked up on each call instead of keeping a pointer, so once the manager has emptied its
    // table this gives null and not a deleted record.
    return resources ? resources->getTexture(textureIndex) : nullptr;
}
