#pragma once
// The "paragraphStyle" of an attributed-string run, with its "tabStops" container. Its properties become
// member statements on a local NSMutableParagraphStyle; the tab stops are parsed and never written.

#include "OndrixKit/Parsing/Elements/Base/EncodableElement.h"
#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"

namespace ondrix {

class ParagraphStyleElement : public EncodableElement {
public:
    using EncodableElement::EncodableElement;

    // Alignment, line breaking, writing direction, spacing and indents, and "key". The header level and
    // the truncation tightening factor are written for AppKit documents only.
    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // "tabStops".
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

// Claims nothing, so whatever it holds is reported.
class TabStopsElement : public NonEncodableElement {
public:
    using NonEncodableElement::NonEncodableElement;
};

}  // namespace ondrix
