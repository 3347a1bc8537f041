/*
 * Supplies the parts of a view element that code generation needs: the constructors of a generated
 * view class, the lookup of the gesture recognizers connected to the view, and the preparation of
 * both view and recognizers. The lookup goes through the connections child to destination
 * identifiers, which the document context turns into elements. Preparation uses that lookup to
 * give each toolkit recognizer its variable name, and the view's encoder later repeats the lookup
 * and writes those recognizers.
 */
#include "OndrixKit/Parsing/Elements/View/ViewElement.h"

#include "OndrixKit/Generation/Constructors/CodingConstructor.h"
#include "OndrixKit/Generation/Constructors/ViewConstructor.h"
#include "OndrixKit/Generation/Context/FileUnitContext.h"
#include "OndrixKit/Parsing/Elements/Connections/ConnectionsElement.h"
#include "OndrixKit/Parsing/Elements/Connections/OutletProperty.h"
#include "OndrixKit/Parsing/Elements/Constraints/ConstraintsElement.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/GestureRecognizers/GestureRecognizerElement.h"

namespace ondrix {

std::vector<std::shared_ptr<ConstructorType>> ViewElement::makeConstructors(const EncodingContext& context)
{
    auto view = std::make_shared<ViewConstructor>(Constructor::Configuration::custom, context);
    view->setAccessLevel(AccessLevel::internal);
    auto coding =
        std::make_shared<CodingConstructor>(context, traits().contains(ElementTraits::hasFailableCodingInitializer));
    coding->setAccessLevel(AccessLevel::internal);
    return {view, coding};
}

std::vector<std::shared_ptr<GestureRecognizerElement>> ViewElement::gestureRecognizers() const
{
    const auto connections = elementFor<ConnectionsElement>();
    if (!connections)
        return {};
    std::vector<std::string> destinations;
    // One view can hold several collections of this name, so the destinations of all of them are
    // gathered into one list before the document is asked once.
    for (const auto& outlets : connections->propertiesFor<OutletCollectionProperty>()) {
        if (outlets->property() == "gestureRecognizers")
            destinations.push_back(outlets->destination());
    }
    if (destinations.empty())
        return {};
    return context()->gestureRecognizers(destinations);
}

void ViewElement::prepare(FileUnitContext& context)
{
    ObjectElement::prepare(context);
    // A view whose constraints are all placeholders is not registered, because the filtered list
    // is then empty.
    if (constraintsElement_ && !constraintsElement_->constraintsWithoutPlaceholders().empty())
        context.registerConstraintsOf(std::static_pointer_cast<ViewElement>(shared_from_this()));
    for (const auto& recognizer : gestureRecognizers()) {
        if (!recognizer->hasToolkitClass())
            continue;
        // A name that is already resolved is kept; the default identifier is used only when there
        // is none. The name is set before the preparation below, so that step runs with it in
        // place.
        recognizer->setDefaultVariableName(recognizer->resolvedVariableName().value_or(recognizer->defaultVariableID()));
        // The recognizer's own preparation is not used.
        recognizer->Element::prepare(context);
    }
}

}  // namespace ondrix
