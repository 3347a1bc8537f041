#pragma once
// Keyed inset tags with four numeric sides: "edgeInsets" (top, left, bottom, right) renders as
// UIEdgeInsets or NSEdgeInsets, "directionalEdgeInsets" (top, leading, bottom, trailing) as
// NSDirectionalEdgeInsets. A missing side is recorded and leaves every side empty.

#include "OndrixKit/Parsing/Properties/Complex/NumberStructureProperty.h"

namespace ondrix {

class EdgeInsetsProperty : public NumberStructureProperty {
public:
    enum class Key { top, left, bottom, right };

    EdgeInsetsProperty(const Element& element, NodeRef node, const std::string& key,
                       std::optional<std::string> name = std::nullopt);

    const std::string& top() const { return field("top"); }
    const std::string& left() const { return field("left"); }
    const std::string& bottom() const { return field("bottom"); }
    const std::string& right() const { return field("right"); }

protected:
    // "NSEdgeInsets" on AppKit documents, "UIEdgeInsets" otherwise.
    std::string structureName() const override;
};

class DirectionalEdgeInsetsProperty : public NumberStructureProperty {
public:
    enum class Key { top, leading, bottom, trailing };

    DirectionalEdgeInsetsProperty(const Element& element, NodeRef node, const std::string& key,
                                  std::optional<std::string> name = std::nullopt);

    const std::string& top() const { return field("top"); }
    const std::string& leading() const { return field("leading"); }
    const std::string& bottom() const { return field("bottom"); }
    const std::string& trailing() const { return field("trailing"); }
};

}  // namespace ondrix
