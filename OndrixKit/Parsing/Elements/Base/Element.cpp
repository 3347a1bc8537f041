#include "OndrixKit/Parsing/Elements/Base/Element.h"

#include "OndrixKit/Parsing/Elements/Base/ModelLogger.h"
#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Encoding/Context/FileUnitContext.h"

namespace ondrix {

namespace {

constexpr std::string_view loggedFile = "OndrixKit/Parsing/Elements/Base/Element";

template <class Keep>
std::vector<std::shared_ptr<Element>> childrenWhere(const std::vector<std::shared_ptr<Element>>& elements, Keep keep)
{
    std::vector<std::shared_ptr<Element>> result;
    for (const auto& element : elements) {
        if (keep(element->traits()))
            result.push_back(element);
    }
    return result;
}

}  // namespace

Element::Element(NodeRef node, ContextRef context, ElementTraits traits)
    : traits_(traits), node_(std::move(node)), context_(std::move(context))
{
}

Element::~Element() = default;

const std::string& Element::defaultVariableName()
{
    if (!defaultVariableName_)
        defaultVariableName_.emplace();
    return *defaultVariableName_;
}

std::string Element::nodeID() const
{
    return node_ ? node_->nodeID() : std::string();
}

std::vector<std::shared_ptr<Element>> Element::encodablePropertyElements() const
{
    return childrenWhere(elements_, [](ElementTraits traits) { return traits.matches(0x1a4, 0x84); });
}

std::vector<std::shared_ptr<Element>> Element::encodableElements() const
{
    return childrenWhere(elements_, [](ElementTraits traits) { return traits.matches(0x1a4, 0x04); });
}

std::vector<std::shared_ptr<Element>> Element::transientElements() const
{
    return childrenWhere(elements_, [](ElementTraits traits) { return traits.contains(ElementTraits::isTransient); });
}

std::vector<std::shared_ptr<Element>> Element::recursiveElements() const
{
    std::vector<std::shared_ptr<Element>> result;
    appendRecursiveElements(result);
    return result;
}

// One list for the whole subtree, so that no element is copied once per level above it.
void Element::appendRecursiveElements(std::vector<std::shared_ptr<Element>>& result) const
{
    result.insert(result.end(), elements_.begin(), elements_.end());
    for (const auto& child : elements_)
        child->appendRecursiveElements(result);
}

OndrixError Element::makeError(OndrixError::Kind kind, std::string file, int line) const
{
    return OndrixError(simpleTypeNameOf(*this), nodeID(), std::nullopt, std::move(kind), std::move(file), line);
}

void Element::addProcessingError(OndrixError::Kind kind, std::string file, int line)
{
    recordError(errors_.recordedProcessing(), makeError(std::move(kind), std::move(file), line), elementLogger(),
                "addProcessingError(_:file:line:)", loggedFile, 168);
}

void Element::addEncodingError(OndrixError::Kind kind, std::string file, int line)
{
    recordError(errors_.recordedEncoding(), makeError(std::move(kind), std::move(file), line), elementLogger(),
                "addEncodingError(_:file:line:)", loggedFile, 174);
}

std::vector<OndrixError> Element::recursiveAllProcessingErrors() const
{
    return collectedOverTree(&Element::allProcessingErrors);
}

std::vector<OndrixError> Element::recursiveAllEncodingErrors() const
{
    return collectedOverTree(&Element::allEncodingErrors);
}

std::vector<OndrixError> Element::collectedOverTree(std::vector<OndrixError> (Element::*collect)() const) const
{
    std::vector<OndrixError> result;
    auto append = [&result](const std::vector<OndrixError>& errors) {
        result.insert(result.end(), errors.begin(), errors.end());
    };
    for (const auto& element : recursiveElements())
        append((*element.*collect)());
    append((this->*collect)());
    return result;
}

std::vector<CodeUnitPtr> Element::additionalCodeUnits()
{
    return {};
}

std::vector<CodeUnitPtr> Element::leadingCodeUnits()
{
    return {};
}

const Variable& Element::variable() const
{
    if (!variable_)
        variable_ = Variable();
    return *variable_;
}

SourceCode Element::variableExpression() const
{
    if (traits().contains(ElementTraits::isRoot))
        return SourceCode::empty();
    return SourceCode::expand("[*].", {variable().code()});
}

void Element::prepare(FileUnitContext& context)
{
    clearAllEncodingErrors();
    for (const auto& module : modules())
        context.addModule(module.name);
    registerWith(context);
    for (const auto& element : encodableElements())
        element->prepare(context);
}

}  // namespace ondrix
