// What a node that can mirror its picture offers to FlipX and FlipY (sprites implement it).
#pragma once

namespace engine {

class Flippable {
public:
    virtual ~Flippable() = default;
    virtual void setFlipX(bool flip) = 0;
    virtual void setFlipY(bool flip) = 0;
};

}  // namespace engine
