#pragma once
// An element's rectangle in the GUI's 640 x 480 space: left, top, right, bottom.
struct GUIScreenRect {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    bool operator==(const GUIScreenRect& other) const {
        return left == other.left && top == other.top && right == other.right &&
               bottom == other.bottom;
    }
    bool operator!=(const GUIScreenRect& other) const { return !(*this == other); }
};
