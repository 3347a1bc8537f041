#pragma once
// The "outlet" and "outletCollection" children of a connections tag: which object a property of the
// connection's owner refers to. They never produce code; naming and lookups read them.

#include "OndrixKit/Parsing/Properties/Base/ElementProperty.h"

#include <array>
#include <string_view>

namespace ondrix {

class ConnectionsElement;

class OutletProperty : public NonEncodableElementProperty {
public:
    using NonEncodableElementProperty::NonEncodableElementProperty;

    const std::string& property() const { return property_; }
    void setProperty(std::string property) { property_ = std::move(property); }
    const std::string& id() const { return id_; }
    void setID(std::string id) { id_ = std::move(id); }
    const std::string& destination() const { return destination_; }
    void setDestination(std::string destination) { destination_ = std::move(destination); }
    std::shared_ptr<ConnectionsElement> parent() const { return parent_.lock(); }
    void setParent(const std::shared_ptr<ConnectionsElement>& parent) { parent_ = parent; }

    bool processAttribute(const AttributeType& attribute, const std::string& value) override;

private:
    std::string property_;
    std::string id_;
    std::string destination_;
    std::weak_ptr<ConnectionsElement> parent_;
};

// One member of an array property: several children with the same `property` make one collection.
class OutletCollectionProperty : public NonEncodableElementProperty {
public:
    // The accepted attributes; the raw value is the attribute's name.
    enum class Key { property, id, destination, collectionClass, appends };
    static constexpr std::array<Key, 5> allKeys{Key::property, Key::id, Key::destination, Key::collectionClass,
                                                Key::appends};
    static std::string_view rawValue(Key key);

    // Names of well-known collections.
    struct PropertyID {
        static constexpr std::string_view gestureRecognizers = "gestureRecognizers";
    };

    using NonEncodableElementProperty::NonEncodableElementProperty;

    const std::string& property() const { return property_; }
    const std::string& id() const { return id_; }
    const std::string& destination() const { return destination_; }
    const std::optional<std::string>& collectionClass() const { return collectionClass_; }
    const std::optional<std::string>& appends() const { return appends_; }

    std::vector<AttributeType> acceptedKeys() const override;

protected:
    void didValidate() override;

private:
    std::string property_;
    std::string id_;
    std::string destination_;
    std::optional<std::string> collectionClass_;
    std::optional<std::string> appends_;
};

}  // namespace ondrix
