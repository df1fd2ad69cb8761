#pragma once
#include <memory>
#include <string>

#include "engine/Node.h"

namespace engine {

class Texture;

// A picture by file name. Anchor (0.5, 0.5); content size = picture size in
// design units (one texture pixel is one unit).
class Sprite : public Node {
public:
    static std::unique_ptr<Sprite> create(const std::string& file);
    static std::unique_ptr<Sprite> create();  // no picture, size 0
    bool initWithFile(const std::string& file);

    // Replaces texture and rectangle; position, anchor and scale stay.
    void setTexture(const std::string& file);
    const std::string& getTextureFile() const { return file_; }
    const std::shared_ptr<Texture>& getTexture() const { return texture_; }

    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) override;
    std::string getPictureName() const override { return file_; }

private:
    std::string file_;
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine
