/*
 * Maps enumeration values to fixed texts, with one switch per type. The switches have no default
 * label, so a compiler that warns about unhandled enumerators can point out one added later. The
 * return after each switch serves values outside the listed ones, which a cast from a raw number
 * can produce.
 */
#include "vynFoundationExtensions/PlatformValueTexts.h"

#include "vynRuntime/Assertion.h"

namespace qo {

std::string description(NSKeyValueChange change) {
    switch (change) {
        case NSKeyValueChangeSetting: return "setting";
        case NSKeyValueChangeInsertion: return "insertion";
        case NSKeyValueChangeRemoval: return "removal";
        case NSKeyValueChangeReplacement: return "replacement";
    }
    // This fallback starts with a capital, unlike those of the other overloads, which matters to
    // anyone searching logs for it.
    return "Unknown";
}

std::string description(NWPath::Status status) {
    switch (status) {
        case NWPath::Status::satisfied: return "satisfied";
        case NWPath::Status::unsatisfied: return "unsatisfied";
        case NWPath::Status::requiresConnection: return "requiresConnection";
    }
    return "unknown";
}

std::string description(UNAuthorizationStatus status) {
    switch (status) {
        case UNAuthorizationStatus::notDetermined: return "notDetermined";
        case UNAuthorizationStatus::denied: return "denied";
        case UNAuthorizationStatus::authorized: return "authorized";
        case UNAuthorizationStatus::provisional: return "provisional";
        case UNAuthorizationStatus::ephemeral: return "ephemeral";
    }
    // Of the four overloads, this one alone reports the stray number before it falls back to the
    // text.
    Assertion::unknown(static_cast<std::int64_t>(status));
    return "unknown";
}

std::string description(WKNavigationType type) {
    switch (type) {
        case WKNavigationType::linkActivated: return "linkActivated";
        case WKNavigationType::formSubmitted: return "formSubmitted";
        case WKNavigationType::backForward: return "backForward";
        case WKNavigationType::reload: return "reload";
        case WKNavigationType::formResubmitted: return "formResubmitted";
        case WKNavigationType::other: return "other";
    }
    return "unknown";
}

}  // namespace qo
