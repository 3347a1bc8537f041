#pragma once
// The "objects" tag: the top-level objects of a xib document or of a storyboard scene, sorted after the
// passes into the lists that the generator picks its files from.

#include "OndrixKit/Parsing/Elements/Base/EncodableElement.h"

#include <vector>

namespace ondrix {

class AKWindowElement;
class CellElement;
class GenericControllerElement;
class GestureRecognizerElement;
class ViewElement;

// The lists of an objects container that its top-level objects of a family class put themselves into
// (ObjectElement::sortInto), each in child order.
struct TopLevelObjectLists {
    std::vector<std::shared_ptr<CellElement>> cells;
    std::vector<std::shared_ptr<GestureRecognizerElement>> gestureRecognizers;
    std::vector<std::shared_ptr<GenericControllerElement>> viewControllers;
    std::vector<std::shared_ptr<AKWindowElement>> windows;
};

class ObjectsElement : public EncodableElement {
public:
    using EncodableElement::EncodableElement;

    // The child elements of each class, in child order; a UIKit window is a view, not a window.
    const std::vector<std::shared_ptr<ViewElement>>& views() const { return views_; }
    const std::vector<std::shared_ptr<CellElement>>& cells() const { return lists_.cells; }
    const std::vector<std::shared_ptr<GestureRecognizerElement>>& gestureRecognizers() const
    {
        return lists_.gestureRecognizers;
    }
    const std::vector<std::shared_ptr<GenericControllerElement>>& viewControllers() const
    {
        return lists_.viewControllers;
    }
    const std::vector<std::shared_ptr<AKWindowElement>>& windows() const { return lists_.windows; }

    // The container's own tags, then the element factory.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

protected:
    // Fills the five lists: the views by their class, the others by each object's sortInto.
    void didProcess() override;

private:
    std::vector<std::shared_ptr<ViewElement>> views_;
    TopLevelObjectLists lists_;
};

}  // namespace ondrix
