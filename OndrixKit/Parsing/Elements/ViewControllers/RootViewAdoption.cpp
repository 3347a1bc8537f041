/*
 * Ties a controller's layout guides and its root view's constraints to that root view. Both steps
 * can run again without harm: guides are compared by pointer before being appended, and a
 * constraint that already has a first item is skipped.
 */
#include "OndrixKit/Parsing/Elements/ViewControllers/RootViewAdoption.h"

#include "OndrixKit/Parsing/Elements/Constraints/ConstraintElement.h"
#include "OndrixKit/Parsing/Elements/Constraints/ConstraintsElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/Properties/LayoutGuidesElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

#include <algorithm>

namespace ondrix {

void adoptLayoutOfRootView(const Element& controller, ViewElement& root)
{
    if (const auto guides = controller.elementFor<LayoutGuidesElement>()) {
        auto& properties = root.properties();
        for (const auto& guide : guides->properties()) {
            if (std::find(properties.begin(), properties.end(), guide) == properties.end())
                properties.push_back(guide);
        }
    }
    if (const auto& constraints = root.constraintsElement()) {
        for (const auto& constraint : constraints->constraints()) {
            // An explicit first item must stay. Only an absent one is filled with the root's
            // object ID, as if the document had named the root view itself.
            if (constraint->firstItem())
                continue;
            constraint->setFirstItem(
                std::make_shared<StringProperty>(*constraint, root.objectID(), AttributeType("firstItem"), "firstItem"));
        }
    }
}

}  // namespace ondrix
