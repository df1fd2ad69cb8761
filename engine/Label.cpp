#include "engine/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <set>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

bool ttfReady() {
    // The static runs the start-up once: a failure is remembered, warned about once and not
    // retried. TTF_WasInit comes first so that a library already started is not initialised again.
    static const bool ready = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        warn("cannot start the font renderer: %s", TTF_GetError());
        return false;
    }();
    return ready;
}

// Fonts that failed to open or to render: every completion panel makes a
// label, and a damaged font is one warning, not one per panel.
std::set<std::string>& warnedFonts() {
    static std::set<std::string> fonts;
    return fonts;
}

// True only for the first failure of a font, because insert reports whether the name was new.
// Opening and rendering share the set, so a font warned about for one stays quiet for the other.
bool firstWarningFor(const std::string& font) {
    return warnedFonts().insert(font).second;
}

int wrapAlign(TextHAlignment h) {
    switch (h) {
        case TextHAlignment::CENTER:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextHAlignment::RIGHT:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextHAlignment::LEFT:
            break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

// The text in white, wrapped at `wrapWidth` pixels when it is above 0; null
// when SDL_ttf fails.
SDL_Surface* renderWhite(TTF_Font* font, const std::string& text, float wrapWidth, TextHAlignment h) {
    const SDL_Color white{255, 255, 255, 255};
    if (wrapWidth <= 0) return TTF_RenderUTF8_Blended(font, text.c_str(), white);
    TTF_SetFontWrappedAlign(font, wrapAlign(h));
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapWidth));
}

TTF_Font* openFont(const std::string& path, float size) {
    return path.empty() ? nullptr : TTF_OpenFont(path.c_str(), static_cast<int>(std::lround(size)));
}

}  // namespace

std::unique_ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                            Size dimensions, TextHAlignment h, TextVAlignment v) {
    std::unique_ptr<Label> label(new Label());
    label->text_ = text;
    label->fontFile_ = fontFile;
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->h_ = h;
    label->v_ = v;
    label->setAnchorPoint({0.5f, 0.5f});
    label->rebuild();
    return label;
}

void Label::forgetFontWarnings() {
    warnedFonts().clear();
}

void Label::setString(const std::string& text) {
    // Rendering reopens the font file, so an unchanged text is not rendered again.
    if (text == text_) return;
    text_ = text;
    rebuild();
}

bool Label::hasGlyphs() const {
    return texture_ && !texture_->empty();
}

// Renders the text in white; the node's colour tints it when drawn. Its size
// in units is that of the text at the font size at every density: SDL_ttf's
// metrics at a larger size are not exactly a multiple of those, and the box
// must not move with the screen. So a dense screen renders the text twice,
// at the font size to measure it and at the density to show it.
void Label::rebuild() {
    texture_.reset();
    if (ttfReady()) {
        const std::string path = FileUtils::getInstance()->fullPathForFilename(fontFile_);
        TTF_Font* font = openFont(path, fontSize_);
        if (!font) {
            if (!FileUtils::getInstance()->isComing(fontFile_) && firstWarningFor(fontFile_))
                warn("cannot open font %s", fontFile_.c_str());
        } else if (!text_.empty()) {
            SDL_Surface* rendered = renderWhite(font, text_, dimensions_.width, h_);
            int density = 1;
            if (rendered) {
                textSize_ = Size(static_cast<float>(rendered->w), static_cast<float>(rendered->h));
                density = TextureCache::getInstance()->density();
            }
            if (density > 1) {
                // Should the dense rendering fail, the 1x one is shown.
                TTF_Font* dense = openFont(path, fontSize_ * static_cast<float>(density));
                SDL_Surface* fine =
                    dense ? renderWhite(dense, text_, dimensions_.width * static_cast<float>(density), h_) : nullptr;
                if (dense) TTF_CloseFont(dense);
                if (fine) {
                    SDL_FreeSurface(rendered);
                    rendered = fine;
                } else {
                    density = 1;
                }
            }
            if (rendered) {
                SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(rendered);
                if (rgba) texture_ = std::make_shared<Texture>(rgba, fontFile_, density);
            }
            if (!hasGlyphs() && firstWarningFor(fontFile_))
                warn("cannot render text with font %s: %s", fontFile_.c_str(), TTF_GetError());
        }
        if (font) TTF_CloseFont(font);
    }
    if (!hasGlyphs()) {
        // Nothing to show: an empty label has no size.
        textSize_ = Size();
        setContentSize(Size());
        return;
    }
    Size size = dimensions_;
    if (size.width <= 0) size.width = textSize_.width;
    if (size.height <= 0) size.height = textSize_.height;
    setContentSize(size);
}

void Label::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) {
    if (!hasGlyphs()) return;
    // Place the text inside a fixed box by the alignment; without one the box
    // is the text itself and the offset is zero.
    const Size box = getContentSize();
    const Size text = textSize_;
    float x = 0, y = 0;
    if (h_ == TextHAlignment::CENTER) x = (box.width - text.width) / 2;
    if (h_ == TextHAlignment::RIGHT) x = box.width - text.width;
    if (v_ == TextVAlignment::TOP) y = box.height - text.height;
    if (v_ == TextVAlignment::CENTER) y = (box.height - text.height) / 2;
    // Dense glyphs cover up to a unit more or less than the text at the font
    // size: stretched onto it (by exactly 1 at 1x).
    const Size glyphs = texture_->getContentSize();
    AffineTransform offset;
    offset.a = text.width / glyphs.width;
    offset.d = text.height / glyphs.height;
    offset.tx = x;
    offset.ty = y;
    renderer.drawTexture(*texture_, world * offset, getColor(), opacity);
}

}  // namespace engine
