#pragma once
// Pictures for the renderer's tests: PNG files made the way an artist's would be, and frames read
// back, through the platform's own image codec.
#include <cstdint>
#include <string>
#include <vector>

#include "Pictor/PictorImage.h"

struct Rgba {
    uint8_t r, g, b, a;
};

// PNG bytes of a solid picture.
std::vector<unsigned char> pngBytes(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
// The same PNG declaring another size: the header's width, height and checksum rewritten, the
// picture data left as it was.
std::vector<unsigned char> withDeclaredSize(std::vector<unsigned char> png, uint32_t width, uint32_t height);
// BMP bytes of a black picture: an image file that is not PNG.
std::vector<unsigned char> bmpBytes(int width, int height);
// The PNG file at `path`, decoded; an empty picture when there is none.
PictorImage readPngFile(const std::string& path);
Rgba pixelAt(const PictorImage& image, int x, int y);
