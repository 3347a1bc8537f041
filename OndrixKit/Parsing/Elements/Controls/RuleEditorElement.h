#pragma once
// The AppKit rule editor, and the predicate editor, a rule editor whose row templates are read and
// never written.

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AKControlElement.h"

namespace ondrix {

class RuleEditorElement : public AKControlElement {
public:
    using AKControlElement::AKControlElement;

    std::string systemClassName() const override { return "NSRuleEditor"; }
    std::string defaultTypeID() const override { return "RuleEditor"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
};

class PredicateEditorElement : public RuleEditorElement {
public:
    // The "rowTemplates" child: not encodable, so nothing under it is written.
    class RowTemplatesElement : public NonEncodableElement {
    public:
        using NonEncodableElement::NonEncodableElement;

        std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    };

    // One row template; its settings are accepted unread.
    class PredicateEditorRowTemplate : public ObjectElement {
    public:
        using ObjectElement::ObjectElement;

        std::string systemClassName() const override { return "NSPredicateEditorRowTemplate"; }
        std::string defaultTypeID() const override { return "PredicateEditorRowTemplate"; }

        std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
        std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    };

    using RuleEditorElement::RuleEditorElement;

    std::string systemClassName() const override { return "NSPredicateEditor"; }
    std::string defaultTypeID() const override { return "PredicateEditor"; }

    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

}  // namespace ondrix
