#pragma once
// A keyed layout-guide tag of a view: it remembers the guide's identifier, which constraints name as
// their items, and writes no code of its own.

#include "OndrixKit/Parsing/Properties/Base/ElementProperty.h"

#include <array>
#include <string>
#include <string_view>

namespace ondrix {

class LayoutGuideProperty : public KeyedElementProperty {
public:
    // The attributes a guide tag has besides "key".
    enum class Key { id };
    static constexpr std::array<Key, 1> allKeys{Key::id};

    using KeyedElementProperty::KeyedElementProperty;

    // The guide's identifier, "" until read.
    const std::string& id() const { return id_; }
    void setID(std::string id) { id_ = std::move(id); }

    std::vector<AttributeType> acceptedKeys() const override;

protected:
    void didValidate() override;

private:
    std::string id_;
};

std::string_view rawValue(LayoutGuideProperty::Key key);

// A "viewLayoutGuide" with the key "safeArea".
class SafeAreaLayoutGuideProperty : public LayoutGuideProperty {
public:
    using LayoutGuideProperty::LayoutGuideProperty;
};

// A "viewLayoutGuide" with the key "layoutMargins".
class MarginsLayoutGuideProperty : public LayoutGuideProperty {
public:
    using LayoutGuideProperty::LayoutGuideProperty;
};

// A "keyboardLayoutGuide" with the key "keyboard"; its constraints need iOS 15.
class KeyboardLayoutGuideProperty : public LayoutGuideProperty {
public:
    using LayoutGuideProperty::LayoutGuideProperty;
};

// A "viewLayoutGuide" with the key "contentLayoutGuide" of a UIKit scroll view.
class ContentLayoutGuideProperty : public LayoutGuideProperty {
public:
    using LayoutGuideProperty::LayoutGuideProperty;
};

// A "viewLayoutGuide" with the key "frameLayoutGuide" of a UIKit scroll view.
class FrameLayoutGuideProperty : public LayoutGuideProperty {
public:
    using LayoutGuideProperty::LayoutGuideProperty;
};

// A guide of the given class made from the node, its key and no name.
template <class Guide>
    requires std::is_base_of_v<LayoutGuideProperty, Guide>
std::shared_ptr<Guide> makeLayoutGuideProperty(const Element& element, Property::NodeRef node, const std::string& key)
{
    return makeProperty<Guide>(element, std::move(node), key);
}

}  // namespace ondrix
