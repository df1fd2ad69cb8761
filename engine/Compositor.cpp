#include "engine/Compositor.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// x / 255 for x up to 255 * 255, rounded, without a division.
inline uint32_t div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
};

}  // namespace

TurnedPicture turnPicture(const SDL_Surface* rgba, int turn, int size) {
    TurnedPicture out;
    const int srcW = rgba->w, srcH = rgba->h;
    if (srcW <= 0 || srcH <= 0 || size <= 0) return out;
    const double k = static_cast<double>(size) / std::max(srcW, srcH);
    const double theta = 2 * std::numbers::pi * (turn % kTurns) / kTurns;
    const double c = std::cos(theta), s = std::sin(theta);
    const double w = srcW * k, h = srcH * k;
    out.width = static_cast<int>(std::ceil(std::fabs(w * c) + std::fabs(h * s))) + 2;
    out.height = static_cast<int>(std::ceil(std::fabs(w * s) + std::fabs(h * c))) + 2;
    out.size = static_cast<float>(size);
    std::vector<Premultiplied> src(static_cast<size_t>(srcW) * static_cast<size_t>(srcH));
    for (int y = 0; y < srcH; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < srcW; ++x) {
            const uint8_t* p = row + x * 4;
            const float a = p[3] / 255.0f;
            src[static_cast<size_t>(y) * srcW + x] = {p[0] * a, p[1] * a, p[2] * a, static_cast<float>(p[3])};
        }
    }
    auto texel = [&](int x, int y) {
        return x < 0 || y < 0 || x >= srcW || y >= srcH ? Premultiplied{} : src[static_cast<size_t>(y) * srcW + x];
    };
    out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    out.runs.resize(static_cast<size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        int first = out.width, last = -1;
        for (int x = 0; x < out.width; ++x) {
            // Rows run down, so turning clockwise on the screen maps (x, y) to
            // (x cos - y sin, x sin + y cos); the source point is the inverse.
            const double dx = x + 0.5 - out.width / 2.0, dy = y + 0.5 - out.height / 2.0;
            const double sx = (c * dx + s * dy) / k + srcW / 2.0 - 0.5;
            const double sy = (-s * dx + c * dy) / k + srcH / 2.0 - 0.5;
            const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
            const auto fx = static_cast<float>(sx - x0), fy = static_cast<float>(sy - y0);
            const Premultiplied p00 = texel(x0, y0), p10 = texel(x0 + 1, y0);
            const Premultiplied p01 = texel(x0, y0 + 1), p11 = texel(x0 + 1, y0 + 1);
            auto mix = [fx, fy](float a, float b, float c2, float d) {
                return (a * (1 - fx) + b * fx) * (1 - fy) + (c2 * (1 - fx) + d * fx) * fy;
            };
            const auto channel = [](float v) { return static_cast<uint32_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
            const uint32_t a = channel(mix(p00.a, p10.a, p01.a, p11.a));
            if (a == 0) continue;
            const uint32_t r = std::min(a, channel(mix(p00.r, p10.r, p01.r, p11.r)));
            const uint32_t g = std::min(a, channel(mix(p00.g, p10.g, p01.g, p11.g)));
            const uint32_t b = std::min(a, channel(mix(p00.b, p10.b, p01.b, p11.b)));
            out.pixels[static_cast<size_t>(y) * out.width + x] = r | g << 8 | b << 16 | a << 24;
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
    const int rs = f->Rshift, gs = f->Gshift, bs = f->Bshift, as = f->Ashift;
    const bool alpha = f->Amask != 0;
    const SDL_Rect frameRect{0, 0, frame->w, frame->h};
    SDL_Rect area;
    if (SDL_IntersectRect(&clip, &frameRect, &area) != SDL_TRUE) return;
    for (const Stamp* stamp = stamps; stamp != stamps + count; ++stamp) {
        const TurnedPicture& t = *stamp->picture;
        if (t.width <= 0 || stamp->size <= 0 || stamp->a == 0) continue;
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
        // The tint, premultiplied by the opacity.
        const uint32_t tr = div255(uint32_t{stamp->r} * stamp->a), tg = div255(uint32_t{stamp->g} * stamp->a);
        const uint32_t tb = div255(uint32_t{stamp->b} * stamp->a), ta = stamp->a;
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
            for (int x = from; x < to; ++x) {
                const uint32_t p = src[(static_cast<uint32_t>(x - left) * stepX + stepX / 2) >> 16];
                const uint32_t pa = p >> 24;
                if (pa == 0) continue;
                const uint32_t sa = div255(pa * ta);
                if (sa == 0) continue;
                const uint32_t sr = div255((p & 0xff) * tr), sg = div255((p >> 8 & 0xff) * tg);
                const uint32_t sb = div255((p >> 16 & 0xff) * tb);
                const uint32_t d = dst[x], keep = 255 - sa;
                uint32_t out = (sr + div255((d >> rs & 0xff) * keep)) << rs |
                               (sg + div255((d >> gs & 0xff) * keep)) << gs |
                               (sb + div255((d >> bs & 0xff) * keep)) << bs;
                out |= alpha ? (sa + div255((d >> as & 0xff) * keep)) << as : d & ~(f->Rmask | f->Gmask | f->Bmask);
                dst[x] = out;
            }
        }
    }
}

}  // namespace engine
