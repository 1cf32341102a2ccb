#include "GUI/Resources/GUIVariableTextureAPI.h"

#include "Platform/Strings.h"

const char* const GUIVariableTextureAPI::mGUI_VARIABLE_TYPE = "TextureAPI";

bool GUIVariableTextureAPI::isOfType(const char* type) const {
    if (type && StringsIdenticalInsensitive(type, mGUI_VARIABLE_TYPE)) return true;
    return GUIVariable::isOfType(type);
}

void GUIVariableTextureAPI::storeTextureName(const char* text) {
    // The source may be this very buffer (a variable set to itself).
    if (text == textureName) return;
    safe_strncpy(textureName, text ? text : "", sizeof(textureName));
}
