/*
 * Carries a value from its node to finished code units and collects the errors met on the way.
 * codeUnits() calls statements(), which calls statement(), which wraps value() in an assignment or
 * a call; subclasses can override any of these steps. codeUnitsFor() then attaches identity, error
 * state and availability to each statement. Errors must therefore be recorded before the units are
 * made, since a unit takes the state of that moment.
 */
#include "OndrixKit/Parsing/Properties/Base/Property.h"

#include "OndrixKit/Parsing/Elements/Base/ElementContext.h"
#include "OndrixKit/Parsing/Elements/Base/ModelLogger.h"
#include "OndrixKit/Parsing/Elements/Base/TypeName.h"

#include <algorithm>

namespace ondrix {

namespace {

constexpr std::string_view loggedFile = "OndrixKit/Parsing/Properties/Base/Property";

// Whether an error stands against the value: any but the report of attributes on the tag that are not
// read, beside which what was read is written.
bool isValueRefused(const Property& property)
{
    const auto refuses = [](const OndrixError& error) {
        return !error.kind().as<OndrixError::Kind::UnknownAttributes>();
    };
    // Any encoding error refuses the value, but a processing error does so only if it is of
    // another kind than UnknownAttributes. A tag with just an unread attribute still has its
    // statement written.
    return !property.encodingErrors().empty() || std::ranges::any_of(property.processingErrors(), refuses);
}

}  // namespace

// A new property is encodable and has an empty assignment name, so a subclass has to set the
// expression before a statement is made.
Property::Property(NodeRef node, ContextRef context)
    : traits_(PropertyTraits::isEncodableProperty | PropertyTraits::isDefinesProperty),
      context_(std::move(context)),
      node_(std::move(node)),
      expression_(Expression::property(""))
{
}

Property::~Property() = default;

std::optional<std::string> Property::attributeID() const
{
    // The flag decides, not the name, because the name outlives an attribute that was set to none.
    if (!hasAttribute_)
        return std::nullopt;
    return attributeName_.attributeName();
}

std::string Property::nodeID() const
{
    // A property without a node reports an empty identifier.
    return node_ ? node_->nodeID() : std::string();
}

OndrixError Property::makeError(OndrixError::Kind kind, std::string file, int line) const
{
    return OndrixError(simpleTypeNameOf(*this), nodeID(), attributeID(), std::move(kind), std::move(file), line);
}

void Property::addProcessingError(OndrixError::Kind kind, std::string file, int line)
{
    // The context is optional. It is told of processing errors only; addEncodingError() leaves it
    // alone.
    if (context_)
        context_->noteProcessingError();
    recordError(errors_.recordedProcessing(), makeError(std::move(kind), std::move(file), line), propertyLogger(),
                "addProcessingError(_:file:line:)", loggedFile, 110);
}

void Property::addEncodingError(OndrixError::Kind kind, std::string file, int line)
{
    recordError(errors_.recordedEncoding(), makeError(std::move(kind), std::move(file), line), propertyLogger(),
                "addEncodingError(_:file:line:)", loggedFile, 116);
}

SourceCode Property::value(const EncodingContext&)
{
    return SourceCode::empty();
}

SourceCode Property::statement(const EncodingContext& context)
{
    return statementValue(value(context));
}

std::vector<SourceCode> Property::statements(const EncodingContext& context)
{
    // Moved in: a braced list would copy the statement.
    std::vector<SourceCode> result;
    result.push_back(statement(context));
    return result;
}

SourceCode Property::statementValue(const SourceCode& value) const
{
    if (expression_.kind() == Expression::Kind::method) {
        const auto name = SourceCode::methodName(expression_.name());
        // The placeholders are filled in order, name first: a method "setTitle" with value x gives
        // setTitle(x), a property "title" gives title = x.
        return SourceCode::expand("[*]([*])", {&name, &value});
    }
    const auto name = SourceCode::propertyName(expression_.name());
    return SourceCode::expand("[*] = [*]", {&name, &value});
}

std::vector<CodeUnitPtr> Property::codeUnits(const EncodingContext& context)
{
    return codeUnitsFor(statements(context));
}

CodeUnitPtr Property::codeUnitFor(SourceCode statement, const AvailabilityPtr& availability) const
{
    auto identity = SourceIdentity::make(nodeID(), attributeID(), std::move(statement));
    // Read after value code has run, so an encoding error added while making the statement already
    // counts.
    identity->setHasErrors(isValueRefused(*this));
    if (availability)
        return std::make_shared<AvailabilityCodeUnit>(std::move(identity), availability);
    return std::make_shared<CodeUnit>(std::move(identity));
}

std::vector<CodeUnitPtr> Property::codeUnitsFor(std::vector<SourceCode> statements) const
{
    std::vector<CodeUnitPtr> units;
    units.reserve(statements.size());
    for (auto& statement : statements)
        units.push_back(codeUnitFor(std::move(statement), availability_));
    return units;
}

}  // namespace ondrix
