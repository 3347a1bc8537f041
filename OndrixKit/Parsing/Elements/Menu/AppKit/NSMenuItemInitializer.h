#pragma once
// The expression that creates an AppKit menu item: "NSMenuItem.separator()",
// "NSMenuItem(title: …, action: …, keyEquivalent: …)" or "NSMenuItem()". The action is the item's first
// action, written as a #selector of the standard menu actions or as a Selector of its text.

#include "OndrixKit/Parsing/Elements/Object/ObjectInitializer.h"

#include <optional>
#include <string_view>

namespace ondrix {

class BoolProperty;
class MenuItemElement;
class Property;
class StringProperty;
class StringTextProperty;

class NSMenuItemInitializer : public EncodingInitializer {
public:
    NSMenuItemInitializer(std::shared_ptr<MenuItemElement> element, const EncodingContext& context,
                          std::shared_ptr<Property> keyEquivalent, std::shared_ptr<BoolProperty> isSeparatorItem,
                          std::shared_ptr<StringProperty> title, std::shared_ptr<StringTextProperty> stringTitle);

    // The action expression once worked out; the table is consulted at most once per initializer.
    const std::optional<SourceCode>& generatedActionSourceCode() const { return generatedActionSourceCode_; }
    void setGeneratedActionSourceCode(std::optional<SourceCode> code) { generatedActionSourceCode_ = std::move(code); }

    // "#selector(Class.method(_:))" for a standard menu action; "Selector(\"…\")" otherwise, and for
    // a selector outside the table an unexpectedValue error on the item, recorded once however often
    // the item is generated.
    virtual SourceCode actionCode(const std::string& selector) const;

    SourceIdentityPtr id() const override;

private:
    SourceCode action() const;

    // The key's string literal; a refused key (no isEncodableProperty) is written as "".
    std::shared_ptr<Property> keyEquivalent_;
    std::shared_ptr<BoolProperty> isSeparatorItem_;
    std::shared_ptr<StringProperty> title_;
    std::shared_ptr<StringTextProperty> stringTitle_;
    mutable std::optional<SourceCode> generatedActionSourceCode_;
};

// The class and method of a standard menu action's #selector; none for other selectors. The class is
// empty for undo: and redo:, which are standard and stay string selectors.
struct StandardMenuAction {
    std::string_view className;
    std::string method;
};
std::optional<StandardMenuAction> standardMenuAction(std::string_view selector);

}  // namespace ondrix
