#pragma once
// GUI_VARIABLE_TEXTURE: NAME, and TEXTURE naming a texture of the GUI's resource table. Two
// variables naming the same texture share one table index.
#include "GUI/Resources/GUIVariableTextureAPI.h"

class GUIResourceManager;

class GUIVariableTexture : public GUIVariableTextureAPI {
public:
    static const char* const mGUI_VARIABLE_TYPE;  // "Texture"

    explicit GUIVariableTexture(GUIResourceManager* resources);

    bool isOfType(const char* type) const override;
    bool processToken(const char* token, GUIParser* parser) override;
    void setVariableValue(const char* text) override;
    // A "Texture" source gives its table index; a "String" source its text as the new name.
    void setVariableToVariable(const GUIVariable* source) override;
    GUITexture* GetGUITexture() const override;

    int getTextureIndex() const { return textureIndex; }

    // Creates the variable for the declaration reader.
    static GUIVariable* create(GUIResourceManager* resources);

protected:
    void reload() override;

private:
    GUIResourceManager* resources;
    int textureIndex;
};
