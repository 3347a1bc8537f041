/*
 * Turns raw AppKit values into readable text for descriptions. Single values are looked up in a
 * table by find, while sets of option bits go through optionSet, which joins the names of the
 * members present. A single value without an entry gives a fallback word, in some functions after
 * an assertion, whereas unnamed bits are left out silently. The tables are built during static
 * initialization, so these functions should not be called from another file's static initializers.
 * The last two functions return a mirror of the presentation options and a list of bezel styles
 * instead of text.
 */
#include "vynUI/Extensions/AppKitDescriptions.h"

#include "vynRuntime/Assertion.h"

#include <algorithm>
#include <map>
#include <source_location>
#include <utility>
#include <vector>

namespace qo {

namespace {

using Names = std::map<long, const char*>;
using Members = std::vector<std::pair<std::uint64_t, const char*>>;

// The fallback is returned unchanged, so a caller can pass null to tell a missing entry from a
// named one and then assert.
const char* find(const Names& names, long rawValue, const char* fallback)
{
    auto found = names.find(rawValue);
    return found == names.end() ? fallback : found->second;
}

// Lists the names of the members present in alphabetical order, whatever their order in the table.
// For modifier flags, 0x120000 holds 0x100000 and 0x20000 and gives "{command; shift}"; no bits
// give "{}". Names passed in by the caller are sorted in with the rest.
std::string optionSet(const Members& members, std::uint64_t bits, std::vector<std::string> names = {})
{
    // A member counts only when all its bits are set, which matters for masks of several bits. A
    // zero member would match every value, so it is skipped.
    for (const auto& [member, name] : members)
        if (member != 0 && (bits & member) == member) names.emplace_back(name);
    std::sort(names.begin(), names.end());
    std::string text = "{";
    // The separator goes before each name except the first, so none trails at the end.
    for (std::size_t i = 0; i < names.size(); ++i) text += (i ? "; " : "") + names[i];
    return text + "}";
}

// The keys are the raw values and have gaps, such as 21 and 28; a value in a gap is treated as
// unknown.
const Names eventTypes = {
    {1, "leftMouseDown"},      {2, "leftMouseUp"},       {3, "rightMouseDown"},    {4, "rightMouseUp"},
    {5, "mouseMoved"},         {6, "leftMouseDragged"},  {7, "rightMouseDragged"}, {8, "mouseEntered"},
    {9, "mouseExited"},        {10, "keyDown"},          {11, "keyUp"},            {12, "flagsChanged"},
    {13, "appKitDefined"},     {14, "systemDefined"},    {15, "applicationDefined"}, {16, "periodic"},
    {17, "cursorUpdate"},      {18, "rotate"},           {19, "beginGesture"},     {20, "endGesture"},
    {22, "scrollWheel"},       {23, "tabletPoint"},      {24, "tabletProximity"},  {25, "otherMouseDown"},
    {26, "otherMouseUp"},      {27, "otherMouseDragged"}, {29, "gesture"},         {30, "magnify"},
    {31, "swipe"},             {32, "smartMagnify"},     {33, "quickLook"},        {34, "pressure"},
    {37, "directTouch"},       {38, "changeMode"},
};

const Names eventSubtypes = {
    {0, "windowExposed"}, {1, "applicationActivated"}, {2, "applicationDeactivated"},
    {3, "touch"},         {4, "windowMoved"},          {8, "screenChanged"},
};

// The last entry spans the upper 16 bits, so it appears only when all of them are set, and then
// together with the eight single flags.
const Members modifierFlags = {
    {0x10000, "capsLock"}, {0x20000, "shift"},      {0x40000, "control"}, {0x80000, "option"},
    {0x100000, "command"}, {0x200000, "numericPad"}, {0x400000, "help"},  {0x800000, "function"},
    {0xFFFF0000, "deviceIndependentFlagsMask"},
};

const Names layoutAttributes = {
    {0, "notAnAttribute"}, {1, "left"},   {2, "right"},    {3, "top"},      {4, "bottom"},
    {5, "leading"},        {6, "trailing"}, {7, "width"},  {8, "height"},   {9, "centerX"},
    {10, "centerY"},       {11, "lastBaseline"}, {12, "firstBaseline"},
};

const Names materials = {
    {0, "appearanceBased"}, {1, "light"},          {2, "dark"},           {3, "titlebar"},
    {4, "selection"},       {5, "menu"},           {6, "popover"},        {7, "sidebar"},
    {8, "mediumLight"},     {9, "ultraDark"},      {10, "headerView"},    {11, "sheet"},
    {12, "windowBackground"}, {13, "hudWindow"},   {15, "fullScreenUI"},  {17, "toolTip"},
    {18, "contentBackground"}, {21, "underWindowBackground"}, {22, "underPageBackground"},
};

const Names blendingModes = {{0, "behindWindow"}, {1, "withinWindow"}};

// 0x400 has no entry, so that bit leaves no trace in the text.
const Members collectionBehaviors = {
    {0x1, "canJoinAllSpaces"},     {0x2, "moveToActiveSpace"},    {0x4, "managed"},
    {0x8, "transient"},            {0x10, "stationary"},          {0x20, "participatesInCycle"},
    {0x40, "ignoresCycle"},        {0x80, "fullScreenPrimary"},   {0x100, "fullScreenAuxiliary"},
    {0x200, "fullScreenNone"},     {0x800, "fullScreenAllowsTiling"}, {0x1000, "fullScreenDisallowsTiling"},
};

// Entries need not follow bit order, because optionSet sorts by name. Borderless has no bit and is
// added by windowStyleMaskDescription.
const Members styleMasks = {
    {0x1, "titled"},      {0x2, "closable"},          {0x4, "miniaturizable"},        {0x8, "resizable"},
    {0x1000, "unifiedTitleAndToolbar"}, {0x4000, "fullScreen"}, {0x8000, "fullSizeContentView"},
    {0x10, "utilityWindow"}, {0x40, "docModalWindow"}, {0x80, "nonactivatingPanel"}, {0x2000, "hudWindow"},
};

const Names modalResponses = {
    {-1000, "stop"}, {-1001, "abort"}, {-1002, "continue"}, {0, "cancel"}, {1, "ok"},
    {1000, "alertFirstButtonReturn"}, {1001, "alertSecondButtonReturn"}, {1002, "alertThirdButtonReturn"},
};

const Names popoverBehaviors = {{0, "applicationDefined"}, {1, "transient"}, {2, "semitransient"}};

const Names stackDistributions = {
    {-1, "gravityAreas"}, {0, "fill"}, {1, "fillEqually"}, {2, "fillProportionally"}, {3, "equalSpacing"},
    {4, "equalCentering"},
};

const Names bezelStyles = {
    {0, "automatic"},         {1, "rounded"},         {2, "regularSquare"},   {5, "disclosure"},
    {6, "shadowlessSquare"},  {7, "circular"},        {8, "texturedSquare"},  {9, "helpButton"},
    {10, "smallSquare"},      {11, "texturedRounded"}, {12, "roundRect"},     {13, "recessed"},
    {14, "roundedDisclosure"}, {15, "inline"},
};

const Names controlStates = {{-1, "mixed"}, {0, "off"}, {1, "on"}};

const Names elementCategories = {
    {0, "item"}, {1, "supplementaryView"}, {2, "decorationView"}, {3, "interItemGap"},
};

const Names tabStyles = {
    {-1, "unspecified"}, {0, "segmentedControlOnTop"}, {1, "segmentedControlOnBottom"}, {2, "toolbar"},
};

const Names activationTypes = {
    {0, "none"}, {1, "contentsClicked"}, {2, "actionButtonClicked"}, {3, "replied"}, {4, "additionalActionClicked"},
};

const Names lineBreakModes = {
    {0, "byWordWrapping"}, {1, "byCharWrapping"}, {2, "byClipping"}, {3, "byTruncatingHead"},
    {4, "byTruncatingTail"}, {5, "byTruncatingMiddle"},
};

const Names progressStyles = {{0, "bar"}, {1, "spinning"}};

const Names tableStyles = {{0, "automatic"}, {1, "fullWidth"}, {2, "inset"}, {3, "sourceList"}, {4, "plain"}};

// The position in this array is the bit number: "fullScreen" is at index 10 and so stands for 1 <<
// 10 = 1024. Inserting or reordering names would shift the meaning of those after them.
const char* const presentationOptionNames[] = {
    "autoHideDock",           "hideDock",           "autoHideMenuBar",         "hideMenuBar",
    "disableAppleMenu",       "disableProcessSwitching", "disableForceQuit",   "disableSessionTermination",
    "disableHideApplication", "disableMenuBarTransparency", "fullScreen",      "autoHideToolbar",
    "disableCursorLocationAssistance",
};

// The source location is taken inside this function, so the message names the file with the tables
// to extend, not the caller's file.
std::string unknownValueMessage(long rawValue)
{
    return "Unknown value: \"" + std::to_string(rawValue) + "\". Please update " +
           std::source_location::current().file_name();
}

}  // namespace

std::string eventTypeDescription(unsigned long rawValue)
{
    // The cast matches the signed key type of the table. A null fallback lets an unlisted type
    // reach the assertion; "unknown" is returned only if that call comes back.
    const char* name = find(eventTypes, long(rawValue), nullptr);
    if (name) return name;
    Assertion::shouldNeverHappen();
    return "unknown";
}

std::string eventSubtypeDescription(long rawValue)
{
    const char* name = find(eventSubtypes, rawValue, nullptr);
    if (name) return name;
    Assertion::shouldNeverHappen();
    return "unknown";
}

std::string modifierFlagsDescription(std::uint64_t flags) { return optionSet(modifierFlags, flags); }

std::string layoutAttributeDescription(NSLayoutConstraint::Attribute attribute)
{
    // Values without an entry are tolerated here: they give "Unknown" and no assertion.
    return find(layoutAttributes, long(attribute), "Unknown");
}

std::string visualEffectMaterialDescription(long rawValue) { return find(materials, rawValue, "Unknown"); }

std::string visualEffectBlendingModeDescription(long rawValue) { return find(blendingModes, rawValue, "Unknown"); }

std::string windowCollectionBehaviorDescription(std::uint64_t behavior)
{
    return optionSet(collectionBehaviors, behavior);
}

// Borderless is the absence of bits, so it cannot be tested for and is listed for every mask. Mask
// 0 gives "{borderless}", and 0x3 gives "{borderless; closable; titled}".
std::string windowStyleMaskDescription(std::uint64_t mask) { return optionSet(styleMasks, mask, {"borderless"}); }

// The fallback is lower case here and in the next two functions but capitalized in
// bezelStyleDescription, so code that compares the text must match the case.
std::string modalResponseDescription(long rawValue) { return find(modalResponses, rawValue, "unknown"); }

std::string popoverBehaviorDescription(long rawValue) { return find(popoverBehaviors, rawValue, "unknown"); }

std::string stackViewDistributionDescription(long rawValue) { return find(stackDistributions, rawValue, "unknown"); }

std::string bezelStyleDescription(long rawValue) { return find(bezelStyles, rawValue, "Unknown"); }

// The table includes the negative state, so -1 gives "mixed" and not the fallback.
std::string controlStateValueDescription(long rawValue) { return find(controlStates, rawValue, "Unknown"); }

std::string collectionElementCategoryDescription(long rawValue)
{
    return find(elementCategories, rawValue, "Unknown");
}

std::string tabViewControllerTabStyleDescription(long rawValue) { return find(tabStyles, rawValue, "Unknown"); }

std::string userNotificationActivationTypeDescription(long rawValue)
{
    return find(activationTypes, rawValue, "Unknown");
}

std::string lineBreakModeDescription(long rawValue)
{
    if (const char* name = find(lineBreakModes, rawValue, nullptr)) return name;
    // Unlike the plain lookups, a missing entry is reported with the value and the file to update
    // before the fallback is returned.
    Assertion::failure(unknownValueMessage(rawValue));
    return "Unknown";
}

std::string progressIndicatorStyleDescription(long rawValue)
{
    if (const char* name = find(progressStyles, rawValue, nullptr)) return name;
    Assertion::failure(unknownValueMessage(rawValue));
    return "Unknown";
}

std::string tableViewStyleDescription(long rawValue)
{
    if (const char* name = find(tableStyles, rawValue, nullptr)) return name;
    // This one hands the raw value itself to the assertion, and its fallback is lower case, unlike
    // the two functions before it.
    Assertion::unknown(rawValue);
    return "unknown";
}

// Lists every named option with true or false, not only those that are set. For 1024 the mirror
// has 13 children, of which only "fullScreen" is true; higher bits are ignored.
Mirror presentationOptionsMirror(std::uint64_t options)
{
    std::vector<Mirror::Child> children;
    // The array's own size bounds the loop, so a name appended there is picked up without a change
    // here. The 1ULL keeps the shift in a 64-bit type like the options.
    for (std::size_t bit = 0; bit < std::size(presentationOptionNames); ++bit)
        children.push_back({presentationOptionNames[bit], Any(bool(options & (1ULL << bit)))});
    return Mirror("NSApplication.PresentationOptions", std::move(children));
}

// Returns 21 raw values in a fixed order that is not numeric. They cover the 14 styles in the
// bezel table.
std::vector<long> allBezelStyleRawValues()
{
    std::vector<long> styles = {11, 8, 10, 6, 12, 14, 1, 2, 13, 15, 9, 5, 7};
    // These seven values are already in the list above, so callers must expect repeats.
    styles.insert(styles.end(), {15, 1, 2, 11, 12, 13, 14});
    // This layer counts as the newest system, which has the automatic style.
    styles.push_back(0);
    return styles;
}

}  // namespace qo
