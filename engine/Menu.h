#pragma once
// Menus of image items. A menu claims and swallows a touch that begins on one
// of its enabled items and activates the item on release inside it. A hidden
// menu, or one with a hidden or scale-0 ancestor, is not touchable.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {

using MenuCallback = std::function<void(Ref* sender)>;

class MenuItem : public Node {
public:
    void setCallback(MenuCallback cb) { callback_ = std::move(cb); }
    void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }

protected:
    MenuCallback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

// Normal and selected pictures; anchor (0.5, 0.5); content size = normal picture.
class MenuItemImage : public MenuItem {
public:
    static std::unique_ptr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                                 MenuCallback cb);
    void selected() override;
    void unselected() override;
    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) override;
    std::string getPictureName() const override;

private:
    std::string normalFile_, selectedFile_;
    std::unique_ptr<Sprite> normal_, selectedImage_;
};

class Menu : public Node {
public:
    // Position (0, 0), anchor (0, 0), full visible size; items keep their own positions.
    static std::unique_ptr<Menu> create();
    static std::unique_ptr<Menu> createWithItem(std::unique_ptr<MenuItem> item);
    static std::unique_ptr<Menu> createWithItems(std::vector<std::unique_ptr<MenuItem>> items);
    MenuItem* addItem(std::unique_ptr<MenuItem> item);
    void onEnter() override;

private:
    MenuItem* itemForTouch(Vec2 worldPoint) const;
    MenuItem* selected_ = nullptr;
    bool listenerAdded_ = false;
};

// True when the node and all its ancestors are visible and not at scale 0.
bool isTouchableInTree(const Node* node);

}  // namespace engine
