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

class ObjectsElement : public EncodableElement {
public:
    using EncodableElement::EncodableElement;

    // The child elements of each class, in child order; a UIKit window is a view, not a window.
    const std::vector<std::shared_ptr<ViewElement>>& views() const { return views_; }
    const std::vector<std::shared_ptr<CellElement>>& cells() const { return cells_; }
    const std::vector<std::shared_ptr<GestureRecognizerElement>>& gestureRecognizers() const
    {
        return gestureRecognizers_;
    }
    const std::vector<std::shared_ptr<GenericControllerElement>>& viewControllers() const { return viewControllers_; }
    const std::vector<std::shared_ptr<AKWindowElement>>& windows() const { return windows_; }

    // The container's own tags, then the element factory.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

protected:
    // Fills the five lists.
    void didProcess() override;

private:
    std::vector<std::shared_ptr<ViewElement>> views_;
    std::vector<std::shared_ptr<CellElement>> cells_;
    std::vector<std::shared_ptr<GestureRecognizerElement>> gestureRecognizers_;
    std::vector<std::shared_ptr<GenericControllerElement>> viewControllers_;
    std::vector<std::shared_ptr<AKWindowElement>> windows_;
};

}  // namespace ondrix
