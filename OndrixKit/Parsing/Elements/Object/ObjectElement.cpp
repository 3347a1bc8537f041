/*
 * Derives the class name, variable name and module import of an interface object from its
 * identifier, label, custom class and outlets. Reading attributes only stores their values;
 * didProcess then sets the type word, superclass and traits, and the type name is recomputed
 * whenever one of the first two is set. In prepare the variable name is chosen and the module
 * handed to the file. The make methods wrap the object for the later encoding steps, and
 * subclasses may replace them.
 */
#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"

#include "OndrixKit/Parsing/Elements/Base/ElementMaker.h"
#include "OndrixKit/Parsing/Elements/Base/SwiftNames.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElementEncoder.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectInitializer.h"
#include "OndrixKit/Parsing/Encoding/Constructors/ObjectConstructor.h"
#include "OndrixKit/Parsing/Encoding/Context/FileUnitContext.h"
#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

#include "vynFoundationExtensions/StringExtensions.h"

#include <cctype>

namespace ondrix {

std::string ObjectElement::defaultVariableID() const
{
    return qo::lowercasingFirstLetter(typeID_);
}

std::string ObjectElement::customizedVariableID() const
{
    return "custom" + typeID_;
}

std::string ObjectElement::objectID() const
{
    return id_ ? id_->value() : std::string();
}

void ObjectElement::setTypeID(std::string typeID)
{
    typeID_ = std::move(typeID);
    typeName_ = computedTypeName();
}

void ObjectElement::setSuperClass(std::string superClass)
{
    ModuleElement::setSuperClass(std::move(superClass));
    typeName_ = computedTypeName();
}

std::optional<std::string> ObjectElement::customClassName() const
{
    if (!customClass_)
        return std::nullopt;
    // The cached result counts only while the custom class text is the one it was made from, so a
    // changed custom class needs no explicit reset. Rejected names are cached too, as an empty
    // optional.
    if (customClassName_ && customClassName_->first == *customClass_)
        return customClassName_->second;
    auto name = Class::fromTitle(*customClass_).name;
    // A keyword cannot name a class; "NSCustomView" is the document's placeholder for a plain view.
    if (name.empty() || isSwiftKeyword(name) || name == "NSCustomView")
        name.clear();
    auto made = name.empty() ? std::nullopt : std::optional<std::string>(std::move(name));
    customClassName_.emplace(*customClass_, made);
    return made;
}

namespace {

// "AVPlayerViewController" without its prefix: "PlayerViewController".
std::string withoutClassPrefix(const std::string& name)
{
    // Starts at 1 so that at least one letter is cut, and stops at the first capital followed by a
    // small letter: "UIMenu" passes over "I" and gives "Menu". "Button" has no such place and
    // becomes "GeneratedButton". The bound i + 1 < size also holds for an empty name.
    for (std::size_t i = 1; i + 1 < name.size(); ++i) {
        if (std::isupper(static_cast<unsigned char>(name[i])) && std::islower(static_cast<unsigned char>(name[i + 1])))
            return name.substr(i);
    }
    return "Generated" + name;
}

}  // namespace

bool ObjectElement::hasToolkitClass() const
{
    const auto& name = superClass();
    if (name == "Any")
        return false;
    return !(context()->runtime() == TargetRuntime::macOS && name.starts_with("UI"));
}

// A custom class wins over the user label. A custom class "UIMenu" on an object whose superclass
// is "UIMenu" ends as "Menu".
std::string ObjectElement::computedTypeName() const
{
    std::string name = typeID_;
    if (auto custom = customClassName())
        name = *custom;
    else if (userLabel_)
        name = Class::fromTitle(*userLabel_).name + typeID_;
    // A class named as its superclass would inherit from itself.
    if (name == superClass())
        return withoutClassPrefix(name);
    return name;
}

ObjectElement::OutletName ObjectElement::outletName() const
{
    // The outlet is looked up by this object's identifier, so the id attribute must have been read
    // before.
    const auto property = DocumentContext::of(*this).destinationProperty(objectID());
    if (!property)
        return {};
    auto name = Class::fromTitle(*property).name;
    // An outlet name of punctuation only names nothing; the object keeps the name it has without it.
    if (name.empty())
        return {};
    // Prefixing keeps these two names apart from the members they would otherwise be mistaken for:
    // on an object with type word "Button", "delegate" becomes "buttonDelegate".
    if (name == "initialFirstResponder" || name == "delegate")
        return {defaultVariableID() + qo::uppercasingFirstLetter(name), true};
    return {std::move(name), false};
}

// Tries a plain outlet name first, then the custom class, then the user label, and last a reserved
// outlet name. With type word "Button" and custom class "FancyButton" but no outlet, the result is
// "buttonFancyButton".
std::optional<std::string> ObjectElement::resolvedVariableName() const
{
    auto outlet = outletName();
    if (outlet.name && !outlet.isReserved)
        return outlet.name;
    if (auto custom = customClassName())
        return defaultVariableID() + *custom;
    if (userLabel_)
        return defaultVariableID() + qo::uppercasingFirstLetter(Class::fromTitle(*userLabel_).name);
    // Reached only without a custom class and label: this is the prefixed reserved name, or none
    // when no usable outlet exists.
    return outlet.name;
}

std::shared_ptr<Property> ObjectElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    const auto& name = attribute.attributeName();
    if (name == "id") {
        id_ = std::make_shared<StringProperty>(*this, value, attribute);
        clearTrait(*id_, PropertyTraits::isEncodableProperty);
        return id_;
    }
    if (name != "userLabel" && name != "customClass")
        return ModuleElement::propertyForAttribute(attribute, value);
    // The raw text goes into the field for name building, while the property is returned to the
    // caller. The type name does not change here; it takes in the new text when the type word or
    // superclass is next set, as didProcess does.
    auto property = std::make_shared<AttributeProperty>(*this, value, attribute);
    clearTrait(*property, PropertyTraits::isEncodableProperty);
    (name == "userLabel" ? userLabel_ : customClass_) = value;
    return property;
}

std::shared_ptr<Element> ObjectElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() != "connections")
        return ModuleElement::elementForNode(node);
    return makeConnections(node, *this);
}

std::vector<TypeAlias> ObjectElement::aliases() const
{
    auto custom = customClassName();
    if (!custom)
        return {};
    return {TypeAlias{*custom, superClass()}};
}

std::optional<std::string> ObjectElement::importedModule() const
{
    if (!customModule() || !customClassName())
        return std::nullopt;
    // A class provided by the target itself needs no import.
    if (customModuleProvider() && customModuleProvider()->value() == "target")
        return std::nullopt;
    const auto& name = customModule()->value();
    // The name must come through the identifier conversion unchanged. A converted name could
    // denote a different module, so such a module is left out instead of being imported under an
    // altered name.
    if (name.empty() || Class::fromTitle(name).name != name || isSwiftKeyword(name))
        return std::nullopt;
    return name;
}

void ObjectElement::prepare(FileUnitContext& context)
{
    setDefaultVariableName(resolvedVariableName().value_or(defaultVariableID()));
    if (auto module = importedModule())
        context.addModule(*module);
    ModuleElement::prepare(context);
}

void ObjectElement::registerWith(FileUnitContext& context)
{
    // Both traits are required. didProcess inserts them, so an object is registered unless one of
    // them is removed afterwards.
    if (traits().contains(ElementTraits::definesVariable | ElementTraits::performContextRegistration))
        context.registerElement(std::static_pointer_cast<ObjectElement>(shared_from_this()));
}

std::shared_ptr<InitializerType> ObjectElement::makeInitializer(const EncodingContext& context)
{
    return std::make_shared<ObjectInitializer>(std::static_pointer_cast<ObjectElement>(shared_from_this()), context);
}

std::vector<std::shared_ptr<ConstructorType>> ObjectElement::makeConstructors(const EncodingContext& context)
{
    return {std::make_shared<ObjectConstructor>(shared_from_this(), context)};
}

std::shared_ptr<ElementEncoderType> ObjectElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<ObjectElementEncoder>(std::static_pointer_cast<ObjectElement>(shared_from_this()), context);
}

void ObjectElement::didProcess()
{
    ModuleElement::didProcess();
    // Works on a copy of the current traits and writes it back, so those set by the base class
    // stay.
    auto traits = this->traits();
    traits.insert(ElementTraits::definesVariable | ElementTraits::hasFailableCodingInitializer |
                  ElementTraits::performContextRegistration);
    setTraits(traits);
    // Assigned directly, so an overridden setTypeID does not run here. The word and the class come
    // from virtual methods, so a subclass's own values are used; without overrides the object ends
    // with "Object" and "NSObject".
    typeID_ = defaultTypeID();
    setSuperClass(systemClassName());
    typeName_ = computedTypeName();
}

}  // namespace ondrix
