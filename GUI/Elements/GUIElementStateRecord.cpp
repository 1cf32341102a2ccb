/*
 * Fills one GUIElementState from a script block and owns the objects that state points to. parse
 * walks the keywords: plain values are stored with a flag that marks them as given, while nested
 * attribute blocks become objects that parse themselves from the GUI's parser. The frame and the
 * caption drawer, for example, consume their own END, so the loop here carries on with the outer
 * block. releaseObjects drops the whole set and serves both the destructor and the start of parse.
 */
#include "GUI/Elements/GUIElementStateRecord.h"

#include "GUI/Actions/GUICommand.h"
#include "GUI/Core/GUI.h"
#include "GUI/Elements/GUIElementCaption.h"
#include "GUI/Elements/GUIElementFrame.h"
#include "GUI/Elements/GUIElementTextDrawer.h"
#include "GUI/Elements/GUIElementTextWindow.h"
#include "GUI/Elements/GUIHookReader.h"
#include "GUI/Elements/GUIScriptValues.h"
#include "GUI/Input/GUIElementInput.h"
#include "GUI/Script/GUIParser.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"
#include "GUI/Script/GUIScriptNumber.h"

using GUIScriptValues::colorByte;
using GUIScriptValues::is;

namespace {
const char* const kTag = "GUI::New";

// Reads a new attribute of type T, replacing (and deleting) the one read before.
template <class T>
void readAttribute(GUI* gui, T*& slot) {
    // The old object goes first, so when a block repeats a keyword the last one wins and the
    // earlier one does not leak. The result of parse is not looked at; the object stays in its
    // slot either way.
    deleteTagged(slot);
    slot = newTagged<T>(kTag, gui);
    slot->parse();
}
}  // namespace

GUIElementStateRecord::~GUIElementStateRecord() { releaseObjects(); }

void GUIElementStateRecord::releaseObjects() {
    deleteTagged(state.frame);
    deleteTagged(state.captionDrawer);
    deleteTagged(state.caption);
    deleteTagged(state.input);
    deleteTagged(textWindow);
    GUIHookReader::destroy(state.whileFocus);
    GUIHookReader::destroy(state.getFocus);
    GUIHookReader::destroy(state.loseFocus);
    GUIHookReader::destroy(state.onRender);
    // The pointers are cleared because parse calls this before reading: a slot whose keyword is
    // absent must count as not given, and readAttribute or the destructor would otherwise delete
    // the same object again.
    state.frame = nullptr;
    state.captionDrawer = nullptr;
    state.caption = nullptr;
    state.input = nullptr;
    textWindow = nullptr;
    state.whileFocus = state.getFocus = state.loseFocus = state.onRender = nullptr;
}

bool GUIElementStateRecord::parse() {
    if (parsed) return false;
    releaseObjects();
    // Only the flags are reset. zPlane, screenRect and materialInfo keep what they held, so they
    // mean something only while their flag is set.
    state.hasZPlane = state.hasScreenRect = state.hasColorModulate = state.hasMaterialInfo = false;
    state.colorModulate = RenderColor{255, 255, 255, 255};

    GUIParser* parser = gui->getParser();
    const char* token;
    while ((token = parser->getNextToken()) && !is(token, "END")) {
        if (is(token, "DEPENDS_VALUE")) {
            token = parser->getNextToken();
            if (token) dependsValue = scriptNumber(token);
        }
        if (is(token, "Z_PLANE")) {
            token = parser->getNextToken();
            if (token) {
                state.hasZPlane = true;
                state.zPlane = atoix(token);
            }
        }
        if (is(token, "SCREEN_RECT_LTWH")) {
            GUIScreenRect& r = state.screenRect;
            parser->readNextFourNumbers(&r.left, &r.top, &r.right, &r.bottom);
            // The last two numbers are a size: 10 20 100 50 is stored with right 110 and bottom
            // 70, the same form SCREEN_RECT gives, so readers of the state need not know which
            // keyword was used.
            r.right += r.left;
            r.bottom += r.top;
            state.hasScreenRect = true;
        }
        if (is(token, "SCREEN_RECT")) {
            GUIScreenRect& r = state.screenRect;
            parser->readNextFourNumbers(&r.left, &r.top, &r.right, &r.bottom);
            state.hasScreenRect = true;
        }
        if (is(token, "GUI_FRAME")) readAttribute(gui, state.frame);
        if (is(token, "MATERIAL_INFO")) {
            state.materialInfo.parse(parser, gui->getResourceManager(), gui->getVariableManager());
            state.hasMaterialInfo = true;
        }
        if (is(token, "COLOR_MODULATE")) {
            float r, g, b, a;
            parser->readNextFourNumbers(&r, &g, &b, &a);
            state.colorModulate = RenderColor{colorByte(b), colorByte(g), colorByte(r), colorByte(a)};
            state.hasColorModulate = true;
        }
        if (is(token, "GUI_CAPTION")) readAttribute(gui, state.caption);
        if (is(token, "GUI_CAPTION_DRAWER")) readAttribute(gui, state.captionDrawer);
        if (is(token, "GUI_TEXT_WINDOW")) readAttribute(gui, textWindow);
        if (is(token, "GUI_INPUT")) readAttribute(gui, state.input);
        if (is(token, "WHILE_FOCUS")) GUIHookReader::read(gui, state.whileFocus);
        if (is(token, "GET_FOCUS")) GUIHookReader::read(gui, state.getFocus);
        if (is(token, "LOSE_FOCUS")) GUIHookReader::read(gui, state.loseFocus);
        if (is(token, "ON_RENDER")) GUIHookReader::read(gui, state.onRender);
        // Input that ends in the middle of a value still leaves a parsed record, holding whatever
        // was gathered so far.
        if (!token) break;
    }
    parsed = true;
    return true;
}
