#pragma once
// The root of a parsed interface document. makeDocument() is the parse entry: it checks the root tag,
// reads the target runtime, and builds the whole element tree; only the three root checks throw.

#include "OndrixKit/Parsing/Elements/Base/EncodableElement.h"
#include "OndrixKit/Parsing/Elements/Document/TargetRuntime.h"

namespace ondrix {

class DocumentElement : public EncodableElement {
public:
    DocumentElement(NodeRef node, ContextRef context);
    // Releases the registered elements, which hold the shared context.
    ~DocumentElement() override;

    // Throws OndrixError for a root that is not a tag, is not "document", or names no known runtime.
    static std::shared_ptr<DocumentElement> make(const std::shared_ptr<qo::Node>& root);
    // The empty document: an empty tag node, runtime iOS.
    static std::shared_ptr<DocumentElement> makeEmpty();

    TargetRuntime runtime() const;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

}  // namespace ondrix
