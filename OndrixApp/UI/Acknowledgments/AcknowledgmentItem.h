#pragma once
// One acknowledged component: its name and its full licence text.
#include <string>

namespace ondrix {

struct AcknowledgmentItem {
    std::string id;
    std::string license;

    bool operator==(const AcknowledgmentItem&) const = default;
};

}  // namespace ondrix
