#pragma once
#include <memory>
#include <string>

#include "engine/Node.h"

namespace engine {

class Texture;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// Text rendered from a TrueType file (SDL_ttf). Anchor (0.5, 0.5); content
// size = the text's size as rendered at the font size, in design units. The
// glyphs are rendered at the picture density (the font size times it), so
// they are as sharp as the pictures beside them, and drawn over the same
// units. An unreadable font gives an empty label, and one warning however
// many labels ask for it.
class Label : public Node {
public:
    // The fonts already warned about warn again (a test that mends one).
    static void forgetFontWarnings();
    static std::unique_ptr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                                Size dimensions = Size(0, 0), TextHAlignment h = TextHAlignment::LEFT,
                                                TextVAlignment v = TextVAlignment::TOP);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(Color3B c) { setColor(c); }
    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) override;
    bool hasGlyphs() const;
    // The rendered glyphs (null when there are none).
    const std::shared_ptr<Texture>& getTexture() const { return texture_; }

private:
    void rebuild();
    std::string text_, fontFile_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment h_ = TextHAlignment::LEFT;
    TextVAlignment v_ = TextVAlignment::TOP;
    std::shared_ptr<Texture> texture_;
    Size textSize_;  // the text at the font size, in design units
};

}  // namespace engine
