/*
 * Gives platform enumerations a common description function, one overload for each type, so that
 * callers need not know which text function fits. An overload only casts the value to its raw
 * integer and passes it on; the wording comes from the functions it calls. The cast loses the
 * enumeration's type, so the pairing of overload and text function is what keeps equal raw numbers
 * of different enumerations apart. The list of bezel styles goes the other way, from raw numbers
 * to typed values.
 */
#pragma once
// Descriptions for logs of the platform's enumerations, the reflection of the presentation options and the
// lists of bezel styles and popover behaviours.

#include "AppKit/NSApplicationOptions.h"
#include "AppKit/NSParagraphStyle.h"
#include "AppKitQt/NSButton.h"
#include "AppKitQt/NSCollectionViewLayout.h"
#include "AppKitQt/NSEvent.h"
#include "AppKitQt/NSProgressIndicator.h"
#include "AppKitQt/NSStackView.h"
#include "AppKitQt/NSTabViewController.h"
#include "AppKitQt/NSTableView.h"
#include "AppKitQt/NSVisualEffectView.h"
#include "vynUI/Extensions/AppKitDescriptions.h"

#include <string>
#include <vector>

namespace qo {

// Event types go on as unsigned long; the other description overloads here cast to long.
inline std::string description(NSEvent::EventType type) { return eventTypeDescription((unsigned long)(type)); }
inline std::string description(NSEvent::EventSubtype subtype) { return eventSubtypeDescription(long(subtype)); }
inline std::string description(NSVisualEffectView::Material material)
{
    return visualEffectMaterialDescription(long(material));
}
inline std::string description(NSVisualEffectView::BlendingMode mode)
{
    return visualEffectBlendingModeDescription(long(mode));
}
inline std::string description(NSModalResponse response) { return modalResponseDescription(long(response)); }
inline std::string description(NSBezelStyle style) { return bezelStyleDescription(long(style)); }
inline std::string description(NSCollectionViewLayoutAttributes::ElementCategory category)
{
    return collectionElementCategoryDescription(long(category));
}
inline std::string description(NSLineBreakMode mode) { return lineBreakModeDescription(long(mode)); }
inline std::string description(NSPopoverBehavior behavior) { return popoverBehaviorDescription(long(behavior)); }
inline std::string description(NSProgressIndicator::Style style)
{
    return progressIndicatorStyleDescription(long(style));
}
inline std::string description(NSStackViewDistribution distribution)
{
    return stackViewDistributionDescription(long(distribution));
}
inline std::string description(NSTabViewControllerTabStyle style)
{
    return tabViewControllerTabStyleDescription(long(style));
}
inline std::string description(NSTableView::Style style) { return tableViewStyleDescription(long(style)); }
inline std::string description(NSUserNotificationActivationType type)
{
    return userNotificationActivationTypeDescription(long(type));
}
// `NSControlStateValue` is a plain integer: its description is `controlStateValueDescription`.

inline Mirror customMirror(NSApplicationPresentationOptions options) { return presentationOptionsMirror(options); }

// Keeps the order of the raw value list, and any repeats in it. The vector is built anew on each
// call, so a caller may change its copy.
inline std::vector<NSBezelStyle> allBezelStyles()
{
    std::vector<NSBezelStyle> styles;
    for (long rawValue : allBezelStyleRawValues()) styles.push_back(NSBezelStyle(rawValue));
    return styles;
}

}  // namespace qo
