#pragma once
#include <memory>
#include <string>

#include "engine/Node.h"

namespace engine {

class Texture;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// Text rendered from a TrueType file (SDL_ttf). Anchor (0.5, 0.5); content
// size = rendered text size. An unreadable font gives an empty label, and one
// warning however many labels ask for it.
class Label : public Node {
public:
    // The fonts already warned about warn again (a test that mends one).
    static void forgetFontWarnings();
    static std::unique_ptr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                                Size dimensions = Size(0, 0),
                                                TextHAlignment h = TextHAlignment::LEFT,
                                                TextVAlignment v = TextVAlignment::TOP);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(Color3B c) { setColor(c); }
    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) override;
    bool hasGlyphs() const;

private:
    void rebuild();
    std::string text_, fontFile_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment h_ = TextHAlignment::LEFT;
    TextVAlignment v_ = TextVAlignment::TOP;
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine
