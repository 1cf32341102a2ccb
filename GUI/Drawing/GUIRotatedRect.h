#pragma once
// A rectangle with a rotation about its centre. Positive angles turn the top edge towards smaller
// y on the right: anticlockwise as seen on the screen (y grows downwards).
class GUIRotatedRect {
public:
    void clear() { left = top = right = bottom = angle = 0.0f; }
    void set(float l, float t, float r, float b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void setLTWH(float l, float t, float width, float height) { set(l, t, l + width, t + height); }
    void setAngle(float radians) { angle = radians; }

    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float angle = 0.0f;  // radians
};
