/*
 * Builds image menu items and turns a touch on a menu into an item's callback. The work happens in
 * the touch listener that onEnter installs: the began handler picks an item through itemForTouch
 * and stores it in the menu's selected_, moves switch that item's highlight on and off, and the
 * end of the touch clears the pointer and may activate the item. Drawing and getPictureName choose
 * between the two pictures by the item's own selected_ flag.
 */
#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {

bool isTouchableInTree(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible() || n->getScaleX() == 0 || n->getScaleY() == 0) return false;
    // The loop body never runs for a null node, so null has to be turned into false here.
    return node != nullptr;
}

// --- MenuItem -----------------------------------------------------------------

void MenuItem::activate() {
    // An empty callback is allowed and does nothing; calling an empty std::function would throw.
    if (enabled_ && callback_) callback_(this);
}

// --- MenuItemImage ------------------------------------------------------------

std::unique_ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                                     MenuCallback cb) {
    std::unique_ptr<MenuItemImage> item(new MenuItemImage());
    item->normalFile_ = normal;
    item->selectedFile_ = selected;
    item->normal_ = Sprite::create(normal);
    // With no selected file, selectedImage_ stays null and the item goes on showing its normal
    // picture while selected.
    if (!selected.empty()) item->selectedImage_ = Sprite::create(selected);
    item->callback_ = std::move(cb);
    item->setAnchorPoint({0.5f, 0.5f});
    // This size is also the touch area, because itemForTouch tests the bounding box made from it.
    // It does not change when the selected picture is shown.
    if (item->normal_) item->setContentSize(item->normal_->getContentSize());
    return item;
}

void MenuItemImage::selected() {
    MenuItem::selected();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
}

void MenuItemImage::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) {
    // The sprites are not children of the item: they only supply a texture, which is drawn with
    // the item's own transform, colour and opacity.
    Sprite* shown = (selected_ && selectedImage_) ? selectedImage_.get() : normal_.get();
    if (!shown || !shown->getTexture()) return;
    renderer.drawTexture(*shown->getTexture(), world, getColor(), opacity);
}

std::string MenuItemImage::getPictureName() const {
    return (selected_ && selectedImage_) ? selectedFile_ : normalFile_;
}

// --- Menu ---------------------------------------------------------------------

std::unique_ptr<Menu> Menu::create() {
    std::unique_ptr<Menu> menu(new Menu());
    menu->setPosition(0, 0);
    menu->setAnchorPoint({0, 0});
    menu->setContentSize(Director::getInstance()->getVisibleSize());
    return menu;
}

std::unique_ptr<Menu> Menu::createWithItem(std::unique_ptr<MenuItem> item) {
    auto menu = create();
    menu->addItem(std::move(item));
    return menu;
}

std::unique_ptr<Menu> Menu::createWithItems(std::vector<std::unique_ptr<MenuItem>> items) {
    auto menu = create();
    for (auto& item : items) menu->addItem(std::move(item));
    return menu;
}

MenuItem* Menu::addItem(std::unique_ptr<MenuItem> item) {
    // addChild returns the very pointer it was given, so the downcast holds; a null item gives
    // null.
    return static_cast<MenuItem*>(addChild(std::move(item)));
}

MenuItem* Menu::itemForTouch(Vec2 worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    const std::vector<Node*> order = sortedChildren();
    // Goes backwards through the drawing order, so where items overlap the one drawn on top gets
    // the touch.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isEnabled() || !item->isVisible()) continue;
        if (item->getScaleX() == 0 || item->getScaleY() == 0) continue;
        if (item->getBoundingBox().containsPoint(local)) return item;
    }
    return nullptr;
}

void Menu::onEnter() {
    Node::onEnter();
    // A second onEnter must not add a second listener, or one touch would be handled twice.
    if (listenerAdded_) return;
    listenerAdded_ = true;

    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        if (!isTouchableInTree(this)) return false;
        MenuItem* item = itemForTouch(touch->getLocation());
        if (!item) return false;
        selected_ = item;
        item->selected();
        return true;
    };
    // Only the item the touch began on can be activated; it shows as selected
    // while the finger is over it.
    listener->onTouchMoved = [this](Touch* touch, Event*) {
        if (!selected_) return;
        // An item that is disabled, hidden or covered by another item during the touch counts as
        // not under the finger.
        const bool over = itemForTouch(touch->getLocation()) == selected_;
        if (over && !selected_->isSelected()) selected_->selected();
        if (!over && selected_->isSelected()) selected_->unselected();
    };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        MenuItem* item = selected_;
        // Cleared before the callback can run, so code called from activate finds no touch pending
        // in this menu.
        selected_ = nullptr;
        if (!item) return;
        const bool over = itemForTouch(touch->getLocation()) == item;
        item->unselected();
        // Comes last because the callback is arbitrary code; nothing here uses the item or the
        // menu after it.
        if (over) item->activate();
    };
    listener->onTouchCancelled = [this](Touch*, Event*) {
        if (selected_) selected_->unselected();
        selected_ = nullptr;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

}  // namespace engine
