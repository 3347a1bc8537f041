#pragma once
// The root of a parsed interface document. makeDocument() is the parse entry: it checks the root tag,
// reads the target runtime, and builds the whole element tree; only the three root checks throw.

#include "OndrixKit/Parsing/Elements/Base/EncodableElement.h"
#include "OndrixKit/Parsing/Elements/Base/TargetRuntime.h"

#include <vector>

namespace ondrix {

class AKWindowElement;
class CellElement;
class DocumentContext;
class GenericControllerElement;
class ObjectsElement;
class SceneElement;
class ViewElement;

class DocumentElement : public EncodableElement {
public:
    DocumentElement(NodeRef node, std::shared_ptr<DocumentContext> context);
    // Releases the registered elements, which hold the shared context.
    ~DocumentElement() override;

    // Throws OndrixError for a root that is not a tag, is not "document", or names no known runtime.
    static std::shared_ptr<DocumentElement> make(const std::shared_ptr<qo::Node>& root);
    // The empty document: an empty tag node, runtime iOS.
    static std::shared_ptr<DocumentElement> makeEmpty();

    // The context that the document made and its elements share, with its look-ups.
    const std::shared_ptr<DocumentContext>& context() const { return context_; }
    TargetRuntime runtime() const;

    // The last "objects" child; none without one.
    const std::shared_ptr<ObjectsElement>& objects() const { return objects_; }
    void setObjects(std::shared_ptr<ObjectsElement> objects) { objects_ = std::move(objects); }

    // The scenes of every "scenes" child, in document order.
    const std::vector<std::shared_ptr<SceneElement>>& scenes() const { return scenes_; }
    std::vector<std::shared_ptr<SceneElement>>& scenes() { return scenes_; }

    // The lists of the same name of the document's objects container, then of each scene's.
    std::vector<std::shared_ptr<ViewElement>> views() const;
    std::vector<std::shared_ptr<AKWindowElement>> windows() const;
    std::vector<std::shared_ptr<CellElement>> cells() const;
    std::vector<std::shared_ptr<GenericControllerElement>> viewControllers() const;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

protected:
    // The document holds the context; it is not one of the elements registered there.
    bool isRegisteredInContext() const override { return false; }

private:
    template <class T>
    std::vector<std::shared_ptr<T>> objectsOf(const std::vector<std::shared_ptr<T>>& (ObjectsElement::*list)() const) const;

    const std::shared_ptr<DocumentContext> context_;
    std::vector<std::shared_ptr<SceneElement>> scenes_;
    std::shared_ptr<ObjectsElement> objects_;
};

}  // namespace ondrix
