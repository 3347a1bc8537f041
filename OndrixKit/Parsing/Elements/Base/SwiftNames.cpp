#include "OndrixKit/Parsing/Elements/Base/SwiftNames.h"

#include "OndrixKit/Parsing/Elements/Base/TargetRuntime.h"

#include <algorithm>
#include <array>
#include <vector>

namespace ondrix {
namespace {

// Compared as whole, case-sensitive words, which is why both self and Self are listed. The groups
// only help the reader, since the search runs over the list as one flat array. Some entries, such
// as open, Type and Protocol, are reserved by Swift only in certain contexts, but they count as
// keywords here wherever the name is to be used.
constexpr std::string_view keywords[] = {
    // Declarations.
    "associatedtype", "class", "deinit", "enum", "extension", "fileprivate", "func", "import", "init", "inout",
    "internal", "let", "open", "operator", "private", "precedencegroup", "protocol", "public", "rethrows", "static",
    "struct", "subscript", "typealias", "var",
    // Statements.
    "break", "case", "catch", "continue", "default", "defer", "do", "else", "fallthrough", "for", "guard", "if", "in",
    "repeat", "return", "throw", "switch", "where", "while",
    // Expressions and types.
    "Any", "as", "await", "false", "is", "nil", "self", "Self", "super", "throws", "true", "try", "Type", "Protocol",
    // Patterns.
    "_",
};

// One framework class: its framework superclass and the members a generated name can meet. The lists hold
// properties and argument-less methods whose names read like the name of an interface object.
struct ClassRow {
    // The key of the row. It must be unique within its table, because the search stops at the
    // first match and a second row of the same name would never be read.
    std::string_view name;
    // Must name another row of the same table, or be empty at the root. A name without a row ends
    // the walk there without any error, and the members further up are then no longer found.
    std::string_view superclass;
    // Only what this class adds needs listing, since the walk collects the rest from the
    // superclasses. A member repeated further down, such as menu on NSPopUpButton and NSResponder,
    // does not change the answer.
    std::vector<std::string_view> members;
};

const std::vector<ClassRow>& appKitClasses()
{
    // Built on the first call and kept until the program ends. The pointers that findRow() hands
    // out lead into this vector, so it has to stay constant: growing it later could move the rows
    // and leave those pointers dangling.
    static const std::vector<ClassRow> rows = {
        {"NSObject", "", {"description", "debugDescription", "hash", "superclass", "className", "classForCoder"}},
        {"NSResponder", "NSObject", {"nextResponder", "menu", "undoManager", "touchBar", "userActivity",
                                     "acceptsFirstResponder"}},
        {"NSView", "NSResponder",
         {"window", "superview", "subviews", "frame", "bounds", "layer", "tag", "identifier", "toolTip", "isHidden",
          "alphaValue", "shadow", "constraints", "trackingAreas", "layoutGuides", "gestureRecognizers", "wantsLayer",
          "needsDisplay", "needsLayout", "enclosingScrollView", "enclosingMenuItem", "inputContext", "appearance",
          "effectiveAppearance", "safeAreaInsets", "safeAreaRect", "safeAreaLayoutGuide", "layoutMarginsGuide",
          "nextKeyView", "previousKeyView", "nextValidKeyView", "previousValidKeyView", "leadingAnchor",
          "trailingAnchor", "leftAnchor", "rightAnchor", "topAnchor", "bottomAnchor", "widthAnchor", "heightAnchor",
          "centerXAnchor", "centerYAnchor", "firstBaselineAnchor", "lastBaselineAnchor", "layout", "display",
          "visibleRect", "isFlipped", "isOpaque", "intrinsicContentSize", "fittingSize", "frameRotation",
          "boundsRotation", "autoresizingMask", "autoresizesSubviews", "focusRingType", "compositingFilter",
          "contentFilters", "backgroundFilters", "translatesAutoresizingMaskIntoConstraints",
          "userInterfaceLayoutDirection", "alignmentRectInsets", "baselineOffsetFromBottom", "allowedTouchTypes",
          "pressureConfiguration", "registeredDraggedTypes", "allowsVibrancy", "inLiveResize"}},
        {"NSControl", "NSView",
         {"cell", "target", "action", "stringValue", "intValue", "integerValue", "floatValue", "doubleValue",
          "objectValue", "attributedStringValue", "font", "alignment", "isEnabled", "formatter", "controlSize",
          "isContinuous", "baseWritingDirection", "lineBreakMode", "usesSingleLineMode", "refusesFirstResponder",
          "isHighlighted", "allowsExpansionToolTips"}},
        {"NSButton", "NSControl",
         {"title", "alternateTitle", "image", "alternateImage", "state", "bezelStyle", "isBordered", "isTransparent",
          "keyEquivalent", "keyEquivalentModifierMask", "sound", "imagePosition", "imageScaling", "contentTintColor",
          "bezelColor", "allowsMixedState", "attributedTitle", "symbolConfiguration"}},
        {"NSPopUpButton", "NSButton", {"menu", "pullsDown", "autoenablesItems", "selectedItem", "itemArray",
                                       "numberOfItems", "lastItem", "titleOfSelectedItem", "indexOfSelectedItem"}},
        {"NSTextField", "NSControl",
         {"placeholderString", "placeholderAttributedString", "textColor", "backgroundColor", "drawsBackground",
          "isBezeled", "isBordered", "isEditable", "isSelectable", "delegate", "bezelStyle", "preferredMaxLayoutWidth",
          "maximumNumberOfLines", "allowsDefaultTighteningForTruncation"}},
        {"NSSearchField", "NSTextField", {"recentSearches", "recentsAutosaveName", "searchMenuTemplate",
                                          "sendsWholeSearchString", "maximumRecents", "searchTextBounds"}},
        {"NSImageView", "NSControl", {"image", "imageScaling", "imageAlignment", "imageFrameStyle", "isEditable",
                                      "animates", "contentTintColor", "symbolConfiguration"}},
        {"NSTableCellView", "NSView", {"textField", "imageView", "objectValue", "backgroundStyle", "rowSizeStyle",
                                       "draggingImageComponents"}},
        {"NSTableRowView", "NSView", {"isSelected", "isEmphasized", "isGroupRowStyle", "selectionHighlightStyle",
                                      "backgroundColor", "interiorBackgroundStyle", "numberOfColumns"}},
        {"NSTableHeaderView", "NSView", {"tableView", "draggedColumn", "resizedColumn"}},
        {"NSScrollView", "NSView",
         {"documentView", "contentView", "verticalScroller", "horizontalScroller", "backgroundColor",
          "drawsBackground", "hasVerticalScroller", "hasHorizontalScroller", "borderType", "contentInsets",
          "scrollerInsets", "magnification", "documentVisibleRect", "contentSize", "findBarPosition"}},
        {"NSClipView", "NSView", {"documentView", "backgroundColor", "drawsBackground", "documentRect",
                                  "documentVisibleRect", "contentInsets"}},
        {"NSBox", "NSView", {"title", "titleFont", "contentView", "boxType", "borderColor", "fillColor", "borderWidth",
                             "cornerRadius", "contentViewMargins", "isTransparent", "titlePosition", "titleRect",
                             "borderRect"}},
        {"NSStackView", "NSView", {"arrangedSubviews", "views", "orientation", "alignment", "distribution", "spacing",
                                   "edgeInsets", "delegate", "detachedViews"}},
        {"NSSplitView", "NSView", {"arrangedSubviews", "delegate", "isVertical", "dividerStyle", "dividerColor",
                                   "dividerThickness", "autosaveName"}},
        {"NSTabView", "NSView", {"tabViewItems", "selectedTabViewItem", "delegate", "tabViewType", "font",
                                 "numberOfTabViewItems", "contentRect", "tabPosition"}},
        {"NSTableView", "NSControl", {"tableColumns", "headerView", "cornerView", "dataSource", "delegate",
                                      "backgroundColor", "gridColor", "rowHeight", "intercellSpacing", "selectedRow",
                                      "numberOfRows", "numberOfColumns", "style"}},
        {"NSOutlineView", "NSTableView", {"outlineTableColumn", "indentationPerLevel"}},
        {"NSCollectionView", "NSView", {"collectionViewLayout", "dataSource", "delegate", "backgroundColors",
                                        "backgroundView", "content", "itemPrototype", "isSelectable"}},
        {"NSViewController", "NSResponder",
         {"view", "title", "representedObject", "nibName", "nibBundle", "storyboard", "parent", "children",
          "presentingViewController", "presentedViewControllers", "preferredContentSize", "identifier",
          "viewIfLoaded", "isViewLoaded", "sourceItemView", "preferredScreenOrigin", "preferredMinimumSize",
          "preferredMaximumSize", "extensionContext"}},
        {"NSSplitViewController", "NSViewController", {"splitView", "splitViewItems", "minimumThicknessForInlineSidebars"}},
        {"NSTabViewController", "NSViewController", {"tabView", "tabViewItems", "selectedTabViewItemIndex", "tabStyle",
                                                     "transitionOptions"}},
        {"NSCollectionViewItem", "NSViewController", {"textField", "imageView", "collectionView", "isSelected",
                                                      "highlightState", "draggingImageComponents"}},
        {"NSWindow", "NSResponder",
         {"title", "subtitle", "contentView", "contentViewController", "toolbar", "windowController", "frame",
          "delegate", "firstResponder", "initialFirstResponder", "sheets", "attachedSheet", "sheetParent", "parent",
          "childWindows", "screen", "level", "styleMask", "backgroundColor", "isVisible", "tabbingIdentifier", "tab",
          "tabGroup", "identifier", "defaultButtonCell", "contentLayoutGuide", "contentLayoutRect", "appearance",
          "effectiveAppearance", "toolbarStyle", "titlebarAccessoryViewControllers", "frameAutosaveName",
          "representedURL", "representedFilename", "isMovable", "minSize", "maxSize", "contentMinSize",
          "contentMaxSize", "alphaValue", "hasShadow", "isOpaque", "isDocumentEdited", "windowNumber",
          "titleVisibility", "titlebarAppearsTransparent", "animationBehavior", "collectionBehavior",
          "isReleasedWhenClosed", "hidesOnDeactivate", "isRestorable", "backingScaleFactor", "isKeyWindow",
          "isMainWindow", "isZoomed", "isMiniaturized", "dockTile", "drawers", "miniwindowTitle", "miniwindowImage",
          "isExcludedFromWindowsMenu", "showsToolbarButton"}},
        {"NSPanel", "NSWindow", {"isFloatingPanel", "becomesKeyOnlyIfNeeded", "worksWhenModal"}},
        {"NSWindowController", "NSResponder",
         {"window", "document", "owner", "contentViewController", "storyboard", "windowNibName", "windowNibPath",
          "shouldCascadeWindows", "shouldCloseDocument", "windowFrameAutosaveName", "isWindowLoaded"}},
        {"NSMenu", "NSObject", {"items", "title", "supermenu", "delegate", "font", "numberOfItems", "highlightedItem",
                                "minimumWidth", "size", "autoenablesItems", "showsStateColumn",
                                "userInterfaceLayoutDirection", "menuBarHeight"}},
        {"NSToolbar", "NSObject", {"items", "visibleItems", "delegate", "identifier", "displayMode", "sizeMode",
                                   "isVisible", "showsBaselineSeparator", "allowsUserCustomization",
                                   "autosavesConfiguration", "selectedItemIdentifier", "centeredItemIdentifier"}},
        {"NSCell", "NSObject", {"title", "image", "state", "font", "tag", "target", "action", "stringValue",
                                "objectValue", "isEnabled", "isBordered", "isBezeled", "isEditable", "isSelectable",
                                "controlView", "controlSize", "alignment", "formatter", "menu", "representedObject",
                                "type", "cellSize", "isHighlighted", "backgroundStyle"}},
    };
    return rows;
}

// The counterpart for every runtime that is not AppKit. It has an NSObject row of its own because
// the two differ: className is a member in the AppKit table but not here, so the same name can be
// taken on one platform and free on the other. Rows never link across the two tables.
const std::vector<ClassRow>& uiKitClasses()
{
    // The same lifetime rule holds as for the AppKit table: built once, then constant, because
    // callers hold pointers to its rows.
    static const std::vector<ClassRow> rows = {
        {"NSObject", "", {"description", "debugDescription", "hash", "superclass", "classForCoder"}},
        {"UIResponder", "NSObject",
         {"next", "isFirstResponder", "canBecomeFirstResponder", "canResignFirstResponder", "inputView",
          "inputAccessoryView", "inputViewController", "inputAccessoryViewController", "undoManager", "keyCommands",
          "textInputMode", "textInputContextIdentifier", "userActivity", "editingInteractionConfiguration"}},
        {"UIView", "UIResponder",
         {"window", "superview", "subviews", "frame", "bounds", "center", "transform", "transform3D", "layer", "tag",
          "isHidden", "alpha", "backgroundColor", "tintColor", "tintAdjustmentMode", "contentMode", "mask",
          "constraints", "gestureRecognizers", "layoutGuides", "layoutMargins", "directionalLayoutMargins",
          "safeAreaInsets", "safeAreaLayoutGuide", "layoutMarginsGuide", "readableContentGuide",
          "keyboardLayoutGuide", "clipsToBounds", "isOpaque", "interactions", "traitCollection", "leadingAnchor",
          "trailingAnchor", "leftAnchor", "rightAnchor", "topAnchor", "bottomAnchor", "widthAnchor", "heightAnchor",
          "centerXAnchor", "centerYAnchor", "firstBaselineAnchor", "lastBaselineAnchor", "semanticContentAttribute",
          "effectiveUserInterfaceLayoutDirection", "motionEffects", "intrinsicContentSize",
          "isUserInteractionEnabled", "isMultipleTouchEnabled", "isExclusiveTouch", "contentScaleFactor",
          "autoresizingMask", "autoresizesSubviews", "translatesAutoresizingMaskIntoConstraints",
          "insetsLayoutMarginsFromSafeArea", "preservesSuperviewLayoutMargins", "focusGroupIdentifier",
          "restorationIdentifier", "overrideUserInterfaceStyle", "largeContentTitle", "largeContentImage",
          "showsLargeContentViewer", "clearsContextBeforeDrawing", "alignmentRectInsets", "forFirstBaselineLayout",
          "forLastBaselineLayout", "hasAmbiguousLayout", "isFocused", "canBecomeFocused"}},
        {"UIControl", "UIView",
         {"isEnabled", "isSelected", "isHighlighted", "state", "isTracking", "isTouchInside", "allTargets",
          "allControlEvents", "contentHorizontalAlignment", "contentVerticalAlignment",
          "effectiveContentHorizontalAlignment", "isContextMenuInteractionEnabled", "showsMenuAsPrimaryAction",
          "toolTip"}},
        {"UIButton", "UIControl",
         {"titleLabel", "imageView", "subtitleLabel", "configuration", "currentTitle", "currentImage",
          "currentTitleColor", "currentAttributedTitle", "currentBackgroundImage", "buttonType", "menu", "role",
          "contentEdgeInsets", "titleEdgeInsets", "imageEdgeInsets", "adjustsImageWhenHighlighted",
          "showsTouchWhenHighlighted", "changesSelectionAsPrimaryAction", "isPointerInteractionEnabled"}},
        {"UILabel", "UIView",
         {"text", "font", "textColor", "attributedText", "textAlignment", "numberOfLines", "lineBreakMode",
          "shadowColor", "shadowOffset", "isEnabled", "isHighlighted", "highlightedTextColor",
          "adjustsFontSizeToFitWidth", "minimumScaleFactor", "preferredMaxLayoutWidth", "baselineAdjustment"}},
        {"UIImageView", "UIView", {"image", "highlightedImage", "animationImages", "isHighlighted", "animationDuration",
                                   "animationRepeatCount", "isAnimating", "preferredSymbolConfiguration"}},
        {"UIScrollView", "UIView",
         {"contentOffset", "contentSize", "contentInset", "adjustedContentInset", "delegate", "isScrollEnabled",
          "isPagingEnabled", "bounces", "zoomScale", "refreshControl", "contentLayoutGuide", "frameLayoutGuide",
          "indicatorStyle", "keyboardDismissMode", "panGestureRecognizer", "pinchGestureRecognizer",
          "minimumZoomScale", "maximumZoomScale", "isDragging", "isDecelerating", "isTracking"}},
        {"UITableView", "UIScrollView",
         {"dataSource", "delegate", "rowHeight", "tableHeaderView", "tableFooterView", "backgroundView",
          "separatorColor", "separatorStyle", "visibleCells", "numberOfSections", "style", "isEditing",
          "sectionHeaderHeight", "sectionFooterHeight", "estimatedRowHeight"}},
        {"UICollectionView", "UIScrollView", {"collectionViewLayout", "dataSource", "delegate", "backgroundView",
                                              "visibleCells", "numberOfSections", "isEditing"}},
        {"UICollectionReusableView", "UIView", {"reuseIdentifier"}},
        {"UICollectionViewCell", "UICollectionReusableView",
         {"contentView", "backgroundView", "selectedBackgroundView", "isSelected", "isHighlighted",
          "configurationState", "contentConfiguration", "backgroundConfiguration"}},
        {"UITableViewCell", "UIView",
         {"textLabel", "detailTextLabel", "imageView", "contentView", "backgroundView", "selectedBackgroundView",
          "multipleSelectionBackgroundView", "accessoryView", "editingAccessoryView", "accessoryType",
          "editingAccessoryType", "reuseIdentifier", "isSelected", "isHighlighted", "isEditing", "selectionStyle",
          "indentationLevel", "indentationWidth", "separatorInset", "focusStyle", "showsReorderControl",
          "shouldIndentWhileEditing", "configurationState", "contentConfiguration", "backgroundConfiguration",
          "editingStyle", "showingDeleteConfirmation"}},
        {"UITableViewHeaderFooterView", "UIView",
         {"textLabel", "detailTextLabel", "contentView", "backgroundView", "reuseIdentifier", "configurationState",
          "contentConfiguration", "backgroundConfiguration"}},
        {"UIStackView", "UIView", {"arrangedSubviews", "axis", "distribution", "alignment", "spacing",
                                   "isBaselineRelativeArrangement", "isLayoutMarginsRelativeArrangement"}},
        {"UIWindow", "UIView", {"rootViewController", "windowLevel", "windowScene", "screen", "isKeyWindow",
                                "canResizeToFitContent"}},
        {"UIViewController", "UIResponder",
         {"view", "title", "navigationItem", "tabBarItem", "toolbarItems", "navigationController",
          "tabBarController", "splitViewController", "parent", "children", "storyboard", "presentedViewController",
          "presentingViewController", "preferredContentSize", "isEditing", "editButtonItem", "nibName", "nibBundle",
          "viewIfLoaded", "isViewLoaded", "traitCollection", "modalPresentationStyle", "modalTransitionStyle",
          "transitioningDelegate", "additionalSafeAreaInsets", "viewRespectsSystemMinimumLayoutMargins",
          "systemMinimumLayoutMargins", "restorationIdentifier", "restorationClass", "extensionContext",
          "presentationController", "popoverPresentationController", "sheetPresentationController",
          "definesPresentationContext", "providesPresentationContextTransitionStyle", "hidesBottomBarWhenPushed",
          "edgesForExtendedLayout", "extendedLayoutIncludesOpaqueBars", "overrideUserInterfaceStyle",
          "preferredStatusBarStyle", "prefersStatusBarHidden", "isModalInPresentation", "searchDisplayController",
          "tabBarObservedScrollView", "preferredFocusEnvironments", "isBeingPresented", "isBeingDismissed",
          "isMovingToParent", "isMovingFromParent"}},
        {"UITableViewController", "UIViewController", {"tableView", "refreshControl", "clearsSelectionOnViewWillAppear"}},
        {"UICollectionViewController", "UIViewController",
         {"collectionView", "collectionViewLayout", "installsStandardGestureForInteractiveMovement",
          "useLayoutToLayoutNavigationTransitions", "clearsSelectionOnViewWillAppear"}},
        {"UINavigationController", "UIViewController",
         {"navigationBar", "toolbar", "viewControllers", "topViewController", "visibleViewController", "delegate",
          "interactivePopGestureRecognizer", "isNavigationBarHidden", "isToolbarHidden", "hidesBarsOnSwipe",
          "hidesBarsOnTap", "hidesBarsWhenKeyboardAppears", "barHideOnSwipeGestureRecognizer",
          "barHideOnTapGestureRecognizer"}},
        {"UITabBarController", "UIViewController", {"tabBar", "viewControllers", "selectedViewController",
                                                    "selectedIndex", "delegate", "moreNavigationController",
                                                    "customizableViewControllers"}},
        {"UISplitViewController", "UIViewController", {"viewControllers", "delegate", "preferredDisplayMode",
                                                       "displayMode", "isCollapsed", "style"}},
        {"UIPageViewController", "UIViewController", {"viewControllers", "dataSource", "delegate",
                                                      "gestureRecognizers", "transitionStyle",
                                                      "navigationOrientation", "spineLocation", "isDoubleSided"}},
    };
    return rows;
}


const ClassRow* findRow(TargetRuntime runtime, std::string_view name)
{
    const auto& rows = isAppKit(runtime) ? appKitClasses() : uiKitClasses();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const ClassRow& one) { return one.name == name; });
    // Points at the row inside the static table, so the caller does not own it and may keep it.
    return row == rows.end() ? nullptr : &*row;
}

// The nearest class of the table for one outside it, by the kind its name tells.
std::string_view placedClass(TargetRuntime runtime, std::string_view name)
{
    // Called only for names without a row, so a listed class keeps its true place whatever its
    // name ends with: NSCollectionViewItem stays a view controller although it ends with Item.
    // Every result below must itself be a row of the matching table, otherwise the walk would have
    // nowhere to start.
    const bool appKit = isAppKit(runtime);
    // For example UIAlertController, which has no row, gets the members of UIViewController and,
    // above it, of UIResponder and NSObject.
    if (name.ends_with("Controller"))
        return appKit ? "NSViewController" : "UIViewController";
    // NSOpenPanel, for instance, is treated as an NSWindow. The test is limited to AppKit because
    // the UIKit table has no NSWindow row to return.
    if (appKit && (name.ends_with("Window") || name.ends_with("Panel")))
        return "NSWindow";
    // Has to come before the general Cell test. An AppKit cell such as NSButtonCell is no view and
    // must get the members of NSCell, not those of a UIKit class that the AppKit table does not
    // contain.
    if (appKit && name.ends_with("Cell"))
        return "NSCell";
    // Only UIKit names get this far. UICollectionViewListCell, for instance, is placed at
    // UICollectionViewCell, whose chain also brings in the members of UIView. UITableViewCell has
    // a row of its own and does not come here.
    if (name.ends_with("Cell"))
        return "UICollectionViewCell";
    // These kinds are given only the root's few members. Taking them for views would mark names
    // such as frame or window as used on an object like NSMenuItem, which has neither.
    if (name.ends_with("Menu") || name.ends_with("MenuItem") || name.ends_with("Recognizer") ||
        name.ends_with("Item") || name.ends_with("Toolbar") || name == "NSObject")
        return "NSObject";
    // Whatever is left counts as a view, including an empty name. MKMapView becomes an NSView or a
    // UIView depending on the runtime.
    return appKit ? "NSView" : "UIView";
}

// The row of the class and those of its superclasses, nearest first.
template <class Visit>
bool anyRowUp(TargetRuntime runtime, std::string_view name, Visit visit)
{
    const ClassRow* row = findRow(runtime, name);
    if (!row)
        row = findRow(runtime, placedClass(runtime, name));
    // Ends at the root, at a superclass without a row, or after 16 rows. The longest chain in the
    // tables has six, so the limit cuts nothing off today; it keeps a mistaken loop of superclass
    // names from running forever. A hierarchy deeper than 16 would need a higher limit.
    for (int depth = 0; row && depth < 16; ++depth) {
        // The first row accepted ends the walk. Looking for cell from NSSearchField visits
        // NSSearchField, NSTextField and NSControl and stops there, without reading NSView or
        // anything above it.
        if (visit(*row))
            return true;
        // An empty superclass marks the root and is turned into null without a search. Any other
        // name is looked up again in the table of the same runtime.
        row = row->superclass.empty() ? nullptr : findRow(runtime, row->superclass);
    }
    return false;
}

// Names the class that declares the member. Subclasses need no entry, because the look-up accepts
// any listed class that descends from className.
struct MemberRow {
    std::string_view className;
    std::string_view member;
};

// Colour members that are not optional; UIKit declares its colour members optional or implicitly unwrapped.
constexpr MemberRow nonOptionalColors[] = {
    {"NSClipView", "backgroundColor"},        {"NSScrollView", "backgroundColor"},
    {"NSTableView", "backgroundColor"},       {"NSTableView", "gridColor"},
    {"NSTextView", "backgroundColor"},        {"NSTextView", "insertionPointColor"},
    {"NSBox", "fillColor"},                   {"NSBox", "borderColor"},
    {"NSColorWell", "color"},                 {"NSDatePicker", "backgroundColor"},
    {"NSDatePicker", "textColor"},            {"NSBrowser", "backgroundColor"},
    {"NSMatrix", "backgroundColor"},          {"NSMatrix", "cellBackgroundColor"},
    {"NSLevelIndicator", "fillColor"},        {"NSLevelIndicator", "warningFillColor"},
    {"NSLevelIndicator", "criticalFillColor"}, {"NSDatePickerCell", "backgroundColor"},
    {"NSDatePickerCell", "textColor"},
};

}  // namespace

// Tests one complete identifier. Case counts, so class is a keyword and Class is not, and an empty
// name is not one either.
bool isSwiftKeyword(std::string_view name)
{
    return std::find(std::begin(keywords), std::end(keywords), name) != std::end(keywords);
}

bool isInheritedMember(TargetRuntime runtime, std::string_view frameworkClass, std::string_view name)
{
    return anyRowUp(runtime, frameworkClass, [&](const ClassRow& row) {
        return std::find(row.members.begin(), row.members.end(), name) != row.members.end();
    });
}

// A class counts as its own ancestor. NSOutlineView inherits from NSView because the walk passes
// NSTableView and NSControl and meets NSView as its fourth row. With a class from the other
// platform the answer is false unless both names are equal.
bool inheritsFrom(TargetRuntime runtime, std::string_view frameworkClass, std::string_view ancestor)
{
    // Comes before any table look-up so that classes without a row still match themselves.
    // NSTextView and NSColorWell appear in the colour list but not in the class table, and this
    // comparison is the only way their entries can match.
    if (frameworkClass == ancestor)
        return true;
    if (!findRow(runtime, frameworkClass))
        return false;
    return anyRowUp(runtime, frameworkClass, [&](const ClassRow& row) { return row.name == ancestor; });
}

// True when the colour member is listed for the class or for one of its ancestors. For
// NSOutlineView and gridColor the entry of NSTableView applies, since that is its superclass. For
// NSTextField and backgroundColor several entries share the member name, but none of their classes
// is an ancestor, so the result is false.
bool isNonOptionalColorMember(TargetRuntime runtime, std::string_view frameworkClass, std::string_view member)
{
    // The list holds AppKit classes only, so a UIKit runtime is answered without searching it.
    if (!isAppKit(runtime))
        return false;
    return std::any_of(std::begin(nonOptionalColors), std::end(nonOptionalColors), [&](const MemberRow& row) {
        // The cheap comparison of member names comes first, so the superclass chain is walked only
        // for entries about this member. Both parts must hold for the same entry: a matching
        // member on an unrelated class does not count.
        return row.member == member && inheritsFrom(runtime, frameworkClass, row.className);
    });
}

}  // namespace ondrix
