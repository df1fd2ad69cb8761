#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Menu.h"
#include "engine/Node.h"

namespace engine::ui {

class ScrollView;

// A button widget: normal, pressed and (optional) disabled pictures; claims
// and swallows a touch that begins on it; clicks on release inside. Inside a
// scroll view a drag scrolls the view and cancels the press.
class Button : public Node {
public:
    enum class TextureType { LOCAL, PLIST };
    static std::unique_ptr<Button> create(const std::string& normal, const std::string& pressed = "",
                                          const std::string& disabled = "", TextureType type = TextureType::LOCAL);
    void addClickEventListener(std::function<void(Ref*)> cb) { click_ = std::move(cb); }
    void setTouchEnabled(bool e) { touchEnabled_ = e; }
    bool isTouchEnabled() const { return touchEnabled_; }
    bool isHighlighted() const { return highlighted_; }
    // Called by an enclosing scroll view once a touch turns into a drag.
    void cancelPress() { highlighted_ = false; pressCancelled_ = true; }
    void onEnter() override;
    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) override;
    std::string getPictureName() const override { return normalFile_; }

private:
    ScrollView* enclosingScrollView() const;
    std::string normalFile_, pressedFile_, disabledFile_;
    std::unique_ptr<Sprite> normal_, pressed_;
    std::function<void(Ref*)> click_;
    bool touchEnabled_ = true;
    bool highlighted_ = false;
    bool pressCancelled_ = false;
    bool listenerAdded_ = false;
};

}  // namespace engine::ui
