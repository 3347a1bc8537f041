/*
 * Chooses a property class for a keyed child from its tag and key together, and returns null when
 * the pair is unknown. Colours and margins are only returned, while layout guides and the
 * autoresizing mask are also stored in the view, where a second matching child replaces the first.
 */
#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"

#include "OndrixKit/Parsing/Elements/View/Properties/AutoresizingMaskProperty.h"
#include "OndrixKit/Parsing/Elements/View/Properties/LayoutGuideProperty.h"
#include "OndrixKit/Parsing/Elements/View/ViewElement.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/EdgeInsetsProperty.h"

namespace ondrix {

std::shared_ptr<Property> tintColorProperty(const Property::NodeRef& node, const std::string& key, const Element& element)
{
    if (node->tag().name() != "color" || (key != "tintColor" && key != "backgroundColor"))
        return nullptr;
    return makeProperty<ColorProperty>(element, node, key);
}

std::shared_ptr<Property> makeKeyedProperty(const Property::NodeRef& node, const std::string& key, ViewElement& element)
{
    const std::string& tag = node->tag().name();
    if (tag == "color")
        return tintColorProperty(node, key, element);
    // Tag and key must both match, as "layoutMargins" occurs twice: on "edgeInsets" it gives inset
    // values, on "viewLayoutGuide" it gives a guide.
    if (tag == "directionalEdgeInsets" && key == "directionalLayoutMargins")
        return makeProperty<DirectionalEdgeInsetsProperty>(element, node, key);
    if (tag == "edgeInsets" && key == "layoutMargins")
        return makeProperty<EdgeInsetsProperty>(element, node, key);
    if (tag == "viewLayoutGuide" && key == "safeArea") {
        element.setSafeArea(makeLayoutGuideProperty<SafeAreaLayoutGuideProperty>(element, node, key));
        return element.safeArea();
    }
    if (tag == "keyboardLayoutGuide" && key == "keyboard") {
        auto keyboard = makeLayoutGuideProperty<KeyboardLayoutGuideProperty>(element, node, key);
        // Availability is set while the local pointer still owns the guide; after the move below,
        // the guide is reached through element.keyboard().
        keyboard->setAvailability(std::make_shared<Availability>(std::vector<AvailabilitySpec>{AvailabilitySpec::iOS_15_0}));
        element.setKeyboard(std::move(keyboard));
        return element.keyboard();
    }
    if (tag == "viewLayoutGuide" && key == "layoutMargins") {
        element.setLayoutMargins(makeLayoutGuideProperty<MarginsLayoutGuideProperty>(element, node, key));
        return element.layoutMargins();
    }
    if (tag == "autoresizingMask" && key == "autoresizingMask") {
        element.setAutoresizingMask(makeProperty<AutoresizingMaskProperty>(element, node, key));
        return element.autoresizingMask();
    }
    return nullptr;
}

}  // namespace ondrix
