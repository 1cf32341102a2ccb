#pragma once
// A material's definition as written in its text file under the data folder:
//
//   # comment
//   blend alpha        (alpha, add, modulate or none)
//   texture textures/menu_background.png
//   filter linear      (linear or nearest)
//
// Lines end in LF or CR LF; words are separated by blanks; keywords ignore case.
enum MaterialBlend { MATERIAL_BLEND_ALPHA, MATERIAL_BLEND_ADD, MATERIAL_BLEND_MODULATE, MATERIAL_BLEND_NONE };

struct MaterialDefinition {
    MaterialBlend blend = MATERIAL_BLEND_ALPHA;
    bool linearFilter = true;
    char texture[256] = {};  // empty: no default texture
};

// Reads `text` into `out` (which keeps its defaults for what the text does not say). False on
// the first line it cannot read, with the line number and a reason in `error`; a texture name
// of 256 characters or more is refused rather than cut.
bool parseMaterialDefinition(const char* text, MaterialDefinition* out, char* error, int errorSize);
