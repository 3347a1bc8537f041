/*
 * Drives the reading of one tag into an element. Attributes are offered to the hooks first, then
 * child tags, and each result is appended to the element's properties or elements in document
 * order. Subclass post-processing comes next, and only then is the toolkit check applied. Each
 * stored result is followed by a change note to the shared context, so a context is required
 * throughout.
 */
#include "OndrixKit/Parsing/Elements/Base/ProcessibleElement.h"

#include "OndrixKit/Parsing/Elements/Base/ElementContext.h"
#include "OndrixKit/Parsing/Elements/Base/TypeName.h"

namespace ondrix {

namespace {

constexpr std::string_view passesFile = "OndrixKit/Parsing/Elements/Base/ProcessibleElement";

}  // namespace

void ProcessibleElement::initialize()
{
    // Registration comes before the passes, so the context already knows this element while its
    // children are being built. shared_from_this() needs an owning shared pointer, so this cannot
    // run from a constructor.
    if (isRegisteredInContext())
        context()->registerElement(shared_from_this());
    processAttributes();
    processChildren();
    didProcess();
    // Checked after didProcess(), so traits set by a subclass there are removed as well.
    if (!hasToolkitClass())
        leaveOutWithoutToolkitClass();
    // Post-processing may have changed what the look-ups read.
    context()->noteChange();
}

void ProcessibleElement::leaveOutWithoutToolkitClass()
{
    // Works on a copy, so nothing changes until setTraits() writes it back; traits other than
    // these three are kept.
    auto traits = this->traits();
    traits.remove(ElementTraits::isEncodableElement);
    traits.remove(ElementTraits::definesVariable);
    traits.remove(ElementTraits::definesFileUnit);
    setTraits(traits);
    addProcessingError(OndrixError::Kind::UnableToEncode{simpleTypeNameOf(*this), node()->tag().name()},
                       std::string(passesFile), __LINE__);
}

std::shared_ptr<Property> ProcessibleElement::propertyForAttribute(const AttributeType&, const std::string&)
{
    return nullptr;
}

std::shared_ptr<Property> ProcessibleElement::propertyForKeyedNode(const NodeRef&, const std::string&)
{
    return nullptr;
}

std::shared_ptr<Element> ProcessibleElement::elementForKeyedNode(const NodeRef&, const std::string&)
{
    return nullptr;
}

std::shared_ptr<Property> ProcessibleElement::propertyForNode(const NodeRef&)
{
    return nullptr;
}

std::shared_ptr<Element> ProcessibleElement::elementForNode(const NodeRef&)
{
    return nullptr;
}

void ProcessibleElement::addProperty(std::shared_ptr<Property> property)
{
    properties().push_back(std::move(property));
    context()->noteChange();
}

void ProcessibleElement::addElement(std::shared_ptr<Element> element)
{
    elements().push_back(std::move(element));
    context()->noteChange();
}

void ProcessibleElement::processAttributes()
{
    // Refused names are collected so that two unknown attributes give one error listing both, not
    // two errors.
    std::vector<std::string> unclaimed;
    for (const auto& [name, value] : node()->attributes()) {
        if (auto property = propertyForAttribute(AttributeType(std::string(name)), std::string(value)))
            addProperty(std::move(property));
        else
            unclaimed.emplace_back(name);
    }
    if (unclaimed.empty())
        return;
    addProcessingError(OndrixError::Kind::UnknownAttributes{std::move(unclaimed), simpleTypeNameOf(*this), node()->tag()},
                       std::string(passesFile), 61);
}

void ProcessibleElement::processChildren()
{
    std::vector<OndrixError::NodeRef> unclaimed;
    for (const auto& child : node()->tagNodes()) {
        // A keyed child goes to the keyed hooks first. If both refuse, it falls through to the
        // plain hooks below, so a key never excludes a child from them. The first hook to return
        // non-null takes the child, properties before elements.
        if (const std::string_view* key = child->attributes().find("key")) {
            if (auto property = propertyForKeyedNode(child, std::string(*key))) {
                addProperty(std::move(property));
                continue;
            }
            if (auto element = elementForKeyedNode(child, std::string(*key))) {
                addElement(std::move(element));
                continue;
            }
        }
        if (auto property = propertyForNode(child)) {
            addProperty(std::move(property));
            continue;
        }
        if (auto element = elementForNode(child)) {
            addElement(std::move(element));
            continue;
        }
        unclaimed.push_back(child);
    }
    if (unclaimed.empty())
        return;
    addProcessingError(OndrixError::Kind::UnknownElements{std::move(unclaimed), node()->tag()}, std::string(passesFile),
                       82);
}

}  // namespace ondrix
