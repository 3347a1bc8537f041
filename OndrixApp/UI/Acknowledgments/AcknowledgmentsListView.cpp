#include "OndrixAppUI/Acknowledgments/AcknowledgmentsListView.h"

#include "AppKitQt/NSEvent.h"

#include <string>

namespace ondrix {

namespace {

// The characters of the arrow keys, as key events carry them.
const std::string upArrow = "\xEF\x9C\x80";
const std::string downArrow = "\xEF\x9C\x81";

}  // namespace

AcknowledgmentsListView::AcknowledgmentsListView() : ScrollableStackView(NSUserInterfaceLayoutOrientation::vertical) {}

void AcknowledgmentsListView::keyDown(const NSEvent& event)
{
    const std::string& key = event.charactersIgnoringModifiers();
    const long step = key == upArrow ? -1 : key == downArrow ? 1 : 0;
    if (step == 0 || !onMove) return ScrollableStackView::keyDown(event);
    onMove(step);
}

}  // namespace ondrix
