#include "engine/Sprite.h"

#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace engine {

std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
    auto sprite = std::make_unique<Sprite>();
    if (!sprite->initWithFile(file)) return nullptr;
    return sprite;
}

std::unique_ptr<Sprite> Sprite::create() {
    auto sprite = std::make_unique<Sprite>();
    sprite->setAnchorPoint({0.5f, 0.5f});
    if (!sprite->init()) return nullptr;
    return sprite;
}

bool Sprite::initWithFile(const std::string& file) {
    setAnchorPoint({0.5f, 0.5f});
    // A missing picture still makes a sprite: empty texture, size 0 (the
    // cache has already warned once about the file).
    setTexture(file);
    return true;
}

void Sprite::setTexture(const std::string& file) {
    file_ = file;
    texture_ = TextureCache::getInstance()->fetch(file);
    setContentSize(texture_->getContentSize());
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) {
    // An empty texture draws nothing; the renderer asks, as asking may wait
    // for the pixels.
    if (!texture_) return;
    renderer.drawTexture(*texture_, world, getColor(), opacity);
}

}  // namespace engine
