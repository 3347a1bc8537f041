#pragma once
// The animations of one animation group and what runs when it ends; the Boolean tells whether it finished.

#include <functional>
#include <vector>

namespace qo {

class AnimationDescription {
public:
    std::vector<std::function<void()>> animations;
    std::vector<std::function<void(bool)>> completions;
};

}  // namespace qo
