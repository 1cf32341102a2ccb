#pragma once
// A variable whose value names a texture: drawing code takes its texture record through
// GetGUITexture (a MATERIAL_INFO whose TEXTURE is "@name"). Changing the value does not raise
// the `modified` mark, and there is no console binding.
#include "GUI/Variables/GUIVariable.h"

class GUITexture;

class GUIVariableTextureAPI : public GUIVariable {
public:
    static constexpr int mTEXTURE_NAME_SIZE = 256;  // names are cut at 255 characters
    static const char* const mGUI_VARIABLE_TYPE;    // "TextureAPI"

    GUIVariableTextureAPI() { textureName[0] = '\0'; }

    bool isOfType(const char* type) const override;
    void initializeCurrentValue() override {}

    virtual GUITexture* GetGUITexture() const = 0;  // 9

    const char* getTextureName() const { return textureName; }

protected:
    virtual void reload() = 0;  // 10

    void updateCVarIfExists() override {}
    void updateGUIVarFromCVarIfExists() override {}

    // Copies `text` (cut at 255 characters) into textureName.
    void storeTextureName(const char* text);

    char textureName[mTEXTURE_NAME_SIZE];
};
