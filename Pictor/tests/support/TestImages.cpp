/*
 * Builds image files in memory and reads pictures back for comparison. PNG encoding and decoding
 * go through the image codec, while the BMP and the altered PNG header are written byte by byte.
 * Pixels are stored as blue, green, red, alpha, so pngBytes and pixelAt both swap between that
 * order and the red-first one the tests use.
 */
#include "support/TestImages.h"

#include <cstdio>
#include <cstring>

std::vector<unsigned char> pngBytes(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    PictorImage image;
    image.resize(width, height);
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = b;
        image.pixels[i + 1] = g;
        image.pixels[i + 2] = r;
        image.pixels[i + 3] = a;
    }
    std::vector<unsigned char> bytes;
    encodePngImage(image, &bytes);
    return bytes;
}

// Takes the PNG by value, so the caller's bytes stay unchanged. The input must hold at least the
// 33 bytes of signature and header chunk, because offsets are not checked.
std::vector<unsigned char> withDeclaredSize(std::vector<unsigned char> png, uint32_t width, uint32_t height) {
    auto put = [&](size_t at, uint32_t value) {
        // PNG integers are big-endian: the shift runs 24, 16, 8, 0, so 256 is stored as 0, 0, 1,
        // 0.
        for (int i = 0; i < 4; ++i) png[at + i] = (unsigned char)(value >> (24 - 8 * i));
    };
    put(16, width);
    put(20, height);
    // The chunk's CRC-32 covers its type and data: bytes 12 to 28.
    uint32_t crc = 0xFFFFFFFFu;
    // Computed bit by bit after both sizes are in place, since they are part of the checked bytes.
    // Without a matching checksum a decoder could reject the header before looking at the size.
    for (size_t i = 12; i < 29; ++i) {
        crc ^= png[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    put(29, crc ^ 0xFFFFFFFFu);
    return png;
}

std::vector<unsigned char> bmpBytes(int width, int height) {
    // BMP rows are padded to a multiple of four bytes: width 5 needs 15 bytes and takes 16, width
    // 4 needs 12 and takes 12.
    const uint32_t rowBytes = (uint32_t)(width * 3 + 3) / 4 * 4, pixelBytes = rowBytes * (uint32_t)height;
    // 54 is the 14-byte file header plus the 40-byte info header. Zero fill makes the pixels black
    // and leaves unset header fields at zero, which for compression means none.
    std::vector<unsigned char> bytes(54 + pixelBytes, 0);
    auto put = [&](size_t at, uint32_t value, int size) {
        // BMP integers are little-endian, the reverse of the PNG helper above.
        for (int i = 0; i < size; ++i) bytes[at + i] = (unsigned char)(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, (uint32_t)bytes.size(), 4);
    put(10, 54, 4);  // where the pixels start
    put(14, 40, 4);  // the info header's size
    put(18, (uint32_t)width, 4);
    put(22, (uint32_t)height, 4);
    put(26, 1, 2);   // planes
    put(28, 24, 2);  // bits per pixel
    put(34, pixelBytes, 4);
    return bytes;
}

PictorImage readPngFile(const std::string& path) {
    PictorImage image;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return image;
    std::vector<unsigned char> bytes;
    unsigned char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    std::fclose(file);
    std::string error;
    // A failed decode is replaced by an empty picture, so the caller never sees a partly filled
    // one. It looks the same as a missing file; the error text is dropped.
    if (!decodePngImage(bytes.data(), bytes.size(), &image, &error))
        image = PictorImage();
    return image;
}

// Coordinates are not checked here, so x and y must lie inside the picture.
Rgba pixelAt(const PictorImage& image, int x, int y) {
    const uint8_t* p = image.row(y) + (size_t)x * 4;
    return Rgba{p[2], p[1], p[0], p[3]};
}
