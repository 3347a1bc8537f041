#pragma once
// The colour tables of the built-in themes: rows of elements that share a light and a dark colour.

#include "vynUI/DynamicColor.h"

#include <memory>
#include <optional>
#include <vector>

namespace qo {

using ColorMaker = std::shared_ptr<NSColor> (*)();

template <class Element>
struct ColorRow {
    std::vector<Element> elements;
    ColorMaker light;
    // None for a single colour used in both appearances.
    ColorMaker dark = nullptr;
};

template <class Element>
using ColorTable = std::vector<ColorRow<Element>>;

// A new colour value of the element's row; none when no row holds the element.
template <class Element>
std::optional<DynamicColor> lookUpColor(const ColorTable<Element>& table, Element element) {
    for (const auto& row : table) {
        for (Element candidate : row.elements) {
            if (candidate != element) continue;
            if (!row.dark) return DynamicColor(row.light());
            return DynamicColor(row.light(), row.dark());
        }
    }
    return std::nullopt;
}

}  // namespace qo
