#include "engine/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <set>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {

namespace {

bool ttfReady() {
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
    if (text == text_) return;
    text_ = text;
    rebuild();
}

bool Label::hasGlyphs() const {
    return texture_ && !texture_->empty();
}

// Renders the text in white once; the node's colour tints it when drawn.
void Label::rebuild() {
    texture_.reset();
    Size size = dimensions_;
    if (ttfReady()) {
        const std::string path = FileUtils::getInstance()->fullPathForFilename(fontFile_);
        TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), static_cast<int>(std::lround(fontSize_)));
        if (!font) {
            if (!FileUtils::getInstance()->isComing(fontFile_) && firstWarningFor(fontFile_))
                warn("cannot open font %s", fontFile_.c_str());
        } else if (!text_.empty()) {
            const SDL_Color white{255, 255, 255, 255};
            SDL_Surface* rendered = nullptr;
            if (dimensions_.width > 0) {
                TTF_SetFontWrappedAlign(font, wrapAlign(h_));
                rendered =
                    TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), white, static_cast<Uint32>(dimensions_.width));
            } else {
                rendered = TTF_RenderUTF8_Blended(font, text_.c_str(), white);
            }
            if (rendered) {
                SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(rendered);
                if (rgba) texture_ = std::make_shared<Texture>(rgba, fontFile_);
            }
            if (!hasGlyphs() && firstWarningFor(fontFile_))
                warn("cannot render text with font %s: %s", fontFile_.c_str(), TTF_GetError());
        }
        if (font) TTF_CloseFont(font);
    }
    if (!hasGlyphs()) {
        // Nothing to show: an empty label has no size.
        setContentSize(Size());
        return;
    }
    const Size text = texture_->getContentSize();
    if (size.width <= 0) size.width = text.width;
    if (size.height <= 0) size.height = text.height;
    setContentSize(size);
}

void Label::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) {
    if (!hasGlyphs()) return;
    // Place the text inside a fixed box by the alignment; without one the box
    // is the text itself and the offset is zero.
    const Size box = getContentSize();
    const Size text = texture_->getContentSize();
    float x = 0, y = 0;
    if (h_ == TextHAlignment::CENTER) x = (box.width - text.width) / 2;
    if (h_ == TextHAlignment::RIGHT) x = box.width - text.width;
    if (v_ == TextVAlignment::TOP) y = box.height - text.height;
    if (v_ == TextVAlignment::CENTER) y = (box.height - text.height) / 2;
    AffineTransform offset;
    offset.tx = x;
    offset.ty = y;
    renderer.drawTexture(*texture_, world * offset, getColor(), opacity);
}

}  // namespace engine
