#pragma once
// A picture in memory as the renderer keeps it, and PNG files read and written through the
// platform's image codec (SDL2_image on Linux, WIC on Windows).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// 32-bit pixels, bytes blue, green, red, alpha (the 32-bit format of both platforms' displays),
// rows top-down, `width` * 4 bytes each.
struct PictorImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    void resize(int newWidth, int newHeight) {
        width = newWidth;
        height = newHeight;
        pixels.assign((size_t)newWidth * (size_t)newHeight * 4, 0);
    }
    uint8_t* row(int y) { return pixels.data() + (size_t)y * (size_t)width * 4; }
    const uint8_t* row(int y) const { return pixels.data() + (size_t)y * (size_t)width * 4; }
};

// Decodes PNG file bytes into `out`. False, with the codec's reason in `error`, when they cannot
// be read. The caller has already checked the size the header declares (PngHeader.h).
bool decodePngImage(const void* bytes, size_t size, PictorImage* out, std::string* error);
// Encodes `image` as PNG file bytes, alpha channel included.
bool encodePngImage(const PictorImage& image, std::vector<unsigned char>* out);
// Writes `image`, which is opaque (a frame), as a PNG file of red, green and blue at `path`.
bool savePngImage(const PictorImage& image, const char* path);
