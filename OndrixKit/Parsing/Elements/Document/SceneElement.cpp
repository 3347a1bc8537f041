/*
 * Reads a storyboard's scenes: the outer element collects the "scene" children it makes in
 * document order, and a scene keeps its objects container together with the gesture recognizers
 * found there.
 */
#include "OndrixKit/Parsing/Elements/Document/SceneElement.h"

#include "OndrixKit/Parsing/Elements/Document/KeptNames.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectsElement.h"
#include "OndrixKit/Parsing/Elements/View/PointPropertyHook.h"

namespace ondrix {

namespace {

constexpr AttributeRow sceneAttributes[] = {keptStringRow("sceneID")};

}  // namespace

std::shared_ptr<Element> ScenesElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() != "scene")
        return nullptr;
    auto scene = makeElement<SceneElement>(node, context());
    scenes_.push_back(scene);
    return scene;
}

std::shared_ptr<Property> SceneElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    return propertyFromTable(sceneAttributes, *this, attribute, value);
}

std::shared_ptr<Property> SceneElement::propertyForNode(const NodeRef& node)
{
    return pointProperty(node, *this);
}

std::shared_ptr<Element> SceneElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() != "objects")
        return nullptr;
    auto objects = makeElement<ObjectsElement>(node, context());
    // The list is filled already, because makeElement reads the children before it returns.
    // Recognizers accumulate while objects_ is replaced: two containers with 2 and 1 recognizers
    // leave 3 recognizers and the second container.
    const auto& recognizers = objects->gestureRecognizers();
    gestureRecognizers_.insert(gestureRecognizers_.end(), recognizers.begin(), recognizers.end());
    objects_ = objects;
    return objects;
}

}  // namespace ondrix
