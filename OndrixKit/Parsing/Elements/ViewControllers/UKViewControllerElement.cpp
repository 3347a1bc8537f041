/*
 * Carries a UIKit controller from its parsed children to generated code, with the root view as the
 * state its steps share. Processing picks that view, prepare() makes it the controller's own and
 * clears name clashes, and encode() adds a "loadView" body when the root has to be created or
 * assigned. view_ is empty until didProcess() or setView() fills it, so aliases(), prepare() and
 * encode() each check it first.
 */
#include "OndrixKit/Parsing/Elements/ViewControllers/UKViewControllerElement.h"

#include "OndrixKit/Parsing/Elements/Base/ElementMaker.h"
#include "OndrixKit/Parsing/Elements/View/Properties/AutoresizingMaskProperty.h"
#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/LoadViewMethod.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/Properties/FreeformSizeProperty.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/RootViewAdoption.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/NavigationItemElement.h"
#include "OndrixKit/Parsing/Encoding/Context/FileUnitContext.h"
#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"
#include "OndrixKit/Parsing/Properties/Base/FlagSetProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/Elements/RectElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

namespace ondrix {

std::shared_ptr<Property> UKViewControllerElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (node->tag().name() == "extendedEdge" && key == "edgesForExtendedLayout")
        return makeProperty<ExtendedEdgeProperty>(*this, node, key);
    return freeformSizeProperty(node, key, *this);
}

std::shared_ptr<Element> UKViewControllerElement::elementForNode(const NodeRef& node)
{
    // The factory wins for a tag that both know; the base is asked only when the factory returns
    // null.
    if (auto element = makeElement(node, context()))
        return element;
    return UKGenericControllerElement::elementForNode(node);
}

void UKViewControllerElement::didProcess()
{
    UKGenericControllerElement::didProcess();
    // Runs after the base step and overwrites whatever setView() stored before, with null if no
    // child is a UIKit view.
    view_ = elementFor<UKViewElement>();
}

std::vector<TypeAlias> UKViewControllerElement::aliases() const
{
    auto aliases = UKGenericControllerElement::aliases();
    if (view_ && !view_->isCustomView()) {
        const auto more = view_->aliases();
        aliases.insert(aliases.end(), more.begin(), more.end());
    }
    return aliases;
}

void UKViewControllerElement::adoptRootView()
{
    // A root without a key, or with a key other than "view", keeps its own variable, frame and
    // mask settings.
    if (!view_ || !view_->key() || view_->key()->value() != "view")
        return;
    adoptLayoutOfRootView(*this, *view_);
    // A plain root needs no variable of its own, so its settings go straight to "view". A root
    // that is not plain keeps its variable, because encode() assigns that variable to "view".
    if (!view_->isCustomView()) {
        auto traits = view_->traits();
        traits.remove(ElementTraits::definesVariable);
        view_->setTraits(traits);
        view_->setVariable(Variable::view());
    }
    if (const auto& frame = view_->frame()) {
        auto traits = frame->traits();
        traits.remove(ElementTraits::isEncodableElement);
        frame->setTraits(traits);
    }
    if (const auto mask = view_->propertyFor<AutoresizingMaskProperty>())
        clearTrait(*mask, PropertyTraits::isEncodableProperty);
}

void UKViewControllerElement::prepare(FileUnitContext& context)
{
    // Adoption comes before the base step, so that the base already meets the root under its final
    // variable and traits.
    adoptRootView();
    UKGenericControllerElement::prepare(context);
    if (!view_)
        return;
    // The controller's own "view" is taken, so a plain view named after it moves to its customized name.
    for (const auto& subview : view_->recursiveSubviews()) {
        if (subview->isCustomView() || !(subview->variable() == Variable::view()))
            continue;
        // The rename has to precede the registration, or the context would be given the subview
        // while it is still called "view".
        subview->setDefaultVariableName(subview->customizedVariableID());
        context.registerElement(subview);
    }
    // Likewise the controller's own "navigationItem".
    renameDescendantsNamedLike<NavigationItemElement>(*view_, Variable::navigationItem(), context);
}

std::shared_ptr<ElementEncoderType> UKViewControllerElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<UKViewControllerEncoder>(
        std::static_pointer_cast<UKViewControllerElement>(shared_from_this()), context);
}

// The element passes to the base encoder typed as its base; encode() gets the controller type back
// through elementAs.
UKViewControllerEncoder::UKViewControllerEncoder(std::shared_ptr<UKViewControllerElement> element,
                                                 GeneratorContext& context)
    : UKGenericControllerEncoder(std::move(element), context)
{
}

void UKViewControllerEncoder::encode()
{
    UKGenericControllerEncoder::encode();
    const auto& root = elementAs<UKViewControllerElement>()->view();
    if (!root)
        return;
    const auto view = SourceCode::propertyName("view");
    SourceCode code;
    if (root->isCustomView()) {
        code = SourceCode::expand("[*] = [*]", {view, root->variable().code()});
    } else {
        // A root of a class "CanvasView" gives view = CanvasView(). Without a custom class there
        // is nothing to instantiate, and no "loadView" is added.
        const auto customClass = root->instantiatedCustomClassName();
        if (!customClass)
            return;
        code = SourceCode::expand("[*] = [*]()", {view, SourceCode::className(*customClass)});
    }
    addLoadViewMethod(std::move(code), root->nodeID(), context());
}

}  // namespace ondrix
