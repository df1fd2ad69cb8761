#include "engine/Compositor.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace engine {

namespace {

// x / 255 for x up to 255 * 255, rounded, without a division.
inline uint32_t div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Two pixels' four channels as sixteen-bit lanes, in their bytes' order.
using Lanes = uint16_t __attribute__((vector_size(16)));

using Bytes = uint8_t __attribute__((vector_size(8)));

inline Lanes widen(uint32_t a, uint32_t b) {
    Bytes bytes;
    std::memcpy(&bytes, &a, 4);
    std::memcpy(reinterpret_cast<char*>(&bytes) + 4, &b, 4);
    return __builtin_convertvector(bytes, Lanes);
}

inline Lanes widen(const uint32_t* two) {
    Bytes bytes;
    std::memcpy(&bytes, two, 8);
    return __builtin_convertvector(bytes, Lanes);
}

inline Lanes div255(Lanes x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline void narrow(Lanes x, uint32_t* two, bool both) {
    const Bytes bytes = __builtin_convertvector(x, Bytes);
    std::memcpy(two, &bytes, both ? 8 : 4);
}

// The byte of a 32-bit layout that holds alpha, or that no colour uses.
int alphaByte(const SDL_PixelFormat* f) {
    const uint32_t used = f->Rmask | f->Gmask | f->Bmask;
    for (int i = 0; i < 4; ++i)
        if ((used & (0xffu << (8 * i))) == 0) return i;
    return 3;
}

// One row of a stamp, two pixels at a time: tinted, then over what is there.
// A is the byte of the layout that holds alpha.
template <int A>
void blendRow(uint32_t* dst, const uint32_t* src, const uint32_t* column, int from, int to, Lanes tints,
              uint32_t alphaMask) {
    for (int x = from; x < to; x += 2) {
        const bool pair = x + 1 < to;
        const uint32_t p0 = src[column[x]], p1 = pair ? src[column[x + 1]] : 0;
        if (((p0 | p1) & alphaMask) == 0) continue;
        const Lanes s = div255(widen(p0, p1) * tints);
        const Lanes keep = 255 - __builtin_shufflevector(s, s, A, A, A, A, A + 4, A + 4, A + 4, A + 4);
        const Lanes out = s + div255((pair ? widen(dst + x) : widen(dst[x], 0)) * keep);
        narrow(out, dst + x, pair);
    }
}

using RowBlender = void (*)(uint32_t*, const uint32_t*, const uint32_t*, int, int, Lanes, uint32_t);
constexpr RowBlender kRowBlenders[4] = {blendRow<0>, blendRow<1>, blendRow<2>, blendRow<3>};

}  // namespace

TurnedPicture turnPicture(const SDL_Surface* rgba, int turn, int size, uint32_t layout) {
    TurnedPicture out;
    const int srcW = rgba->w, srcH = rgba->h;
    SDL_PixelFormat* f = SDL_AllocFormat(layout);
    if (!f) return out;
    const int rs = f->Rshift, gs = f->Gshift, bs = f->Bshift, as = 8 * alphaByte(f);
    SDL_FreeFormat(f);
    out.layout = layout;
    if (srcW <= 0 || srcH <= 0 || size <= 0) return out;
    const double k = static_cast<double>(size) / std::max(srcW, srcH);
    const double theta = 2 * std::numbers::pi * (turn % kTurns) / kTurns;
    const double c = std::cos(theta), s = std::sin(theta);
    const double w = srcW * k, h = srcH * k;
    out.width = static_cast<int>(std::ceil(std::fabs(w * c) + std::fabs(h * s))) + 2;
    out.height = static_cast<int>(std::ceil(std::fabs(w * s) + std::fabs(h * c))) + 2;
    out.size = static_cast<float>(size);
    // The picture premultiplied, in the frame's layout, with a clear pixel
    // around it, so a sample near its edge reads no further.
    const int padW = srcW + 2, padH = srcH + 2;
    std::vector<uint32_t> src(static_cast<size_t>(padW) * static_cast<size_t>(padH), 0);
    for (int y = 0; y < srcH; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < srcW; ++x) {
            const uint8_t* p = row + x * 4;
            const uint32_t a = p[3];
            src[static_cast<size_t>(y + 1) * padW + x + 1] =
                div255(p[0] * a) << rs | div255(p[1] * a) << gs | div255(p[2] * a) << bs | a << as;
        }
    }
    out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    out.runs.resize(static_cast<size_t>(out.height));
    // Rows run down, so turning clockwise on the screen maps (x, y) to
    // (x cos - y sin, x sin + y cos); each drawn pixel's centre is taken back
    // to the padded source, in 16.16 fixed point, a step at a time.
    constexpr double kOne = 65536;
    const auto fixed = [](double v) { return static_cast<int64_t>(std::llround(v * kOne)); };
    const int64_t stepX = fixed(c / k), stepY = fixed(-s / k);
    for (int y = 0; y < out.height; ++y) {
        const double dx = 0.5 - out.width / 2.0, dy = y + 0.5 - out.height / 2.0;
        int64_t sx = fixed((c * dx + s * dy) / k + srcW / 2.0 + 0.5);
        int64_t sy = fixed((-s * dx + c * dy) / k + srcH / 2.0 + 0.5);
        uint32_t* row = out.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width);
        int first = out.width, last = -1;
        for (int x = 0; x < out.width; ++x, sx += stepX, sy += stepY) {
            if (sx < 0 || sy < 0) continue;
            const auto ix = static_cast<int>(sx >> 16), iy = static_cast<int>(sy >> 16);
            if (ix >= padW - 1 || iy >= padH - 1) continue;
            const auto fx = static_cast<uint32_t>(sx >> 8 & 0xff), fy = static_cast<uint32_t>(sy >> 8 & 0xff);
            const uint32_t* p = src.data() + static_cast<size_t>(iy) * padW + ix;
            const uint32_t p00 = p[0], p10 = p[1], p01 = p[padW], p11 = p[padW + 1];
            if ((p00 | p10 | p01 | p11) == 0) continue;
            // Weights in 256ths; the two channels of each half word at once.
            const uint32_t w11 = (fx * fy + 128) >> 8, w10 = fx - w11, w01 = fy - w11, w00 = 256 - fx - fy + w11;
            const auto lanes = [&](int shift) {
                const uint32_t m = 0x00ff00ff;
                const uint32_t sum = (p00 >> shift & m) * w00 + (p10 >> shift & m) * w10 + (p01 >> shift & m) * w01 +
                                     (p11 >> shift & m) * w11;
                return ((sum + 0x00800080) >> 8 & m) << shift;
            };
            const uint32_t out32 = lanes(0) | lanes(8);
            if ((out32 >> as & 0xff) == 0) continue;
            row[x] = out32;
            first = std::min(first, x);
            last = x;
        }
        if (last >= first)
            out.runs[static_cast<size_t>(y)] = {static_cast<uint16_t>(first), static_cast<uint16_t>(last + 1)};
    }
    return out;
}

void composite(SDL_Surface* frame, const SDL_Rect& clip, const Stamp* stamps, size_t count) {
    const SDL_PixelFormat* f = frame->format;
    const int rb = f->Rshift / 8, gb = f->Gshift / 8, bb = f->Bshift / 8, ab = alphaByte(f);
    const uint32_t alphaMask = 0xffu << (8 * ab);
    const RowBlender blend = kRowBlenders[ab];
    std::vector<uint32_t> columns;
    const SDL_Rect frameRect{0, 0, frame->w, frame->h};
    SDL_Rect area;
    if (SDL_IntersectRect(&clip, &frameRect, &area) != SDL_TRUE) return;
    for (const Stamp* stamp = stamps; stamp != stamps + count; ++stamp) {
        const TurnedPicture& t = *stamp->picture;
        if (t.width <= 0 || t.layout != f->format || stamp->size <= 0 || stamp->a == 0) continue;
        const float scale = stamp->size / t.size;
        const int w = std::max(1, static_cast<int>(std::lround(t.width * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(t.height * scale)));
        const int left = static_cast<int>(std::lround(stamp->centreX - w / 2.0f));
        const int top = static_cast<int>(std::lround(stamp->centreY - h / 2.0f));
        // Nearest pixels, from the centres of the drawn ones (16.16 fixed point).
        const uint32_t stepX = (static_cast<uint32_t>(t.width) << 16) / static_cast<uint32_t>(w);
        const uint32_t stepY = (static_cast<uint32_t>(t.height) << 16) / static_cast<uint32_t>(h);
        const int y0 = std::max(top, area.y), y1 = std::min(top + h, area.y + area.h);
        const int x0 = std::max(left, area.x), x1 = std::min(left + w, area.x + area.w);
        if (y0 >= y1 || x0 >= x1) continue;
        // The tint premultiplied by the opacity, lane by lane in the
        // layout's order; the alpha lane's is the opacity.
        uint16_t tint[4];
        tint[rb] = static_cast<uint16_t>(div255(uint32_t{stamp->r} * stamp->a));
        tint[gb] = static_cast<uint16_t>(div255(uint32_t{stamp->g} * stamp->a));
        tint[bb] = static_cast<uint16_t>(div255(uint32_t{stamp->b} * stamp->a));
        tint[ab] = stamp->a;
        const Lanes tints{tint[0], tint[1], tint[2], tint[3], tint[0], tint[1], tint[2], tint[3]};
        // The column of the turned picture each drawn column shows.
        columns.clear();
        for (int x = x0; x < x1; ++x) columns.push_back((static_cast<uint32_t>(x - left) * stepX + stepX / 2) >> 16);
        for (int y = y0; y < y1; ++y) {
            const uint32_t sy = (static_cast<uint32_t>(y - top) * stepY + stepY / 2) >> 16;
            const TurnedPicture::Run run = t.runs[sy];
            if (run.first >= run.end) continue;
            // The drawn columns whose source pixel lies in the row's run.
            const auto firstAt = [stepX](uint32_t column) {
                const int64_t at = (int64_t{column} << 16) - stepX / 2;
                return at <= 0 ? 0 : static_cast<int>((at + stepX - 1) / stepX);
            };
            const int from = std::max(x0, left + firstAt(run.first)), to = std::min(x1, left + firstAt(run.end));
            const uint32_t* src = t.pixels.data() + static_cast<size_t>(sy) * static_cast<size_t>(t.width);
            auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame->pixels) +
                                                    static_cast<ptrdiff_t>(y) * frame->pitch);
            blend(dst, src, columns.data() - x0, from, to, tints, alphaMask);
        }
    }
}

}  // namespace engine
