#pragma once
// Properties read from a child tag: the tag's attributes hold the value. Each kind says which attributes
// it understands; the rest are recorded once.
//
// Element properties are made in two phases by makeProperty(): the constructor sets members only;
// initialize() then validates the attributes through the subclass's processAttribute() and acceptedKeys()
// and runs didValidate(), where kinds read the attributes they need.

#include "OndrixKit/Parsing/Properties/Base/Property.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ondrix {

class Element;

class ElementProperty : public EncodableProperty {
public:
    using EncodableProperty::EncodableProperty;

    // Attribute names taken even though processAttribute() refuses them; the kind reads them itself.
    virtual std::vector<AttributeType> acceptedKeys() const { return {}; }
    // True when the kind takes the attribute, usually storing its text.
    virtual bool processAttribute(const AttributeType& attribute, const std::string& value);

    // Offers every attribute of the node and records one unknownAttributes error for those neither taken
    // nor accepted.
    void validateAttributes(const qo::TagNode& node);

    // The second phase; makeProperty() calls it once.
    void initialize();

protected:
    // Runs after the attribute validation; overrides call their base first.
    virtual void didValidate() {}

    // Stores the value in the field listed under the attribute's name; false when none is listed.
    static bool storeAttribute(const AttributeType& attribute, const std::string& value,
                               std::initializer_list<std::pair<std::string_view, std::string*>> fields);

    // The node's attributes in document order, as unableToInitializeElement records them.
    std::vector<std::pair<std::string, std::string>> attributeList() const;
};

// A child tag with a "key" attribute that names the Swift property it sets. Every keyed kind has the
// constructor (element, node, key, name); the statement assigns `name`, or the key when none is given.
class KeyedElementProperty : public ElementProperty {
public:
    KeyedElementProperty(const Element& element, NodeRef node, const std::string& key,
                         std::optional<std::string> name = std::nullopt);

    bool processAttribute(const AttributeType& attribute, const std::string& value) override;
};

// A child-tag property kept for lookup; it never produces code.
class NonEncodableElementProperty : public ElementProperty {
public:
    using ElementProperty::ElementProperty;

protected:
    void didValidate() override;
};

// Constructs an element property and runs its second phase.
template <class T, class... Arguments>
    requires std::is_base_of_v<ElementProperty, T>
std::shared_ptr<T> makeProperty(Arguments&&... arguments)
{
    auto property = std::make_shared<T>(std::forward<Arguments>(arguments)...);
    static_cast<ElementProperty&>(*property).initialize();
    return property;
}

}  // namespace ondrix
