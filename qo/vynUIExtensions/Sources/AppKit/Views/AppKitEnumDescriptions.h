#pragma once
// Descriptions for logs of the platform's event and visual-effect enumerations.

#include "AppKitQt/NSEvent.h"
#include "AppKitQt/NSVisualEffectView.h"
#include "vynUI/Extensions/AppKitDescriptions.h"

#include <string>

namespace qo {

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

}  // namespace qo
