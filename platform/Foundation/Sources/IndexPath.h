#pragma once
// A path of indexes into nested lists; collection and table views use a section and an item.

#include <cstdint>
#include <vector>

class IndexPath {
public:
    IndexPath() = default;
    explicit IndexPath(std::vector<std::int64_t> indexes) : indexes_(std::move(indexes)) {}
    IndexPath(std::int64_t item, std::int64_t section) : indexes_{section, item} {}

    const std::vector<std::int64_t>& indexes() const { return indexes_; }
    std::int64_t section() const { return indexes_.at(0); }
    std::int64_t item() const { return indexes_.at(1); }

    friend bool operator==(const IndexPath&, const IndexPath&) = default;

private:
    std::vector<std::int64_t> indexes_;
};
