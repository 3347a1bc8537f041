#include "OndrixKit/Parsing/Elements/Connections/ActionProperty.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Encoding/CodeUnit.h"
#include "OndrixKit/Parsing/Properties/Primitive/ValueText.h"

#include <algorithm>

namespace ondrix {

namespace {

constexpr std::string_view actionFile = "OndrixKit/Parsing/Elements/Connections/ActionProperty";

// The controls of AppKit with a double-click action, by the tag of the element that holds the connections.
constexpr std::string_view doubleClickControls[] = {"browser", "matrix", "outlineView", "pathControl", "tableView"};

bool hasDoubleAction(const qo::TagNode& action)
{
    const auto connections = action.parent();
    const auto control = connections ? std::dynamic_pointer_cast<qo::TagNode>(connections->parent()) : nullptr;
    return control && std::ranges::find(doubleClickControls, std::string_view(control->tag().name())) !=
                          std::end(doubleClickControls);
}

}  // namespace

std::vector<AttributeType> ActionProperty::acceptedKeys() const
{
    std::vector<AttributeType> keys{Key::selector, Key::id, Key::destination, Key::eventType, Key::target};
    if (context()->runtime() == TargetRuntime::macOS)
        keys.emplace_back(Key::trigger);
    return keys;
}

void ActionProperty::didValidate()
{
    NonEncodableElementProperty::didValidate();
    const auto& attributes = node()->attributes();
    const auto read = [&](std::string_view key, std::string& field, int line) {
        if (const std::string_view* value = attributes.find(key))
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
        // Any other trigger is no member of the control; its selector must not become the click action.
        if (const std::string_view* trigger = attributes.find(Key::trigger)) {
            if (*trigger == "doubleAction" && hasDoubleAction(*node())) {
                actionMember_ = "doubleAction";
            } else {
                addProcessingError(OndrixError::Kind::UnexpectedValue{std::string(Key::trigger), std::string(*trigger)},
                                   std::string(actionFile), __LINE__);
                actionMember_.reset();
            }
        }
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

std::vector<CodeUnitPtr> ActionProperty::targetActionCode(std::string_view fileObjectID) const
{
    const auto selector =
        SourceCode::expand("[*]([*])", {SourceCode::systemClassName("Selector"), SourceCode::stringValue(selector_)});
    const bool isAppKit = context()->runtime() == TargetRuntime::macOS;
    std::vector<SourceCode> statements;
    if (isAppKit) {
        // A nil target sends the action along the responder chain from the key window's first responder,
        // which passes a view controller only while the focus is inside its view: the object the file
        // generates is named instead.
        const bool targetsFile = !target_.empty() && target_ == fileObjectID;
        const auto target = targetsFile ? SourceCode::keyword("self") : SourceCode::nil();
        statements.push_back(SourceCode::expand("[*] = [*]", {SourceCode::propertyName("target"), target}));
        statements.push_back(SourceCode::expand(
            "[*] = [*]", {SourceCode::propertyName(std::string(actionMember_.value_or("action"))), selector}));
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
        // "for: nil" does not compile: without an event the line is left out of the method, and so is an
        // action of a trigger the control does not have.
        identity->setHasErrors(isAppKit ? !actionMember_ : !eventType_);
        units.push_back(std::make_shared<CodeUnit>(std::move(identity)));
    }
    return units;
}

}  // namespace ondrix
