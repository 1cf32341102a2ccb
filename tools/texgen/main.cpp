// texgen: draws the demo's menu textures procedurally and writes them as PNG files into the
// folder given, so the data needs no committed binary images.
//
// usage: texgen OUTPUT_FOLDER
//
// Images that the menus tint (panel, bar, slider, cursor) are drawn white or grey and take
// their colour from the material information's COLOR; pictures (backgrounds) carry their own.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Channels are meant for 0 to 1, but nothing enforces that while drawing; Image::save clamps them.
struct Color {
    float r, g, b, a;
};

// Row-major float canvas shared by the drawing functions below. Pixels start as transparent black,
// and at() does no bounds check, so callers must stay inside width() and height().
class Image {
public:
    Image(int width, int height) : mWidth(width), mHeight(height), mPixels((size_t)width * height) {}

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    Color& at(int x, int y) { return mPixels[(size_t)y * mWidth + x]; }

    bool save(const std::string& path) const {
        // RGBA32 means the bytes lie in memory as R, G, B, A on either endianness, which the
        // bytewise writes below rely on.
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, mWidth, mHeight, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface == nullptr)
            return false;
        for (int y = 0; y < mHeight; ++y) {
            // Rows are found through pitch, since a surface may pad its lines beyond width * 4
            // bytes.
            Uint8* line = (Uint8*)surface->pixels + (size_t)y * surface->pitch;
            for (int x = 0; x < mWidth; ++x) {
                const Color& c = mPixels[(size_t)y * mWidth + x];
                line[x * 4 + 0] = toByte(c.r);
                line[x * 4 + 1] = toByte(c.g);
                line[x * 4 + 2] = toByte(c.b);
                line[x * 4 + 3] = toByte(c.a);
            }
        }
        // IMG_SavePNG returns 0 on success. The result is kept so that the surface is freed on
        // failure too.
        bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
        SDL_FreeSurface(surface);
        return ok;
    }

private:
    // Clamps, then rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128. Without the clamp, casting an
    // out-of-range float to Uint8 would be undefined.
    static Uint8 toByte(float v) {
        if (v <= 0.0f)
            return 0;
        if (v >= 1.0f)
            return 255;
        return (Uint8)(v * 255.0f + 0.5f);
    }

    int mWidth, mHeight;
    std::vector<Color> mPixels;
};

float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
// The edges may be given in reverse for a falling ramp: smoothstep(1.0, 0.55, x) is 1 up to x =
// 0.55, 0.5 at 0.775 and 0 from 1.0 on. They must differ, as their difference is the divisor.
float smoothstep(float edge0, float edge1, float x) {
    float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}
float mix(float a, float b, float t) { return a + (b - a) * t; }
Color mix(const Color& a, const Color& b, float t) {
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t), mix(a.a, b.a, t)};
}

// Deterministic value noise, so every build draws the same pictures.
float hash(int x, int y) {
    // Unsigned arithmetic, so the products wrap in a defined way, for negative coordinates too.
    // The low 16 bits are then scaled to 0 to 1, both ends included.
    uint32_t h = (uint32_t)x * 374761393u + (uint32_t)y * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return (float)((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}
// Blends the hashes of the four surrounding lattice points, so the result stays within 0 to 1.
// std::floor rather than a plain cast keeps the fractions in range for negative coordinates, and
// the eased weights sx and sy avoid visible creases at cell borders.
float valueNoise(float x, float y) {
    int xi = (int)std::floor(x), yi = (int)std::floor(y);
    float fx = x - xi, fy = y - yi;
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float top = mix(hash(xi, yi), hash(xi + 1, yi), sx);
    float bottom = mix(hash(xi, yi + 1), hash(xi + 1, yi + 1), sx);
    return mix(top, bottom, sy);
}
// Each octave has about twice the frequency and half the weight of the one before. Dividing by the
// summed weights (0.875 for three octaves) keeps the result in 0 to 1; `octaves` must be at least
// 1 or this becomes 0 / 0.
float fractalNoise(float x, float y, int octaves) {
    float sum = 0, amplitude = 0.5f, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += valueNoise(x, y) * amplitude;
        total += amplitude;
        x *= 2.03f;
        y *= 2.03f;
        amplitude *= 0.5f;
    }
    return sum / total;
}

// Signed distance from (px, py) to a rounded rectangle centred in a w x h box.
float roundedBoxDistance(float px, float py, float w, float h, float radius) {
    float qx = std::fabs(px - w * 0.5f) - (w * 0.5f - radius);
    float qy = std::fabs(py - h * 0.5f) - (h * 0.5f - radius);
    float ox = qx > 0 ? qx : 0, oy = qy > 0 ? qy : 0;
    float inside = std::fmin(std::fmax(qx, qy), 0.0f);
    return std::sqrt(ox * ox + oy * oy) + inside - radius;
}

// The main menu's backdrop: a calm sea under a dusk sky, the horizon glowing amber.
Image menuBackground() {
    Image image(1024, 768);
    // A fraction of the height measured from the top: rows 0 to 476 of 768 are sky, the rest sea.
    const float horizon = 0.62f;
    const Color skyTop = {0.02f, 0.04f, 0.10f, 1}, skyLow = {0.10f, 0.20f, 0.32f, 1};
    const Color glow = {0.95f, 0.62f, 0.28f, 1}, seaTop = {0.05f, 0.16f, 0.22f, 1};
    const Color seaDeep = {0.01f, 0.04f, 0.07f, 1};
    for (int y = 0; y < image.height(); ++y) {
        float v = (float)y / image.height();
        for (int x = 0; x < image.width(); ++x) {
            float u = (float)x / image.width();
            // Horizontal offset from the sun at 68% of the width. Sky glow and sea reflection both
            // use it, which keeps them aligned.
            float sunDx = (u - 0.68f) * 1.6f;
            Color c;
            if (v < horizon) {
                // Runs from 0 at the top of the image to 1 at the horizon; squaring it below keeps
                // the dark upper tone longer.
                float t = v / horizon;
                c = mix(skyTop, skyLow, t * t);
                // The vertical factor is far larger, so the glow hugs the horizon: 0.1 of the
                // height away it drops to about 0.41, 0.1 of the width away only to about 0.86.
                float sun = std::exp(-(sunDx * sunDx * 6.0f + (horizon - v) * (horizon - v) * 90.0f));
                c = mix(c, glow, clamp01(sun * 0.85f));
                // Noise cells are about 171 pixels wide but 35 high, which stretches the clouds
                // into horizontal streaks.
                float cloud = fractalNoise(u * 6.0f, v * 22.0f, 5);
                float band = smoothstep(0.55f, 0.75f, cloud) * smoothstep(0.15f, 0.45f, t);
                c = mix(c, mix(skyLow, glow, clamp01(sun * 1.5f)), band * 0.35f);
                // Roughly 1.5 pixels in 1000 become stars, limited to the upper 70% of the sky.
                // Brightness comes from the hash with swapped arguments, because hash(x, y) is
                // already above 0.9985 here and would make the stars equally bright.
                if (hash(x, y) > 0.9985f && t < 0.7f)
                    c = mix(c, {1, 1, 1, 1}, 0.5f + 0.5f * hash(y, x));
            } else {
                // Runs from 0 at the horizon towards 1 at the bottom edge, the opposite sense to
                // the sky's t.
                float t = (v - horizon) / (1.0f - horizon);
                c = mix(seaTop, seaDeep, std::sqrt(t));
                // The horizontal frequency falls from 40 at the horizon to 16 at the bottom, so
                // ripples look longer close to the viewer.
                float ripple = fractalNoise(u * 40.0f * (1.0f - t * 0.6f), v * 300.0f, 3);
                // The growing factor narrows the reflection towards the bottom.
                float path = std::exp(-sunDx * sunDx * (14.0f + t * 20.0f));
                float glint = smoothstep(0.55f, 0.8f, ripple) * path * (1.0f - t);
                c = mix(c, glow, clamp01(glint * 0.9f + path * 0.12f * (1.0f - t)));
            }
            // A soft vignette keeps the eye on the menu.
            float dx = u - 0.5f, dy = v - 0.5f;
            // Full brightness within 0.25 of the centre, falling to about 0.46 in the corners.
            float vignette = 1.0f - 0.55f * smoothstep(0.25f, 0.75f, std::sqrt(dx * dx + dy * dy));
            c.r *= vignette;
            c.g *= vignette;
            c.b *= vignette;
            c.a = 1;
            image.at(x, y) = c;
        }
    }
    return image;
}

// The in-game scene: a tileable tiled floor seen from above, moved by the game stand-in.
Image gameScene() {
    Image image(512, 512);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            float u = x / 512.0f, v = y / 512.0f;
            float n = fractalNoise(u * 8.0f, v * 8.0f, 4);
            // Eight tiles of 64 pixels per side; the parity of tx + ty alternates dark and light.
            int tx = x / 64, ty = y / 64;
            bool dark = ((tx + ty) & 1) != 0;
            // Distance to the nearest tile border, 0 on both the first and last pixel of a tile.
            // Neighbouring tiles therefore share a joint: grout is 1 at distance 0, about 0.65 at
            // 1 and gone from 3 on.
            float edge = std::fmin(std::fmin(x % 64, 63 - x % 64), std::fmin(y % 64, 63 - y % 64));
            float grout = 1.0f - smoothstep(0.0f, 2.5f, edge);
            Color stone = dark ? Color{0.18f, 0.22f, 0.20f, 1} : Color{0.28f, 0.33f, 0.29f, 1};
            Color c = mix(stone, {0.42f, 0.48f, 0.38f, 1}, n * 0.5f);
            c = mix(c, {0.05f, 0.06f, 0.05f, 1}, grout * 0.8f);
            image.at(x, y) = c;
        }
    return image;
}

// Nine-piece panel: corners of 16 x 16 in a 64 x 64 image; a thin bright rim over a
// translucent body. Grey-white so COLORS can tint it.
Image panel() {
    Image image(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Sampled at pixel centres. The radius of 12 fits inside the 16-pixel corner pieces,
            // so the curve stays out of the edge pieces.
            float d = roundedBoxDistance(x + 0.5f, y + 0.5f, 64, 64, 12);
            // Turns distance into coverage: 1 from half a pixel inside, 0 from half a pixel
            // outside, giving a smooth edge.
            float body = clamp01(0.5f - d);
            // Brightest 1.5 pixels inside the outline and gone about 1.1 pixels to either side of
            // that.
            float rim = clamp01(1.0f - std::fabs(d + 1.5f) * 0.9f);
            float shade = 0.70f + 0.30f * (1.0f - y / 63.0f);
            Color c = {shade, shade, shade, body * 0.80f};
            // Multiplying by body keeps the rim from spilling outside the rounded shape; the blend
            // also lifts alpha from 0.80 towards 1.
            c = mix(c, {1, 1, 1, 1}, rim * body);
            image.at(x, y) = c;
        }
    return image;
}

// Horizontal highlight bar that fades out at both ends: the focus marker behind menu items.
Image bar() {
    Image image(256, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 256; ++x) {
            float u = (x + 0.5f) / 256.0f, v = (y + 0.5f) / 32.0f;
            // The second ramp has its edges reversed. Alpha rises over the first 18% of the width
            // and falls from 55% to the right end, so the right fade is much longer.
            float ends = smoothstep(0.0f, 0.18f, u) * smoothstep(1.0f, 0.55f, u);
            float edge = smoothstep(0.0f, 0.12f, v) * smoothstep(1.0f, 0.88f, v);
            float line = (y == 1 || y == 30) ? 1.0f : 0.0f;
            // The weights add up to 1, so the two thin lines reach full opacity where `ends` does
            // and the body stays at 0.55.
            float alpha = ends * (edge * 0.55f + line * 0.45f);
            float shade = 0.85f + 0.15f * (1.0f - v);
            image.at(x, y) = {shade, shade, shade, alpha};
        }
    return image;
}

// Slider parts side by side in one 128 x 32 image: track (0-95) and knob (96-127).
Image slider() {
    Image image(128, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 128; ++x) {
            Color c = {0, 0, 0, 0};
            if (x < 96) {
                // y - 11.5 is the pixel centre moved up by 12, placing the 9-pixel track on rows
                // 12 to 20. A radius of half its height makes the ends round.
                float d = roundedBoxDistance(x + 0.5f, y - 11.5f, 96, 9, 4.5f);
                float a = clamp01(0.5f - d);
                c = {0.55f, 0.62f, 0.66f, a * 0.9f};
            } else {
                // (111.5, 15.5) is the middle of the knob's cell, columns 96 to 127 and rows 0 to
                // 31, in pixel indices.
                float dx = x - 111.5f, dy = y - 15.5f;
                float r = std::sqrt(dx * dx + dy * dy);
                float a = clamp01(12.5f - r);
                // Lit from the top left: dx + dy is negative there, raising the value from 0.75
                // towards 1.
                float light = 0.75f + 0.25f * clamp01(-(dx + dy) / 16.0f);
                c = {light, light, light, a};
                if (r > 10.0f)
                    c = mix(c, {0.2f, 0.2f, 0.2f, a}, clamp01(r - 10.0f));
            }
            image.at(x, y) = c;
        }
    return image;
}

// Mouse pointer: a white arrow with a dark outline, hot spot at the top-left pixel.
bool insidePolygon(const float (*points)[2], int count, float x, float y) {
    // Even-odd rule: each edge crossed by a ray going right from the point flips the result. j
    // trails i and starts at the last vertex, which closes the polygon. Horizontal edges fail the
    // first test, so the division by yj - yi never meets zero.
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        float xi = points[i][0], yi = points[i][1], xj = points[j][0], yj = points[j][1];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
            inside = !inside;
    }
    return inside;
}

Image cursor() {
    static const float arrow[][2] = {{1, 1},   {1, 22},  {6, 17},  {10, 26},
                                     {13, 25}, {9, 16},  {16, 16}};
    const int count = sizeof(arrow) / sizeof(arrow[0]);
    Image image(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // 4 x 4 samples per pixel for the fill; the outline is the fill grown by 1.5 pixels.
            int fill = 0, outline = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    float px = x + (sx + 0.5f) / 4, py = y + (sy + 0.5f) / 4;
                    if (insidePolygon(arrow, count, px, py)) {
                        ++fill;
                        // A sample in the fill counts for the outline too, so outline is never
                        // below fill.
                        ++outline;
                        continue;
                    }
                    // Approximates the growth by probing eight directions, 45 degrees apart. The
                    // break counts a sample once however many probes hit, which keeps outline at
                    // 16 or less.
                    for (int a = 0; a < 8; ++a) {
                        float angle = a * 0.785398f;
                        if (insidePolygon(arrow, count, px + 1.5f * std::cos(angle),
                                          py + 1.5f * std::sin(angle))) {
                            ++outline;
                            break;
                        }
                    }
                }
            float f = fill / 16.0f, o = outline / 16.0f;
            // The dark outline shape comes first and white is blended over it by fill coverage, so
            // partly filled pixels mix both colours.
            Color c = {0.06f, 0.07f, 0.10f, o * 0.95f};
            c = mix(c, {1, 1, 1, 1}, f);
            image.at(x, y) = c;
        }
    return image;
}

// Left and right arrows for option selectors, 64 x 32: left at 0-31, right at 32-63.
Image arrows() {
    Image image(64, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            // Distance from the seam between the cells, 0.5 at x = 31 and x = 32 and 31.5 at both
            // outer columns. Both halves thus share one formula and come out as mirror images.
            float lx = (x < 32 ? 31 - x : x - 32) + 0.5f, ly = y + 0.5f;
            // Chevron pointing right in its own 32 x 32 cell.
            float d = std::fabs(ly - 16.0f) + (lx - 21.0f) * -1.0f;
            float a = clamp01(2.5f - std::fabs(d - 3.0f)) * smoothstep(8.0f, 10.0f, lx) *
                      (lx < 24.0f ? 1.0f : 0.0f);
            image.at(x, y) = {1, 1, 1, a};
        }
    return image;
}

// The waiting dialog's spinner: twelve spokes of falling brightness, 64 x 64.
Image spinner() {
    Image image(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            float dx = x + 0.5f - 32, dy = y + 0.5f - 32;
            float r = std::sqrt(dx * dx + dy * dy);
            float angle = std::atan2(dy, dx);
            // atan2 returns -pi to pi; shifting the negative half gives 0 to 2 pi, so that spoke
            // runs from 0 to 11.
            if (angle < 0)
                angle += 6.2831853f;
            float sector = angle / 6.2831853f * 12.0f;
            int spoke = (int)sector;
            // 0 on the middle line of a spoke's sector, 0.5 at its borders. Alpha below is full up
            // to 0.155 and gone at 0.28, which leaves gaps between spokes.
            float within = std::fabs(sector - spoke - 0.5f);
            float a = clamp01((0.28f - within) * 8.0f) * smoothstep(12, 14, r) * smoothstep(30, 28, r);
            // Brightness climbs from 0.25 for spoke 0 to 1 for spoke 11. As y points down, the
            // spokes count clockwise, starting at the right.
            image.at(x, y) = {1, 1, 1, a * (0.25f + 0.75f * spoke / 11.0f)};
        }
    return image;
}

Image white() {
    Image image(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            image.at(x, y) = {1, 1, 1, 1};
    return image;
}

}  // namespace

// Returns 2 for wrong usage and 1 at the first image that cannot be written, leaving those already
// saved in place. The output folder must exist, as nothing here creates it. Keep the argc/argv
// signature: SDL.h renames main on some platforms and expects this form.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: texgen OUTPUT_FOLDER\n");
        return 2;
    }
    std::string folder = argv[1];
    // Pairs each file name with the function that draws it; a new texture needs only a function
    // and an entry here.
    struct Output {
        const char* name;
        Image (*make)();
    } outputs[] = {
        {"menu_background.png", menuBackground}, {"game_scene.png", gameScene},
        {"panel.png", panel},   {"bar.png", bar},         {"slider.png", slider},
        {"cursor.png", cursor}, {"arrows.png", arrows},   {"spinner.png", spinner},
        {"white.png", white},
    };
    for (const Output& output : outputs) {
        std::string path = folder + "/" + output.name;
        // The temporary image lives until save returns, so only one finished picture is held at a
        // time.
        if (!output.make().save(path)) {
            std::fprintf(stderr, "texgen: cannot write %s: %s\n", path.c_str(), SDL_GetError());
            return 1;
        }
    }
    return 0;
}
