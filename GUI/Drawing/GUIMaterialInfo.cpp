/*
 * Turns the tokens of a block into optional attributes, each a value with its own has-flag, and
 * hands them on in two parts: material and texture go to a drawer, while texture rectangle, colour
 * and rotation go to a quad. Merging and blending consult the flags of their inputs, so an
 * attribute that was not given does not overwrite one that was. Parsing and merging raise the
 * change marks; blending leaves them alone. A bound texture variable outranks the stored texture
 * pointer, which is fetched from it again at every load.
 */
#include "GUI/Drawing/GUIMaterialInfo.h"

#include <cmath>

#include "GUI/Drawing/GUIDrawer.h"
#include "GUI/Drawing/GUIQuad.h"
#include "GUI/Library/Services.h"
#include "GUI/Resources/GUIResourceManager.h"
#include "GUI/Resources/GUITexture.h"
#include "GUI/Resources/GUIVariableMovie.h"
#include "GUI/Resources/GUIVariableTextureAPI.h"
#include "GUI/Script/GUIParser.h"
#include "GUI/Variables/GUINumberConversion.h"
#include "GUI/Variables/GUIVariableManager.h"
#include "Interfaces/RenderVideoTexture.h"
#include "Platform/Strings.h"
#include "GUI/Script/GUIScriptNumber.h"

namespace {
const float kDegreesToRadians = 3.1415927f / 180.0f;

// Consumes exactly one token, so the number of calls fixes how many values a keyword takes.
// Running out of input counts as 0.
int readInt(GUIParser* parser) {
    const char* token = parser->getNextToken();
    return token ? truncateToInt(scriptNumber(token)) : 0;
}

// A colour channel: truncated to a whole number and held within 0-255, as every script colour
// is, rather than wrapped (300 is full intensity, not 44).
uint8_t readColorByte(GUIParser* parser) {
    const int value = readInt(parser);
    return static_cast<uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

// a + (b - a) * t with the product truncated toward zero; wide enough for any two ints.
int blendInt(int a, int b, float t) {
    // The subtraction is done in 64 bits because the distance between two ints may not fit in one.
    // Truncating the product makes both directions lag towards a: from 10 to 20 at 0.25 gives 12,
    // from 20 to 10 gives 18.
    const double product = static_cast<double>(static_cast<int64_t>(b) - a) * t;
    return truncateToInt(static_cast<double>(a) + std::trunc(product));
}

// The cast does not clamp as readColorByte does. With t from 0 to 1 the blend lies between a and b
// and so fits a byte; callers must keep t in that range.
uint8_t blendByte(uint8_t a, uint8_t b, float t) { return static_cast<uint8_t>(blendInt(a, b, t)); }
}  // namespace

// Nothing is reset first: attributes the block does not name keep their earlier values, and a
// repeated keyword overwrites the one before it.
void GUIMaterialInfo::parse(GUIParser* parser, GUIResourceManager* resources, GUIVariableManager* variables) {
    if (parser) {
        while (const char* token = parser->getNextToken()) {
            if (StringsIdentical(token, "END")) break;
            if (StringsIdentical(token, "TEXTURE")) {
                readTexture(parser, resources, variables);
            } else if (StringsIdentical(token, "MATERIAL")) {
                const char* value = parser->getNextToken();
                if (!value) break;
                char name[GUIResourceManager::NAME_SIZE + 1];  // one more: an over-long name stays refused
                safe_strncpy(name, value, sizeof(name));
                // The flag is set even when there is no resource manager and the index becomes
                // NO_MATERIAL, so mergeFrom will pass that index on too.
                hasMaterial = 1;
                materialIndex = resources ? resources->findMaterial(name) : NO_MATERIAL;
            } else if (StringsIdentical(token, "ROTATION")) {
                const char* value = parser->getNextToken();
                if (!value) break;
                hasRotation = 1;
                // The remainder keeps the sign of the angle: 450 becomes 90 and -450 becomes -90.
                rotation = static_cast<float>(std::fmod(static_cast<double>(scriptNumber(value)), 360.0));
            } else if (StringsIdentical(token, "TEXTURE_RECT")) {
                hasTextureRect = 1;
                for (int32_t& edge : textureRect) edge = readInt(parser);
            } else if (StringsIdentical(token, "TEXTURE_RECT_LTWH")) {
                hasTextureRect = 1;
                // Separate locals keep the reads in script order. The stored form is edges, so 10
                // 20 30 40 becomes 10, 20, 40, 60.
                const int left = readInt(parser);
                const int top = readInt(parser);
                const int width = readInt(parser);
                const int height = readInt(parser);
                textureRect[0] = left;
                textureRect[1] = top;
                textureRect[2] = left + width;
                textureRect[3] = top + height;
            } else if (StringsIdentical(token, "COLOR")) {
                hasColor = 1;
                color.red = readColorByte(parser);
                color.green = readColorByte(parser);
                color.blue = readColorByte(parser);
                color.alpha = readColorByte(parser);
            }
        }
    }
    // Raised whatever was read, even for an empty block or a null parser, so that the owner loads
    // and builds at least once afterwards.
    loadChanged = 1;
    lookChanged = 1;
}

// Either binds a variable or looks up a named texture. Each early return leaves the previous
// texture, binding and flag untouched.
void GUIMaterialInfo::readTexture(GUIParser* parser, GUIResourceManager* resources,
                                  GUIVariableManager* variables) {
    const char* value = parser->getNextToken();
    if (!value) return;
    char name[GUIResourceManager::NAME_SIZE];  // names are cut at 255 characters
    if (value[0] == '@') {
        // "@name", or "@" and the name as the next token.
        if (value[1] == '\0') {
            value = parser->getNextToken();
            if (!value) return;
        } else {
            ++value;
        }
        safe_strncpy(name, value, sizeof(name));
        GUIVariable* variable = variables ? variables->getVariable(name) : nullptr;
        // This type check is what makes the downcast to GUIVariableTextureAPI below valid.
        if (!variable || !variable->isOfType(GUIVariableTextureAPI::mGUI_VARIABLE_TYPE)) {
            // The script must declare the variable first; the attribute is left unset so a
            // texture that an element already has is not replaced by nothing.
            services.consolePrintf("MATERIAL_INFO: TEXTURE @%s names no texture or movie variable\n", name);
            return;
        }
        hasTexture = 1;
        textureVariable = static_cast<GUIVariableTextureAPI*>(variable);
        texture = textureVariable->GetGUITexture();
        return;
    }
    safe_strncpy(name, value, sizeof(name));
    hasTexture = 1;
    // An earlier binding must be dropped here, or loadInto would replace the named texture with
    // the variable's.
    textureVariable = nullptr;
    texture = resources ? resources->getTexture(resources->findTexture(name)) : nullptr;
}

bool GUIMaterialInfo::loadInto(GUIDrawer* drawer, GUIResourceManager* resources) {
    if (!drawer || !resources) return false;
    // Checked before the drawer is touched, so a false result leaves it unchanged. A missing
    // texture, by contrast, does not make the load fail.
    const char* name = resources->getMaterialName(materialIndex);
    if (!name) return false;
    drawer->setMaterial(name);
    // This also overrides a texture that mergeFrom stored. If the variable has none at the moment,
    // the drawer's setTexture is skipped.
    if (textureVariable) texture = textureVariable->GetGUITexture();
    if (texture) drawer->setTexture(texture);
    return true;
}

void GUIMaterialInfo::build(GUIQuad* quad, int textureWidth, int textureHeight) const {
    if (!quad) return;
    // Movies come first, so a script's texture rectangle is ignored for them. The second frame
    // size is halved until it fits within the first, which keeps both fractions at most 1: w1 =
    // 512 and w2 = 640 give 320 / 512 = 0.625.
    if (textureVariable && textureVariable->isOfType(GUIVariableMovie::mGUI_VARIABLE_TYPE)) {
        GUITexture* record = textureVariable->GetGUITexture();
        RenderTexture* object = record ? record->getTexture() : nullptr;
        unsigned w1 = 0, h1 = 0, w2 = 0, h2 = 0;
        // A movie record's texture is its video texture.
        if (object) static_cast<RenderVideoTexture*>(object)->getFrameSize(&w1, &h1, &w2, &h2);
        // The sizes start at 0, so a missing record or texture also ends here, with an empty
        // rectangle and no division by zero.
        if (w1 == 0 || h1 == 0) {
            quad->setTextureRect(0.0f, 0.0f, 0.0f, 0.0f);
        } else {
            while (w2 > w1) w2 /= 2;
            while (h2 > h1) h2 /= 2;
            // Video rows come bottom up: the image is shown with its rows reversed.
            quad->setTextureRect(0.0f, static_cast<float>(h2) / static_cast<float>(h1),
                                 static_cast<float>(w2) / static_cast<float>(w1), 0.0f);
        }
    } else if (hasTextureRect) {
        quad->setTextureRectPixels(textureRect[0], textureRect[1], textureRect[2], textureRect[3],
                                   textureWidth, textureHeight);
    } else {
        quad->setTextureRect(0.0f, 0.0f, 1.0f, 1.0f);
    }

    if (hasColor) {
        quad->setColor(color.red, color.green, color.blue, color.alpha);
    } else {
        quad->setColor(255, 255, 255, 255);
    }
    // Set even without a rotation, because GUIQuad::reset keeps the angles and a reused quad would
    // stay turned.
    quad->screen.setAngle(rotation == 0.0f ? 0.0f : rotation * kDegreesToRadians);
}

// Each value is compared before it is overwritten, so merging the same source again raises no new
// mark. Attributes the source lacks stay as they are.
bool GUIMaterialInfo::mergeFrom(const GUIMaterialInfo& source) {
    if (source.hasMaterial) {
        if (materialIndex != source.materialIndex) loadChanged = 1;
        hasMaterial = 1;
        materialIndex = source.materialIndex;
    }
    if (source.hasTexture) {
        // Only the texture is taken: the element's own TEXTURE @variable stays bound, so a movie
        // it shows keeps being fetched and built as a movie (upright, cut to the picture) even
        // while a dependency state gives a TEXTURE.
        if (texture != source.texture) loadChanged = 1;
        hasTexture = 1;
        texture = source.texture;
    }
    if (source.hasColor) {
        if (color.red != source.color.red || color.green != source.color.green ||
            color.blue != source.color.blue || color.alpha != source.color.alpha)
            lookChanged = 1;
        hasColor = 1;
        color = source.color;
    }
    if (source.hasTextureRect) {
        for (int i = 0; i < 4; ++i) {
            if (textureRect[i] != source.textureRect[i]) lookChanged = 1;
            textureRect[i] = source.textureRect[i];
        }
        hasTextureRect = 1;
    }
    if (source.hasRotation) {
        if (rotation != source.rotation) lookChanged = 1;
        hasRotation = 1;
        rotation = source.rotation;
    }
    // Marks left from an earlier parse or merge count as well, until clearChanged is called.
    return loadChanged || lookChanged;
}

// Neither the change marks nor this object's textureVariable are touched; only the attributes and
// their flags are.
void GUIMaterialInfo::blend(const GUIMaterialInfo& a, const GUIMaterialInfo& b, float t) {
    if (a.hasMaterial || b.hasMaterial) {
        // An index cannot be mixed, so a's is used at every t and b's only when a has none. The
        // texture below follows the same rule.
        materialIndex = a.hasMaterial ? a.materialIndex : b.materialIndex;
        hasMaterial = 1;
    } else {
        // Only the flag is cleared; the old value stays in its field, as it does for the other
        // attributes.
        hasMaterial = 0;
    }

    if (a.hasTexture || b.hasTexture) {
        texture = a.hasTexture ? a.texture : b.texture;
        hasTexture = 1;
    } else {
        hasTexture = 0;
    }

    if (a.hasRotation && b.hasRotation) {
        // Blends the plain numbers, not the shorter way round: from 350 to 10 at 0.5 gives 180.
        // The remainder keeps the result within (-360, 360) for any finite t.
        rotation = std::fmod(a.rotation + (b.rotation - a.rotation) * t, 360.0f);
        hasRotation = 1;
    } else if (a.hasRotation || b.hasRotation) {
        // With one side given there is nothing to blend towards, so its value applies in full at
        // every t. The rectangle and colour do likewise.
        rotation = a.hasRotation ? a.rotation : b.rotation;
        hasRotation = 1;
    } else {
        hasRotation = 0;
    }

    if (a.hasTextureRect && b.hasTextureRect) {
        for (int i = 0; i < 4; ++i) textureRect[i] = blendInt(a.textureRect[i], b.textureRect[i], t);
        hasTextureRect = 1;
    } else if (a.hasTextureRect || b.hasTextureRect) {
        const GUIMaterialInfo& only = a.hasTextureRect ? a : b;
        for (int i = 0; i < 4; ++i) textureRect[i] = only.textureRect[i];
        hasTextureRect = 1;
    } else {
        hasTextureRect = 0;
    }

    if (a.hasColor && b.hasColor) {
        color.red = blendByte(a.color.red, b.color.red, t);
        color.green = blendByte(a.color.green, b.color.green, t);
        color.blue = blendByte(a.color.blue, b.color.blue, t);
        color.alpha = blendByte(a.color.alpha, b.color.alpha, t);
        hasColor = 1;
    } else if (a.hasColor || b.hasColor) {
        color = a.hasColor ? a.color : b.color;
        hasColor = 1;
    } else {
        hasColor = 0;
    }
}
