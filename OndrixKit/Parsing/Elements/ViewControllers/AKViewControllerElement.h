#pragma once
// The "viewController" of AppKit documents: an NSViewController with a root view. Every child tag is
// offered to the element factory first; the first AppKit view among the children becomes the root view,
// which the generated class creates in "loadView". A root keyed "view" takes the controller's layout
// guides and the constraints that name no first item, and a plain one is written on "view" itself. A
// controller without a root view whose "view" outlet names a view elsewhere in the document (a popover's
// page, a sheet's content) declares and configures that view in its own class and makes it its view.

#include "OndrixKit/Parsing/Elements/ViewControllers/Generic/AKGenericControllerElement.h"

namespace ondrix {

class AKViewElement;
class ViewElement;

class AKViewControllerElement : public AKGenericControllerElement {
public:
    using AKGenericControllerElement::AKGenericControllerElement;

    // The first child element that is an AppKit view or control; none without one.
    const std::shared_ptr<AKViewElement>& view() const { return view_; }
    void setView(std::shared_ptr<AKViewElement> view) { view_ = std::move(view); }
    // Without a root view: the AppKit view that the controller's "view" outlet names, found when the
    // controller prepares; none without such an outlet.
    const std::shared_ptr<AKViewElement>& outletView() const { return outletView_; }
    // Whether the framework class's own loadView looks for a nib, as a plain controller's, a page
    // controller's and a collection-view item's does; the split and tab view controllers make their views.
    bool loadsViewFromNib() const;
    // The controller's own "userDefinedRuntimeAttributes" child; none without one.
    const std::shared_ptr<Element>& userDefinedRuntimeAttributes() const { return userDefinedRuntimeAttributes_; }

    std::string systemClassName() const override { return "NSViewController"; }
    std::string defaultTypeID() const override { return "ViewController"; }

    // "nibName" is kept unwritten; the rest goes to the generic controller.
    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

    // The controller's custom class, then the aliases of a plain root view.
    std::vector<TypeAlias> aliases() const override;
    // Adopts a root keyed "view", prepares as a controller, then renames the views anywhere below the root
    // that would be named "view".
    void prepare(FileUnitContext& context) override;
    // An AKViewControllerEncoder.
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

protected:
    void didProcess() override;
    // The split and tab view controllers' own view: a view keyed with the name becomes the controller's
    // member of that name, undeclared, unregistered and unsized; any other view is left alone.
    static void adoptOwnView(const std::shared_ptr<ViewElement>& view, const std::string& name);

private:
    void adoptRootView();
    // The view of the "view" outlet, prepared in the controller's file under a name other than "view".
    void prepareOutletView(FileUnitContext& context);

    std::shared_ptr<AKViewElement> view_;
    std::shared_ptr<AKViewElement> outletView_;
    std::shared_ptr<Element> userDefinedRuntimeAttributes_;
};

// The controller encoding, then "loadView" creating the root view: a new instance of a plain root's
// class (its custom class when it has one), or the variable of any other root or of the outlet's view.
class AKViewControllerEncoder : public GenericControllerElementEncoder {
public:
    AKViewControllerEncoder(std::shared_ptr<AKViewControllerElement> element, GeneratorContext& context);

    void encode() override;
};

}  // namespace ondrix
