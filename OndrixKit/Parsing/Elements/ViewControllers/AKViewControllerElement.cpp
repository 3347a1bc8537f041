/*
 * Models an AppKit view controller and writes the "loadView" that gives it a view. Parsing
 * collects the children and picks the root view; preparation then settles traits and variable
 * names, and the encoder relies on both. A controller without a root view falls back on the view
 * its "view" outlet names, and failing that on a plain NSView if its framework class would look
 * for a nib. Throughout, the name "view" is reserved for the controller's own member, so other
 * views that would take it are renamed.
 */
#include "OndrixKit/Parsing/Elements/ViewControllers/AKViewControllerElement.h"

#include "OndrixKit/Parsing/Elements/Base/ElementMaker.h"
#include "OndrixKit/Parsing/Elements/Base/NonProcessibleElement.h"
#include "OndrixKit/Parsing/Elements/Connections/ConnectionsElement.h"
#include "OndrixKit/Parsing/Elements/Connections/OutletProperty.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/View/AKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/Properties/AutoresizingMaskProperty.h"
#include "OndrixKit/Parsing/Elements/View/RuntimeAttributes/UserDefinedRuntimeAttributesElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/LoadViewMethod.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/RootViewAdoption.h"
#include "OndrixKit/Parsing/Elements/Views/ElementTraitEditing.h"
#include "OndrixKit/Parsing/Encoding/Context/FileUnitContext.h"
#include "OndrixKit/Parsing/Properties/Complex/Elements/RectElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

namespace ondrix {

std::shared_ptr<Property> AKViewControllerElement::propertyForAttribute(const AttributeType& attribute,
                                                                        const std::string& value)
{
    if (attribute.attributeName() == "nibName")
        return std::make_shared<NonEncodableAttributeProperty>(*this, value, attribute);
    return AKGenericControllerElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> AKViewControllerElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "userDefinedRuntimeAttributes") {
        // The element is kept as well as returned, because the encoder must give it a root trait
        // or a variable before it is written.
        userDefinedRuntimeAttributes_ = UserDefinedRuntimeAttributesElement::make(node, *this);
        return userDefinedRuntimeAttributes_;
    }
    // The generic controller sees only the tags for which the factory makes no element.
    if (auto element = makeElement(node, context()))
        return element;
    return AKGenericControllerElement::elementForNode(node);
}

void AKViewControllerElement::didProcess()
{
    AKGenericControllerElement::didProcess();
    // The lookup waits until processing is done, when the children exist. It stays null when no
    // child is an AppKit view, and later steps test for that.
    view_ = elementFor<AKViewElement>();
}

std::vector<TypeAlias> AKViewControllerElement::aliases() const
{
    auto aliases = AKGenericControllerElement::aliases();
    // A custom root view is a class of its own, so its aliases are left out of the controller's.
    if (view_ && !view_->isCustomView()) {
        const auto more = view_->aliases();
        aliases.insert(aliases.end(), more.begin(), more.end());
    }
    return aliases;
}

void AKViewControllerElement::adoptRootView()
{
    // A root without a key, or with a key other than "view", keeps its traits, its variable and
    // its layout untouched.
    if (!view_ || !view_->key() || view_->key()->value() != "view")
        return;
    adoptLayoutOfRootView(*this, *view_);
    // A plain root needs no declaration, since its statements are written on the inherited "view".
    // A custom root keeps its variable, which the encoder assigns in "loadView".
    if (!view_->isCustomView()) {
        clearTraits(*view_, ElementTraits::definesVariable);
        view_->setVariable(Variable::view());
    }
    // The frame and the autoresizing mask below are dropped from the output for plain and custom
    // roots alike.
    if (const auto& frame = view_->frame())
        clearTraits(*frame, ElementTraits::isEncodableElement);
    if (const auto mask = view_->propertyFor<AutoresizingMaskProperty>())
        clearTrait(*mask, PropertyTraits::isEncodableProperty);
}

void AKViewControllerElement::adoptOwnView(const std::shared_ptr<ViewElement>& view, const std::string& name)
{
    if (!view || !view->key() || view->key()->value() != name)
        return;
    // Both traits go together: the view is reached through the controller's existing member, so
    // declaring or registering it would introduce that name a second time.
    clearTraits(*view, ElementTraits::definesVariable | ElementTraits::performContextRegistration);
    view->setVariable(Variable::value(name));
    if (const auto& frame = view->frame())
        clearTraits(*frame, ElementTraits::isEncodableElement);
}

bool AKViewControllerElement::loadsViewFromNib() const
{
    const auto& frameworkClass = superClass();
    return frameworkClass == "NSViewController" || frameworkClass == "NSCollectionViewItem" ||
           frameworkClass == "NSPageController";
}

void AKViewControllerElement::prepareOutletView(FileUnitContext& context)
{
    // The result of an earlier preparation is cleared first, so the early returns below leave no
    // stale view behind.
    outletView_ = nullptr;
    const auto& connections = this->connections();
    if (!connections || !loadsViewFromNib())
        return;
    for (const auto& outlet : connections->propertiesFor<OutletProperty>()) {
        if (outlet->property() != "view")
            continue;
        // A destination may resolve to an object that is no AppKit view; the cast then gives null
        // and the search goes on.
        for (const auto& object : DocumentContext::of(*this).objects({outlet->destination()})) {
            if (auto view = modelCast<AKViewElement>(object)) {
                outletView_ = std::move(view);
                break;
            }
        }
        // Only the first outlet named "view" counts, even if its destination yielded no usable
        // view.
        break;
    }
    if (!outletView_)
        return;
    // A top-level view has a file of its own too, which made it the root of that file's class; here it is
    // a member of the controller's.
    clearTraits(*outletView_, ElementTraits::isRoot);
    outletView_->prepare(context);
    // The outlet names it "view", the controller's own member: it takes its customized name.
    if (outletView_->variable() == Variable::view()) {
        // The new name is set before the view is registered again, so the registration happens
        // under the customized name and "view" stays free for the controller.
        outletView_->setDefaultVariableName(outletView_->customizedVariableID());
        context.registerElement(outletView_);
    }
    renameDescendantsNamedLike<ViewElement>(*outletView_, Variable::view(), context);
}

void AKViewControllerElement::prepare(FileUnitContext& context)
{
    // Adoption comes before the inherited preparation, so that the preparation already meets the
    // cleared traits and the root's "view" variable.
    adoptRootView();
    AKGenericControllerElement::prepare(context);
    // The outlet is consulted only when there is no root view; a root among the children takes
    // precedence.
    if (!view_) {
        prepareOutletView(context);
        return;
    }
    // A custom root view keeps a variable of its own, which "loadView" assigns to "view"; it must not be
    // named "view" itself.
    if (view_->isCustomView() && view_->variable() == Variable::view()) {
        view_->setDefaultVariableName(view_->customizedVariableID());
        context.registerElement(view_);
    }
    // The controller's own "view" is taken, so a view named after it moves to its customized name. Views
    // that are no subviews (a clip view's document view, a box's content) are looked at too.
    renameDescendantsNamedLike<ViewElement>(*view_, Variable::view(), context);
}

std::shared_ptr<ElementEncoderType> AKViewControllerElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<AKViewControllerEncoder>(
        std::static_pointer_cast<AKViewControllerElement>(shared_from_this()), context);
}

AKViewControllerEncoder::AKViewControllerEncoder(std::shared_ptr<AKViewControllerElement> element,
                                                 GeneratorContext& context)
    : GenericControllerElementEncoder(std::move(element), context)
{
}

void AKViewControllerEncoder::encode()
{
    // The runtime attributes need their target settled before the inherited encoding runs: a root
    // controller marks them as belonging to the class itself, while any other lends them its
    // variable.
    const auto controller = elementAs<AKViewControllerElement>();
    if (const auto& attributes = controller->userDefinedRuntimeAttributes()) {
        if (controller->traits().contains(ElementTraits::isRoot))
            attributes->setTraits(attributes->traits() | ElementTraits::isRoot);
        else
            attributes->setVariable(controller->variable());
    }
    GenericControllerElementEncoder::encode();

    const auto& root = controller->view();
    const auto view = SourceCode::propertyName("view");
    if (const auto& outletView = controller->outletView(); !root && outletView) {
        // The outlet's view is no child of this controller, so its encoder is run explicitly here,
        // ahead of the "loadView" that assigns it.
        outletView->makeElementEncoder(context())->encode();
        addLoadViewMethod(
            SourceCode::expand("[*] = [*]", {view, SourceCode::variableName(outletView->variable().text())}),
            outletView->nodeID(), context());
        return;
    }
    // With neither a root nor an outlet view, a class that makes its own view, such as a split
    // view controller, gets no "loadView" at all.
    if (!root) {
        // NSViewController's own loadView looks for a nib and raises without one; a controller whose
        // document gives it no view gets a plain one.
        if (controller->loadsViewFromNib())
            addLoadViewMethod(SourceCode::expand("[*] = [*]()", {view, SourceCode::systemClassName("NSView")}),
                              controller->nodeID(), context());
        return;
    }
    // There are three forms: a custom root assigns its variable, a plain root with an instantiated
    // custom class creates that class, and any other root creates its framework class, for example
    // "view = NSView()".
    SourceCode code;
    if (root->isCustomView()) {
        code = SourceCode::expand("[*] = [*]", {view, SourceCode::variableName(root->variable().text())});
    } else if (const auto customClass = root->instantiatedCustomClassName()) {
        code = SourceCode::expand("[*] = [*]()", {view, SourceCode::className(*customClass)});
    } else {
        code = SourceCode::expand("[*] = [*]()", {view, SourceCode::systemClassName(root->superClass())});
    }
    addLoadViewMethod(std::move(code), root->nodeID(), context());
}

}  // namespace ondrix
