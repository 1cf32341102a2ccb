#pragma once
// A generic's rectangle filled with lines pulled every frame from script-defined data sources
// (block GUI_TEXT_WINDOW). A source is an action call that answers numbered requests through
// three GUI variables: TextWindowDataSourceCommandInput (the request number, set before the
// call), TextWindowDataSourceCommandIsOutputValid ("true" while there is an answer) and
// TextWindowDataSourceCommandOutputData (the answer). Entries are wrapped to the width with a
// fixed character count and stacked from the bottom upward; the row under the mouse is
// highlighted with the MATERIAL_INFO material. The window reports the bottom edge it used.
#include "Containers/LinkedList.h"
#include "Containers/StackMemory.h"
#include "GUI/Drawing/GUIMaterialInfo.h"
#include "GUI/Elements/GUIElementAttribute.h"
#include "GUI/Elements/GUIVariableLink.h"
#include "Interfaces/RenderGeometry.h"

class GUICommand;
class GUIDrawer;
class GUIFont;

class GUIElementTextWindow : public GUIElementAttribute {
public:
    // The entry copies of one frame; entries past it are not shown that frame.
    static constexpr int mTEXT_MEMORY_SIZE = 10240;
    static const char* const mINPUT_VARIABLE;
    static const char* const mVALID_VARIABLE;
    static const char* const mOUTPUT_VARIABLE;

    explicit GUIElementTextWindow(GUI* owner);
    ~GUIElementTextWindow() override;

    bool parse() override;
    // Draws the window into the rectangle; returns the bottom edge it used. A font without a
    // usable blank glyph draws nothing and keeps the rectangle (returns `bottom`).
    int draw(int left, int top, int right, int bottom);
    void scroll(int pages, int lines);
    // The mouse inside the generic, or -1, -1 outside it.
    void setMousePosition(int x, int y);
    bool prepare();

    GUIDrawer* getDrawer() const { return drawer; }
    GUIDrawer* getHighlightDrawer() const { return highlightDrawer; }
    GUIFont* getFont() const { return font; }
    int getFirstLine() const { return firstLine; }
    int getPendingPages() const { return pendingPages; }
    int getDataSourceCount() const { return dataSources.getNumberOfElements(); }
    const RenderColor& getColor() const { return color; }
    // The most the entry memory held in one frame, for tuning.
    int getPeakMemoryUsage() const { return textMemory.getPeakUsage(); }

private:
    // One line: a part of an entry copy.
    struct LineRecord {
        const char* start;
        int length;
    };

    void clearSources();
    void readDataSources();
    // Wraps one entry and appends its lines, last line first; false when no room for a line
    // record could be had.
    bool wrapEntry(const char* entry, int width);
    bool addLine(const char* start, int length);
    void drawLine(const LineRecord& line, int x, int y);

    LinkedList dataSources;  // owned action calls, the last one read first
    StackMemory textMemory;
    int materialSlot;
    char* fontName = nullptr;
    GUIFont* font = nullptr;
    GUIDrawer* drawer = nullptr;
    bool hasMaterialInfo = false;
    GUIMaterialInfo materialInfo;
    GUIDrawer* highlightDrawer = nullptr;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    RenderColor color = {0, 82, 184, 255};  // red 184, green 82, blue 0
    int pendingPages = 0;
    int firstLine = 0;
    int mouseX = -1;
    int mouseY = -1;
    // The lines of the current draw, in the order rows take them (bottom row first). Kept apart
    // from the entry memory, and kept from draw to draw: it grows only when a draw needs more
    // lines than any before it.
    LineRecord* lines = nullptr;
    int lineCount = 0;
    int lineCapacity = 0;
    GUIVariableLink inputVariable;
    GUIVariableLink validVariable;
    GUIVariableLink outputVariable;
};
