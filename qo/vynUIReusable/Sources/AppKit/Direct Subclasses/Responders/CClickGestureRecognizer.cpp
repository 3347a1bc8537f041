/*
 * Keeps a copy of the mouse-down event from the press until the recognizer resets, and logs each
 * press.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/CClickGestureRecognizer.h"

#include "vynRuntime/Logger.h"
#include "vynUIExtensions/AppKit/Views/AppKitEnumDescriptions.h"

namespace qo {

namespace {

Logger& log()
{
    static const std::shared_ptr<Logger> logger = Logger::create("gr", LogLevel::error);
    return *logger;
}

}  // namespace

CClickGestureRecognizer::CClickGestureRecognizer(ActionTarget* target, std::optional<Selector> action)
    : NSClickGestureRecognizer(target, std::move(action))
{
    log().traceInit();
}

void CClickGestureRecognizer::mouseDown(const NSEvent& event)
{
    // Stored before the base class sees the press, so whatever it triggers while handling the
    // event can already read it.
    x_mouseDownEvent = event;
    NSClickGestureRecognizer::mouseDown(event);
    log().verbose("mouseDown", LogDetails{{"type", qo::description(event.type())},
                                          {"modifierFlags", modifierFlagsDescription(event.modifierFlags())},
                                          {"clickCount", event.clickCount()},
                                          {"subtype", qo::description(event.subtype())}});
}

void CClickGestureRecognizer::reset()
{
    NSClickGestureRecognizer::reset();
    // Cleared after the base reset, so the event stays readable while that runs.
    x_mouseDownEvent.reset();
}

}  // namespace qo
