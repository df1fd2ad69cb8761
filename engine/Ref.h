#pragma once

namespace engine {

// Common base of everything a callback can name as its sender.
class Ref {
public:
    virtual ~Ref() = default;
};

}  // namespace engine
