#include "OndrixKit/Parsing/Elements/Connections/ActionProperty.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Encoding/CodeUnit.h"
#include "OndrixKit/Parsing/Properties/Primitive/ValueText.h"

namespace ondrix {

namespace {

constexpr std::string_view actionFile = "OndrixKit/Parsing/Elements/Connections/ActionProperty";

}  // namespace

std::vector<AttributeType> ActionProperty::acceptedKeys() const
{
    return {Key::selector, Key::id, Key::destination, Key::eventType, Key::target};
}

void ActionProperty::didValidate()
{
    NonEncodableElementProperty::didValidate();
    const auto& attributes = node()->attributes();
    const auto read = [&](std::string_view key, std::string& field, int line) {
        if (const std::string* value = attributes.find(key))
            field = *value;
        else
            addProcessingError(OndrixError::Kind::MissedKey{simpleTypeNameOf(*this), std::string(key)},
                               std::string(actionFile), line);
    };
    read(Key::id, id_, 30);
    read(Key::selector, selector_, 36);
    switch (context()->runtime()) {
    case TargetRuntime::macOS:
        read(Key::target, target_, 53);
        break;
    case TargetRuntime::iOS:
    case TargetRuntime::tvOS:
        read(Key::destination, target_, 44);
        eventType_ = attributes.value(Key::eventType);
        // The event is written as a case name; a text that is none cannot reach the output.
        if (eventType_ && !isPlainIdentifier(*eventType_)) {
            addProcessingError(OndrixError::Kind::UnexpectedValue{std::string(Key::eventType), *eventType_},
                               std::string(actionFile), 48);
            eventType_.reset();
        }
        break;
    case TargetRuntime::wOS:
        break;
    }
}

std::vector<CodeUnitPtr> ActionProperty::targetActionCode() const
{
    const auto selector =
        SourceCode::expand("[*]([*])", {SourceCode::systemClassName("Selector"), SourceCode::stringValue(selector_)});
    std::vector<SourceCode> statements;
    if (context()->runtime() == TargetRuntime::macOS) {
        statements.push_back(SourceCode::expand("[*] = [*]", {SourceCode::propertyName("target"), SourceCode::nil()}));
        statements.push_back(SourceCode::expand("[*] = [*]", {SourceCode::propertyName("action"), selector}));
    } else {
        const auto event = eventType_ ? SourceCode::enumerationValue(*eventType_) : SourceCode::nil();
        statements.push_back(SourceCode::expand(
            "[*]([*], [*]: [*], [*]: [*])", {SourceCode::methodName("addTarget"), SourceCode::nil(),
                                             SourceCode::argumentLabel("action"), selector,
                                             SourceCode::argumentLabel("for"), event}));
    }
    std::vector<CodeUnitPtr> units;
    for (auto& statement : statements) {
        auto identity = SourceIdentity::make(nodeID(), std::move(statement));
        // "for: nil" does not compile: without an event the line is left out of the method.
        identity->setHasErrors(context()->runtime() != TargetRuntime::macOS && !eventType_);
        units.push_back(std::make_shared<CodeUnit>(std::move(identity)));
    }
    return units;
}

}  // namespace ondrix
