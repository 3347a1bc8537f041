#pragma once
// An interface object of the document: a tag with an "id" that stands for an object of the running
// interface. It reads its identifier, label, custom class and connections, and forms the class name and
// the variable name that generated code uses for it. Subclasses give the framework class to derive from
// (systemClassName) and the type word (defaultTypeID).

#include "OndrixKit/Parsing/Elements/Object/ModuleElement.h"
#include "OndrixKit/Parsing/Encoding/AccessLevel.h"

#include <optional>
#include <string>

namespace ondrix {

class ConnectionsElement;
class StringProperty;
struct TopLevelObjectLists;

class ObjectElement : public ModuleElement {
public:
    // The variable name an outlet gives its destination; isReserved marks the "delegate" and
    // "initialFirstResponder" forms, which are prefixed with the type word.
    struct OutletName {
        std::optional<std::string> name;
        bool isReserved = false;
        friend bool operator==(const OutletName&, const OutletName&) = default;
    };

    using ModuleElement::ModuleElement;

    // typeID with its first letter lower-cased: "button" for "Button".
    virtual std::string defaultVariableID() const;
    // "custom" and typeID: "customButton".
    virtual std::string customizedVariableID() const;

    const std::shared_ptr<StringProperty>& id() const { return id_; }
    void setID(std::shared_ptr<StringProperty> id) { id_ = std::move(id); }
    // The identifier's text, "" without one.
    std::string objectID() const;
    const std::optional<std::string>& userLabel() const { return userLabel_; }
    void setUserLabel(std::optional<std::string> label) { userLabel_ = std::move(label); }
    const std::optional<std::string>& customClass() const { return customClass_; }
    // The custom class as a Swift identifier; none when absent or when nothing of it is usable.
    std::optional<std::string> customClassName() const;
    void setCustomClass(std::optional<std::string> customClass) { customClass_ = std::move(customClass); }
    // Set while a file is generated whose class is this object's custom class: the object is then made as
    // its framework class, since an instance of the class inside its own set-up would recurse.
    bool isMadeAsFrameworkClass() const { return isMadeAsFrameworkClass_; }
    void setMadeAsFrameworkClass(bool made) { isMadeAsFrameworkClass_ = made; }
    // The custom class the object is made as: none when it has none or is made as its framework class.
    std::optional<std::string> instantiatedCustomClassName() const
    {
        return isMadeAsFrameworkClass_ ? std::nullopt : customClassName();
    }
    // The protocols the object's generated class adopts besides its superclass; none by default.
    virtual std::vector<std::string> adoptedProtocols() const { return {}; }
    // The module to import for the custom class: "customModule" when the target does not provide it and it
    // is a plain identifier; none otherwise.
    std::optional<std::string> importedModule() const;
    const std::shared_ptr<ConnectionsElement>& connections() const { return connections_; }
    void setConnections(std::shared_ptr<ConnectionsElement> connections) { connections_ = std::move(connections); }
    AccessLevel accessLevel() const { return accessLevel_; }
    void setAccessLevel(AccessLevel level) { accessLevel_ = level; }

    // The generated class's name: the custom class as an identifier; else the user label as an
    // identifier followed by typeID ("MainMenuMenu"); else typeID.
    const std::string& typeName() const { return typeName_; }
    void setTypeName(std::string name) { typeName_ = std::move(name); }
    const std::string& typeID() const { return typeID_; }
    // Stores the type word and recomputes typeName.
    virtual void setTypeID(std::string typeID);
    // Stores the class and recomputes typeName.
    void setSuperClass(std::string superClass) override;

    // The framework class that the generated class derives from.
    virtual std::string systemClassName() const { return "NSObject"; }
    // The short type word of the object kind.
    virtual std::string defaultTypeID() const { return "Object"; }
    // False for the stand-in "Any" and, in an AppKit document, for a UIKit class.
    bool hasToolkitClass() const override;

    // The starting point of the object's variable name; none falls back to defaultVariableID.
    virtual std::optional<std::string> resolvedVariableName() const;
    // From the first outlet of the document whose destination is this object.
    virtual OutletName outletName() const;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

    // The custom class as written, standing for superClass; none without a custom class.
    std::vector<TypeAlias> aliases() const override;
    // Starts the variable name from resolvedVariableName, else defaultVariableID, hands the file the
    // custom class's module, then prepares as any element does.
    void prepare(FileUnitContext& context) override;
    // Puts the object, as a top-level object of an objects container, into the list of its family class;
    // nothing in the base.
    virtual void sortInto(TopLevelObjectLists&) {}
    // Files the object under its type when it defines a variable and takes part in context registration.
    void registerWith(FileUnitContext& context) override;
    // An ObjectInitializer, one ObjectConstructor and an ObjectElementEncoder of this object.
    std::shared_ptr<InitializerType> makeInitializer(const EncodingContext& context) override;
    std::vector<std::shared_ptr<ConstructorType>> makeConstructors(const EncodingContext& context) override;
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

protected:
    void didProcess() override;

private:
    std::string computedTypeName() const;

    std::shared_ptr<StringProperty> id_;
    std::optional<std::string> userLabel_;
    std::optional<std::string> customClass_;
    // The class name last made from a custom class, with the custom class it was made from: generation asks
    // for it many times per object, and a name that is not one plain word costs a regular expression.
    mutable std::optional<std::pair<std::string, std::optional<std::string>>> customClassName_;
    std::shared_ptr<ConnectionsElement> connections_;
    AccessLevel accessLevel_ = AccessLevel::private_;
    std::string typeName_;
    std::string typeID_;
    bool isMadeAsFrameworkClass_ = false;
};

}  // namespace ondrix
