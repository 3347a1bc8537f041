#pragma once
// The root of the property family: a typed value read from an attribute or a keyed child tag, with the
// traits that decide whether it is emitted, its assignment form and the problems found on it.

#include "OndrixKit/Parsing/Elements/Base/AttributeType.h"
#include "OndrixKit/Parsing/Elements/Base/ErrorLists.h"
#include "OndrixKit/Parsing/Encoding/Availability.h"
#include "OndrixKit/Parsing/Encoding/SourceCode.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyInfo.h"

#include "vynFoundationTypes/TagNode.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ondrix {

class ElementContext;
class EncodingContext;

class Property : public PropertyInfo {
public:
    using NodeRef = std::shared_ptr<qo::TagNode>;
    using ContextRef = std::shared_ptr<ElementContext>;

    // How the value is assigned: "name = value" or "name(value)".
    class Expression {
    public:
        enum class Kind { property, method };

        static Expression property(std::string name) { return Expression(Kind::property, std::move(name)); }
        static Expression method(std::string name) { return Expression(Kind::method, std::move(name)); }

        Kind kind() const { return kind_; }
        const std::string& name() const { return name_; }
        friend bool operator==(const Expression&, const Expression&) = default;

    private:
        Expression(Kind kind, std::string name) : name_(std::move(name)), kind_(kind) {}
        // The kind after the name, so that the owner's next small member fits beside it.
        std::string name_;
        Kind kind_;
    };

    // Traits 0x21, no errors, no attribute, expression property("").
    Property(NodeRef node, ContextRef context);
    ~Property() override;
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;

    PropertyTraits traits() const override { return traits_; }
    void setTraits(PropertyTraits traits) { traits_ = traits; }
    const std::vector<OndrixError>& processingErrors() const override { return errors_.processing(); }
    const std::vector<OndrixError>& encodingErrors() const override { return errors_.encoding(); }
    void clearEncodingErrors() { errors_.clearEncoding(); }

    const ContextRef& context() const { return context_; }
    const NodeRef& node() const { return node_; }
    // The attribute the value was read from, or none.
    const AttributeType* attribute() const { return hasAttribute_ ? &attributeName_ : nullptr; }
    // None keeps the name that was given last, so that an attribute property still knows its XML name.
    void setAttribute(std::optional<AttributeType> attribute)
    {
        hasAttribute_ = attribute.has_value();
        if (attribute)
            attributeName_ = std::move(*attribute);
    }
    const AvailabilityPtr& availability() const { return availability_; }
    void setAvailability(AvailabilityPtr availability) { availability_ = std::move(availability); }
    const Expression& expression() const { return expression_; }
    void setExpression(Expression expression) { expression_ = std::move(expression); }

    std::optional<std::string> attributeID() const override;
    std::string nodeID() const override;

    void addProcessingError(OndrixError::Kind kind, std::string file, int line);
    void addEncodingError(OndrixError::Kind kind, std::string file, int line);

    // The Swift expression of the value; the base gives the empty fragment.
    virtual SourceCode value(const EncodingContext& context);
    // statementValue of value(context).
    virtual SourceCode statement(const EncodingContext& context);
    // The one statement(context).
    virtual std::vector<SourceCode> statements(const EncodingContext& context);

    // One unit per statement; availability is read after the statements are made, so value code may set it.
    virtual std::vector<CodeUnitPtr> codeUnits(const EncodingContext& context);

    // "name = value" with the name as a propertyName token, or "name(value)" with a methodName token.
    SourceCode statementValue(const SourceCode& value) const;
    // One line of this property, marked (left out of its method) when an error but that of unread attributes
    // stands against it at this moment; inside an availability check when one is given.
    CodeUnitPtr codeUnitFor(SourceCode statement, const AvailabilityPtr& availability) const;
    std::vector<CodeUnitPtr> codeUnitsFor(std::vector<SourceCode> statements) const;

protected:
    // The attribute name last given, kept when the attribute is set to none.
    const std::string& lastAttributeName() const { return attributeName_.attributeName(); }

private:
    OndrixError makeError(OndrixError::Kind kind, std::string file, int line) const;

    PropertyTraits traits_;
    ErrorLists errors_;
    const ContextRef context_;
    const NodeRef node_;
    // Held once for the property and, in AttributeProperty, for its XML name.
    AttributeType attributeName_{std::string()};
    AvailabilityPtr availability_;
    // Not unique in address, so that the flag below takes the room after the expression's kind.
    [[no_unique_address]] Expression expression_;
    bool hasAttribute_ = false;
};

// The common base of attribute and element properties.
class EncodableProperty : public Property {
public:
    using Property::Property;
};

}  // namespace ondrix
