/*
 * Plain numbers without behaviour: the scoped enums name one outcome or mode at a time, while the
 * unscoped ones name single bits that are combined into a mask.
 */
#pragma once
// Values the application, its modal sessions and its user notifications use: modal responses, presentation
// options, activation options, popover behaviours and notification activation types.

#include <cstdint>

// The alert buttons count up from 1000, so the third is 1000 + 2 = 1002. `continue_` has its
// underscore because `continue` is a keyword.
enum class NSModalResponse : long {
    stop = -1000,
    abort = -1001,
    continue_ = -1002,
    cancel = 0,
    OK = 1,
    alertFirstButtonReturn = 1000,
    alertSecondButtonReturn = 1001,
    alertThirdButtonReturn = 1002,
};

// Joining flags with | gives an integer, which needs a cast to become this type again: hiding the
// Dock and the menu bar is 2 | 8 = 10. Default is the empty mask, so it can't be tested for with
// &.
enum NSApplicationPresentationOptions : std::uint64_t {
    NSApplicationPresentationDefault = 0,
    NSApplicationPresentationAutoHideDock = 1ULL << 0,
    NSApplicationPresentationHideDock = 1ULL << 1,
    NSApplicationPresentationAutoHideMenuBar = 1ULL << 2,
    NSApplicationPresentationHideMenuBar = 1ULL << 3,
    NSApplicationPresentationDisableAppleMenu = 1ULL << 4,
    NSApplicationPresentationDisableProcessSwitching = 1ULL << 5,
    NSApplicationPresentationDisableForceQuit = 1ULL << 6,
    NSApplicationPresentationDisableSessionTermination = 1ULL << 7,
    NSApplicationPresentationDisableHideApplication = 1ULL << 8,
    NSApplicationPresentationDisableMenuBarTransparency = 1ULL << 9,
    NSApplicationPresentationFullScreen = 1ULL << 10,
    NSApplicationPresentationAutoHideToolbar = 1ULL << 11,
    NSApplicationPresentationDisableCursorLocationAssistance = 1ULL << 12,
};

// These are bits as well, and 3 asks for both; there is no name for the empty mask.
enum NSApplicationActivationOptions : std::uint64_t {
    NSApplicationActivateAllWindows = 1ULL << 0,
    NSApplicationActivateIgnoringOtherApps = 1ULL << 1,
};

enum class NSPopoverBehavior : long { applicationDefined = 0, transient = 1, semitransient = 2 };

enum class NSUserNotificationActivationType : long {
    none = 0,
    contentsClicked = 1,
    actionButtonClicked = 2,
    replied = 3,
    additionalActionClicked = 4,
};
