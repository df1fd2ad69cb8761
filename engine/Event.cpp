/*
 * Converts a touch's view pixels through the director's current view.
 */
#include "engine/Event.h"

#include "engine/Director.h"

namespace engine {

Vec2 Touch::getLocation() const {
    return Director::getInstance()->convertToGL(view_);
}

}  // namespace engine
