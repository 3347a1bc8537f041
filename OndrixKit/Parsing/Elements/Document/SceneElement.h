#pragma once
// The scenes of a storyboard: "scenes" holds the "scene" tags, each scene one objects container with its
// controller, placeholders and exit. The document takes its top-level objects from these containers.

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"

#include <vector>

namespace ondrix {

class GestureRecognizerElement;
class ObjectsElement;
class SceneElement;

class ScenesElement : public NonEncodableElement {
public:
    using NonEncodableElement::NonEncodableElement;

    const std::vector<std::shared_ptr<SceneElement>>& scenes() const { return scenes_; }
    std::vector<std::shared_ptr<SceneElement>>& scenes() { return scenes_; }

    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

private:
    std::vector<std::shared_ptr<SceneElement>> scenes_;
};

class SceneElement : public NonEncodableElement {
public:
    using NonEncodableElement::NonEncodableElement;

    // The recognizers of every objects child read so far.
    const std::vector<std::shared_ptr<GestureRecognizerElement>>& gestureRecognizers() const
    {
        return gestureRecognizers_;
    }
    std::vector<std::shared_ptr<GestureRecognizerElement>>& gestureRecognizers() { return gestureRecognizers_; }
    // The last objects child; none without one.
    const std::shared_ptr<ObjectsElement>& objects() const { return objects_; }
    void setObjects(std::shared_ptr<ObjectsElement> objects) { objects_ = std::move(objects); }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForNode(const NodeRef& node) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

private:
    std::vector<std::shared_ptr<GestureRecognizerElement>> gestureRecognizers_;
    std::shared_ptr<ObjectsElement> objects_;
};

}  // namespace ondrix
