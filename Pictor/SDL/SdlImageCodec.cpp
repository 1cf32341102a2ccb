// PNG files through SDL2_image.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "Pictor/PictorImage.h"

namespace {

// A copy of the image in a byte order SDL_image writes without converting: red, green, blue and,
// when `alpha`, alpha. SDL's own conversion costs more than encoding a whole frame does.
SDL_Surface* surfaceOf(const PictorImage& image, bool alpha) {
    // The caller owns the surface and frees it; null means it could not be created.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, alpha ? 32 : 24,
                                                          alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr)
        return nullptr;
    const int step = alpha ? 4 : 3;
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* in = image.row(y);
        // Each row starts from the pitch, since SDL may pad rows: 5 pixels of 3 bytes fill 15
        // bytes, but the next row can start at 16.
        uint8_t* out = (uint8_t*)surface->pixels + (size_t)y * surface->pitch;
        for (int x = 0; x < image.width; ++x, in += 4, out += step) {
            // The image holds blue first, so bytes 0 and 2 trade places.
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            if (alpha)
                out[3] = in[3];
        }
    }
    return surface;
}

// Writing into a byte vector that grows.
Sint64 vectorSize(SDL_RWops* context) {
    return (Sint64) static_cast<std::vector<unsigned char>*>(context->hidden.unknown.data1)->size();
}
// The position is kept as a plain number in the data2 pointer. It may lie past the end: the vector
// grows only at the next write.
Sint64 vectorSeek(SDL_RWops* context, Sint64 offset, int whence) {
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? (Sint64)(size_t)context->hidden.unknown.data2
                                                                     : vectorSize(context);
    Sint64 position = base + offset;
    if (position < 0)
        return SDL_SetError("seek before the start");
    context->hidden.unknown.data2 = (void*)(size_t)position;
    return position;
}
// The stream is only written to, so a read reports nothing read.
size_t vectorRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t vectorWrite(SDL_RWops* context, const void* data, size_t size, size_t count) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context->hidden.unknown.data1);
    size_t position = (size_t)context->hidden.unknown.data2, length = size * count;
    // Overwrites what is there and grows only for the rest: with 100 bytes held, 20 written at
    // position 90 make 110.
    if (bytes->size() < position + length)
        bytes->resize(position + length);
    std::memcpy(bytes->data() + position, data, length);
    context->hidden.unknown.data2 = (void*)(position + length);
    return count;
}
// Frees the stream only; the vector belongs to the caller and keeps the bytes.
int vectorClose(SDL_RWops* context) {
    SDL_FreeRW(context);
    return 0;
}

}  // namespace

bool decodePngImage(const void* bytes, size_t size, PictorImage* out, std::string* error) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes, (int)size);
    SDL_Surface* loaded = source != nullptr ? IMG_LoadPNG_RW(source) : nullptr;
    // The loader leaves the source open, so it is closed here whether or not loading worked.
    if (source != nullptr)
        SDL_RWclose(source);
    SDL_Surface* image = loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (image == nullptr) {
        if (error != nullptr)
            *error = IMG_GetError();
        // Reached with null when loading failed, or with a surface when only the conversion did;
        // SDL_FreeSurface accepts both.
        SDL_FreeSurface(loaded);
        return false;
    }
    SDL_FreeSurface(loaded);
    out->resize(image->w, image->h);
    // Row by row, because the surface's pitch may exceed width * 4.
    for (int y = 0; y < image->h; ++y)
        std::memcpy(out->row(y), (const uint8_t*)image->pixels + (size_t)y * image->pitch, (size_t)image->w * 4);
    SDL_FreeSurface(image);
    return true;
}

bool encodePngImage(const PictorImage& image, std::vector<unsigned char>* out) {
    SDL_Surface* surface = surfaceOf(image, true);
    SDL_RWops* target = surface != nullptr ? SDL_AllocRW() : nullptr;
    if (target == nullptr) {
        SDL_FreeSurface(surface);
        return false;
    }
    // Cleared only once the surface and stream exist, so an earlier failure leaves the caller's
    // bytes alone.
    out->clear();
    target->size = vectorSize;
    target->seek = vectorSeek;
    target->read = vectorRead;
    target->write = vectorWrite;
    target->close = vectorClose;
    target->hidden.unknown.data1 = out;
    target->hidden.unknown.data2 = nullptr;
    // The 1 has SDL_image close the stream, which frees it through vectorClose; it must not be
    // freed again here.
    bool ok = IMG_SavePNG_RW(surface, target, 1) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

// Alpha is dropped, so the file is opaque, unlike encodePngImage's result.
bool savePngImage(const PictorImage& image, const char* path) {
    SDL_Surface* surface = surfaceOf(image, false);
    bool ok = surface != nullptr && IMG_SavePNG(surface, path) == 0;
    SDL_FreeSurface(surface);
    return ok;
}
