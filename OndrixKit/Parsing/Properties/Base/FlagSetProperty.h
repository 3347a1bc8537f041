#pragma once
// A keyed child whose attributes are flags ("YES" in any letter case sets one), written as a Swift
// option set. The kinds differ only in their members and in how the set is written, so each is a
// table of members over this one base.

#include "OndrixKit/Parsing/Properties/Base/ElementProperty.h"

#include <string_view>
#include <vector>

namespace ondrix {

class FlagSetProperty : public KeyedElementProperty {
public:
    enum class Style {
        // ".all" when every member is set, a single member alone, otherwise "[.a, .b]" ("[]" for none).
        allSingleOrList,
        // Always "[.a, .b]".
        list,
        // The first member set in writing order alone, otherwise "[]".
        firstOrEmptyList,
    };
    struct Members {
        // The attribute names, which are the accepted keys, in field order.
        std::vector<std::string_view> names;
        // The members in the order the value lists them.
        std::vector<std::string_view> writingOrder;
        Style style;
        // An empty set then produces no statement.
        bool isSilentWhenEmpty;
        // The Swift case of each name, in field order, where it differs from the name; empty when none does.
        std::vector<std::string_view> caseNames = {};
    };

    // Whether the member of that name is set.
    bool contains(std::string_view member) const;
    void setContains(std::string_view member, bool isSet);
    // Whether no member is set.
    bool isEmpty() const;

    std::vector<AttributeType> acceptedKeys() const override;
    SourceCode value(const EncodingContext& context) override;

protected:
    FlagSetProperty(const Element& element, NodeRef node, const std::string& key, std::optional<std::string> name,
                    const Members& members);

    void didValidate() override;

private:
    std::size_t indexOf(std::string_view member) const;
    std::string_view caseNameOf(std::string_view member) const;

    const Members& members_;
    std::vector<bool> flags_;
};

// The data-detector types of UIKit text and web views.
class DataDetectorTypeProperty : public FlagSetProperty {
public:
    DataDetectorTypeProperty(const Element& element, NodeRef node, const std::string& key,
                             std::optional<std::string> name = std::nullopt);
};

// The key-equivalent modifier mask of AppKit menu items and button cells.
class KeyEquivalentModifierMaskProperty : public FlagSetProperty {
public:
    KeyEquivalentModifierMaskProperty(const Element& element, NodeRef node, const std::string& key,
                                      std::optional<std::string> name = std::nullopt);
};

// The edges of a screen-edge pan gesture recognizer.
class RectEdgeProperty : public FlagSetProperty {
public:
    RectEdgeProperty(const Element& element, NodeRef node, const std::string& key,
                     std::optional<std::string> name = std::nullopt);
};

// The edges for extended layout of UIKit view controllers; top wins over bottom.
class ExtendedEdgeProperty : public FlagSetProperty {
public:
    ExtendedEdgeProperty(const Element& element, NodeRef node, const std::string& key,
                         std::optional<std::string> name = std::nullopt);
};

}  // namespace ondrix
