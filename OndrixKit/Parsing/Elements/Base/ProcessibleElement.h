#pragma once
// An element read from its tag: the attribute pass and the child pass offer each attribute and each child
// tag to the parsing hooks, which subclasses override; whatever no hook claims is recorded once per pass.

#include "OndrixKit/Parsing/Elements/Base/AttributeType.h"
#include "OndrixKit/Parsing/Elements/Base/Element.h"

namespace ondrix {

class ProcessibleElement : public Element {
public:
    using Element::Element;

    // Registers the element (a document element excepted), runs both passes, then didProcess().
    void initialize() final;

    // The parsing hooks; the base claims nothing.
    virtual std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value);
    virtual std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key);
    virtual std::shared_ptr<Element> elementForKeyedNode(const NodeRef& node, const std::string& key);
    virtual std::shared_ptr<Property> propertyForNode(const NodeRef& node);
    virtual std::shared_ptr<Element> elementForNode(const NodeRef& node);

    // False when the document's toolkit has no class for the element: after the passes it records an
    // error and is neither declared, added nor given a file.
    virtual bool hasToolkitClass() const { return true; }

protected:
    // Post-processing after the passes; overrides call their base first.
    virtual void didProcess() {}
    // Whether initialize() registers the element in the document's context; the document element, which
    // holds the context, is not one of its elements.
    virtual bool isRegisteredInContext() const { return true; }

private:
    // Keep what a hook returned; the document's look-ups see it from now on.
    void addProperty(std::shared_ptr<Property> property);
    void addElement(std::shared_ptr<Element> element);
    void processAttributes();
    void processChildren();
    void leaveOutWithoutToolkitClass();
};

}  // namespace ondrix
