#pragma once
// A top-level window over a QWidget. Its content view fills it, and the layout engine runs over the content
// view whenever the window's size changes. Frames are in global coordinates, y up.

#include "AppKit/NSAppearance.h"
#include "AppKitQt/NSButton.h"
#include "AppKitQt/NSScreen.h"
#include "AppKitQt/NSView.h"
#include "Foundation/NSError.h"
#include "AppKitQt/NSResponder.h"

#include <QPointer>
#include <QRect>
#include <QSize>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class NSApplication;
class NSTitlebarAccessoryViewController;
class NSToolbar;
class NSWindowTabGroup;
class NSViewController;
class NSWindow;
class QWidget;

inline const NSNotificationName NSWindowWillCloseNotification = "NSWindowWillCloseNotification";
inline const NSNotificationName NSWindowDidResizeNotification = "NSWindowDidResizeNotification";

class NSWindowDelegate {
public:
    virtual ~NSWindowDelegate() = default;
    virtual void windowDidResize(NSWindow&) {}
    // Asked by `performClose` before the window closes.
    virtual bool windowShouldClose(NSWindow&) { return true; }
    virtual void windowWillClose(NSWindow&) {}
    virtual void windowWillEnterFullScreen(NSWindow&) {}
    virtual void windowWillExitFullScreen(NSWindow&) {}
    // After the window became the application's key window, or stopped being it.
    virtual void windowDidBecomeKey(NSWindow&) {}
    virtual void windowDidResignKey(NSWindow&) {}
};

// A window owned by a shared pointer stays alive through its own closing, until the main queue's next turn,
// so that whoever drops it while it closes (its delegate, a `windowWillClose` observer) does not pull it from
// under the close.
class NSWindow : public NSResponder, public std::enable_shared_from_this<NSWindow> {
public:
    struct StyleMask {
        static constexpr unsigned borderless = 0;
        static constexpr unsigned titled = 0x1;
        static constexpr unsigned closable = 0x2;
        static constexpr unsigned miniaturizable = 0x4;
        static constexpr unsigned resizable = 0x8;
        static constexpr unsigned fullScreen = 0x4000;
        static constexpr unsigned fullSizeContentView = 0x8000;
    };
    // How the window takes part in spaces, cycling and full screen; kept for the owner.
    struct CollectionBehavior {
        static constexpr unsigned defaultBehavior = 0;
        static constexpr unsigned canJoinAllSpaces = 0x1;
        static constexpr unsigned moveToActiveSpace = 0x2;
        static constexpr unsigned managed = 0x4;
        static constexpr unsigned transient = 0x8;
        static constexpr unsigned stationary = 0x10;
        static constexpr unsigned participatesInCycle = 0x20;
        static constexpr unsigned ignoresCycle = 0x40;
        static constexpr unsigned fullScreenPrimary = 0x80;
        static constexpr unsigned fullScreenAuxiliary = 0x100;
        static constexpr unsigned fullScreenNone = 0x200;
        static constexpr unsigned fullScreenAllowsTiling = 0x800;
        static constexpr unsigned fullScreenDisallowsTiling = 0x1000;
    };
    enum class TitleVisibility { visible = 0, hidden = 1 };
    // Whether the window joins others as a tab when it shows: preferred does, with the shown windows of its
    // tabbing identifier whose mode is preferred; automatic and disallowed windows show on their own.
    enum class TabbingMode { automatic = 0, preferred = 1, disallowed = 2 };
    // Where `addTabbedWindow` puts the new tab: after this window's tab (above) or before it (below).
    enum class OrderingMode { below = -1, out = 0, above = 1 };
    enum class ButtonType { closeButton = 0, miniaturizeButton = 1, zoomButton = 2 };

    NSWindow(const CGRect& contentRect, unsigned styleMask);
    ~NSWindow() override;

    unsigned styleMask() const { return styleMask_; }
    void setStyleMask(unsigned styleMask);
    unsigned collectionBehavior() const { return collectionBehavior_; }
    void setCollectionBehavior(unsigned behavior) { collectionBehavior_ = behavior; }
    // The window's place in the stack of windows; above the normal level it stays on top of the others.
    struct Level {
        static constexpr long normal = 0;
        static constexpr long floating = 3;
        static constexpr long modalPanel = 8;
        static constexpr long mainMenu = 24;
        static constexpr long statusBar = 25;
        static constexpr long popUpMenu = 101;
        static constexpr long screenSaver = 1000;
    };
    long level() const { return level_; }
    void setLevel(long level);

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    TitleVisibility titleVisibility() const { return titleVisibility_; }
    void setTitleVisibility(TitleVisibility visibility);
    bool titlebarAppearsTransparent() const { return titlebarTransparent_; }
    void setTitlebarAppearsTransparent(bool transparent);
    TabbingMode tabbingMode() const { return tabbingMode_; }
    void setTabbingMode(TabbingMode mode) { tabbingMode_ = mode; }
    // Windows of one identifier may be tabs of one frame. Unless set, it is made from the style mask, so
    // that windows of one style share it.
    std::string tabbingIdentifier() const;
    void setTabbingIdentifier(std::string identifier) { tabbingIdentifier_ = std::move(identifier); }

    // Window tabs. The windows of a tab group are the tabs of one top-level frame: a strip of their titles
    // (with a close button each) below their menu bar and toolbar, and the selected tab's window below it;
    // the others are hidden. Each keeps its own toolbar, title, content, frame autosave name and first
    // responder; all of them have the frame's frame. The selected tab's window is the key window while the
    // frame is active. Closing a tab closes its window as its close button does (the delegate is asked); the
    // frame goes with its last tab. A group of one window shows no strip. Every tab's window is visible while
    // the frame shows, the selected one or not.

    // The windows tabbed with this one, in tab order, itself included; empty while it stands alone.
    std::vector<NSWindow*> tabbedWindows() const;
    // Makes `window` a tab of this window's group (of a new one when this window has none), after or before
    // this window's tab; the window leaves any group it was in. The new tab is not selected. A disallowed
    // window, or either window when it is this one, is refused.
    void addTabbedWindow(NSWindow& window, OrderingMode ordered);
    // The actions "selectNextTab:" and "selectPreviousTab:": the tab after (before) the selected one, round
    // the ends, becomes selected and its window key.
    void selectNextTab();
    void selectPreviousTab();
    // "moveTabToNewWindow:": the window leaves its group for a frame of its own, shown and key.
    void moveTabToNewWindow();
    // "mergeAllWindows:": every shown window of the same identifier that is not disallowed becomes a tab of
    // this window's group, in the order of the application's windows; this window stays selected.
    void mergeAllWindows();

    // The path of the file the window shows; empty for none.
    const std::string& representedFilename() const { return representedFilename_; }
    void setRepresentedFilename(std::string path);
    // Represents the file and takes its name as the title.
    void setTitleWithRepresentedFilename(const std::string& path);

    // With a name the window's frame is kept in the user defaults under it, saved whenever the window moves
    // or resizes; the name alone restores nothing. Windows may share a name, and so one saved frame.
    const std::string& frameAutosaveName() const { return frameAutosaveName_; }
    bool setFrameAutosaveName(std::string name);
    // Takes the frame saved under the name; false when there is none or it is unreadable.
    bool setFrameUsingName(const std::string& name);
    void saveFrameUsingName(const std::string& name) const;
    // Kept for callers: the window's owners hold it, and closing never destroys it.
    bool isReleasedWhenClosed() const { return releasedWhenClosed_; }
    void setReleasedWhenClosed(bool released) { releasedWhenClosed_ = released; }

    // A titled window whose content view fills it (full-size content view) is frameless and draws its own
    // title strip over the content's top, with the close, miniaturize and zoom buttons its style allows;
    // dragging the strip moves the window. The strip's row is 28 points high; the buttons are 20 points
    // square at x 8, 32 and 56 and 4 points above the row's bottom, in the strip's y-up coordinates.
    // Any other titled window is decorated by the window manager, with the buttons its style allows; a hidden
    // title is not shown there. A window that is not resizable keeps the size its code gives it.

    // Set, a titled window with a full-size content view keeps the window manager's frame all the same: its
    // content lies below the frame and the menu bar, as in any other titled window.
    bool keepsWindowManagerFrame() const { return keepsWindowManagerFrame_; }
    void setKeepsWindowManagerFrame(bool keeps);

    // One of the buttons of the window's own title strip, or null: a window that the window manager
    // decorates has none, and neither has a style without the button's ability. The buttons' superview is
    // the strip, whose frame is the strip's place in the window.
    NSButton* standardWindowButton(ButtonType type) const;

    // Accessory views below the window's own title bar, top down; a window that the window manager
    // decorates keeps them without showing them. The window owns their views while they show.
    const std::vector<std::shared_ptr<NSTitlebarAccessoryViewController>>& titlebarAccessoryViewControllers() const
    {
        return accessories_;
    }
    void addTitlebarAccessoryViewController(std::shared_ptr<NSTitlebarAccessoryViewController> controller);
    void insertTitlebarAccessoryViewController(std::shared_ptr<NSTitlebarAccessoryViewController> controller,
                                               long index);
    void removeTitlebarAccessoryViewControllerAtIndex(long index);

    // The toolbar below the menu bar or the window's own title strip, taking its height from the content
    // view; the window holds it. A toolbar shows in one window at a time.
    const std::shared_ptr<NSToolbar>& toolbar() const { return toolbar_; }
    void setToolbar(std::shared_ptr<NSToolbar> toolbar);
    // Shows or hides the toolbar; the action "toggleToolbarShown:", whose items are enabled while there is one.
    void toggleToolbarShown();
    bool validateMenuItem(const NSMenuItem& item) override;

    // A resizable window never gets smaller, by the user or by code, than the smallest content size its
    // content view's constraints allow (its fitting size), as that stands when the window shows, takes a new
    // content view or a frame in code, or joins a tab group; a tab group's frame, than the largest of its
    // windows'.

    // The window's frame; the content rectangle under a window manager's decorations is not known before
    // the window shows, so until then frame and content rectangle are one but for the menu bar.
    CGRect frame() const;
    void setFrame(const CGRect& frame, bool display = true);
    void setFrameOrigin(const CGPoint& origin);
    CGRect contentRectForFrameRect(const CGRect& frame) const;
    // Resizes the window so that its content view gets the size; the top left corner stays.
    void setContentSize(const CGSize& size);
    // The part of the content view that no title bar covers.
    CGRect contentLayoutRect() const;
    std::shared_ptr<NSScreen> screen() const;
    // Between window coordinates (y up from the content view's bottom left) and screen coordinates (y up
    // from the primary screen's bottom left).
    CGPoint convertPointToScreen(const CGPoint& point) const;
    CGPoint convertPointFromScreen(const CGPoint& point) const;
    CGRect convertRectToScreen(const CGRect& rect) const;
    CGRect convertRectFromScreen(const CGRect& rect) const;
    // Moves the window to the middle of its screen's visible frame (the main screen's when it has none);
    // the size stays.
    void center();

    // The window owns its content view; setting another destroys the one before.
    NSView* contentView() const { return contentView_; }
    void setContentView(NSView* view);
    // Lays out the content view's subtree and the accessories' views. Every layout pass of the window ends
    // here: showing, resizing, accessories added, removed, hidden or shown, entering and leaving full screen;
    // each pass places the title strip and its standard buttons first, so an override that moves the
    // buttons after the platform's layout keeps them where it wants them.
    virtual void layoutIfNeeded();
    // Its view becomes the content view; it hears the window appear and disappear, and the window shows its
    // title when it has one. A window smaller than the view's fitting size grows to it first.
    const std::shared_ptr<NSViewController>& contentViewController() const { return contentViewController_; }
    void setContentViewController(std::shared_ptr<NSViewController> controller);

    NSResponder* firstResponder() const { return firstResponder_ ? firstResponder_ : const_cast<NSWindow*>(this); }
    // The view made first responder when the window first becomes key, held weakly; when none is set, the
    // first view of the key-view loop that can become key is, and with none the window stays its own first
    // responder. A first responder chosen before that moment stays.
    NSView* initialFirstResponder() const { return initialFirstResponder_; }
    void setInitialFirstResponder(NSView* view) { initialFirstResponder_ = view; }
    // False when the current first responder refuses to resign or the new one to become it.
    bool makeFirstResponder(NSResponder* responder);
    // The key views are the shown, enabled views of the window that accept first responder, along the loop of
    // their `nextKeyView`. These make the one after (before) `view`, outside its subtree, the first responder
    // and give it the keyboard focus; nothing when there is none. A view in no loop, or any view while `autorecalculatesKeyViewLoop` is
    // on (off by default), has the window recalculate the loop first.
    void selectKeyViewFollowingView(NSView* view);
    void selectKeyViewPrecedingView(NSView* view);
    // Links the views of the window that accept first responder into one loop, in rows from the top, each row
    // from the left.
    void recalculateKeyViewLoop();
    bool autorecalculatesKeyViewLoop() const { return autorecalculatesKeyViewLoop_; }
    void setAutorecalculatesKeyViewLoop(bool autorecalculates) { autorecalculatesKeyViewLoop_ = autorecalculates; }
    // Tab and Shift-Tab that no view took move along the key views from the first responder, and so do
    // the commands "insertTab:" and "insertBacktab:". Escape that no view took sends "cancelOperation:" from the
    // first responder along the chain.
    void keyDown(const NSEvent& event) override;

    // Null unless set; the effective appearance falls back to the application's.
    const std::shared_ptr<NSAppearance>& appearance() const { return appearance_; }
    void setAppearance(std::shared_ptr<NSAppearance> appearance);
    std::shared_ptr<NSAppearance> effectiveAppearance() const;

    NSWindowDelegate* delegate() const { return delegate_; }
    void setDelegate(NSWindowDelegate* delegate) { delegate_ = delegate; }

    bool isVisible() const;
    bool isKeyWindow() const;
    // Shows the window in front and makes it the key window: the window before it resigns, and the delegates
    // hear both changes. A window the user activates becomes key the same way. Also the action
    // "makeKeyAndOrderFront:".
    void makeKeyAndOrderFront();
    // Kept out of the application's Window menu.
    bool isExcludedFromWindowsMenu() const { return excludedFromWindowsMenu_; }
    void setExcludedFromWindowsMenu(bool excluded) { excludedFromWindowsMenu_ = excluded; }
    void orderOut();
    void close();
    // Closes the window as its close button does: when it is closable and the delegate agrees.
    void performClose();
    void performMiniaturize();
    void performZoom();
    void toggleFullScreen();

    // Shows the error's description in a window-modal alert and returns without waiting.
    void presentError(const NSError& error) override;

    QWidget* qtWidget() const;

    enum class BackingStoreType { retained = 0, nonretained = 1, buffered = 2 };
    enum class TitlebarSeparatorStyle { automatic = 0, none = 1, line = 2, shadow = 3 };

    // Qt buffers every window and makes its native window when it first shows, so the backing store is
    // only kept and every window is deferred.
    NSWindow(const CGRect& contentRect, unsigned styleMask, BackingStoreType backing, bool defer);
    BackingStoreType backingType() const { return backingType_; }

    // Kept for the title bar; a window that the window manager decorates draws its own separator.
    TitlebarSeparatorStyle titlebarSeparatorStyle() const { return separatorStyle_; }
    void setTitlebarSeparatorStyle(TitlebarSeparatorStyle style) { separatorStyle_ = style; }

    // Device pixels per point of the window's screen; 1 on no screen.
    CGFloat backingScaleFactor() const;
    // Where the mouse is now, in window coordinates (y up from the content view's bottom left).
    CGPoint mouseLocationOutsideOfEventStream() const;

    // For the content view: where it sits in the window's widget.
    QRect contentArea(Badge<NSView>) const { return contentArea(); }
    // For the application, after its main menu or its appearance changed.
    void refreshMenuBar(Badge<NSApplication>) { refreshMenuBar(); }
    void takeAppearance(Badge<NSApplication>) { takeAppearance(); }
    // For an accessory, after it was hidden or shown.
    void titlebarAccessoriesChanged(Badge<NSTitlebarAccessoryViewController>) { titlebarAccessoriesChanged(); }
    // For the toolbar, after its items or visibility changed.
    void toolbarChanged(Badge<NSToolbar>) { toolbarChanged(); }
    // For its tab group: the window joins it, or leaves it and stands alone again at the frame's geometry;
    // the strip showed or went; the window shows or hides in the frame; the frame moved, resized or was
    // activated.
    void setTabGroup(Badge<NSWindowTabGroup>, std::shared_ptr<NSWindowTabGroup> group) { tabGroup_ = std::move(group); }
    void leftTabGroup(Badge<NSWindowTabGroup>, const QRect& geometry);
    void tabStripChanged(Badge<NSWindowTabGroup>) { tabStripChanged(); }
    void notifyAppearance(Badge<NSWindowTabGroup>, void (NSViewController::*hook)()) { notifyAppearance(hook); }
    void autosaveFrame(Badge<NSWindowTabGroup>) const { autosaveFrame(); }
    static void followActiveWindowLater(Badge<NSWindowTabGroup>) { followActiveWindowLater(); }
    // For its tab group: the smallest size of the window's widget that its content allows.
    QSize minimumHostSize(Badge<NSWindowTabGroup>) { return minimumHostSize(); }

private:
    class Host;

    void selectKeyView(NSView* view, bool following);
    // The views that accept first responder, in the order of the recalculated loop.
    std::vector<NSView*> keyViewOrder() const;
    // Stops being the application's key window, when it is.
    void resignKey();
    // Makes the window (or none) the application's key window, telling the delegates of both windows.
    static void setKeyWindow(NSWindow* window);
    // Follows the window Qt made active, once the activation events of this turn are in.
    static void followActiveWindowLater();
    // Saves the frame under the autosave name, when there is one.
    void autosaveFrame() const;

    // Sizes the content view to the window and runs a layout pass.
    void contentSizeChanged();
    // The window's widget, title strip and views take its effective appearance, after it or the application's
    // changed.
    void takeAppearance();
    // The content view controller and the shown accessories hear the window appear or disappear.
    void notifyAppearance(void (NSViewController::*hook)());
    void titlebarAccessoriesChanged();
    // After the toolbar's items or visibility changed: the content view gives or takes its height.
    void toolbarChanged();
    // Shows the application's main menu in a menu bar above the content, or takes it away, keeping the
    // content's size: a titled window that the window manager decorates has one while there is a main menu
    // and the menu bar is visible.
    void refreshMenuBar();
    // Where the content view sits in the window's widget.
    QRect contentArea() const;
    // The Qt window flags of the style mask and level; a shown window is shown again.
    void applyWindowFlags();
    bool drawsOwnTitleBar() const;
    // The title the window manager shows.
    void applyQtTitle();
    // Gives the Qt window its new geometry (or size) past the fixed size of a window that is not resizable,
    // then fixes the new one.
    void setHostGeometry(const QRect& geometry);
    // The top-level widget the window shows in: its tab group's frame, or its own.
    QWidget* outerWidget() const;
    // After the tab strip showed or went: the content view gives or takes its height.
    void tabStripChanged();
    // Leaves the window's group, if any; it stands alone again, hidden. Answers the window then selected
    // in the group, or null.
    NSWindow* leaveTabGroup();
    // The tab `step` tabs from the selected one, round the ends, becomes selected and its window key.
    void selectTab(int step);
    // The shown window this window joins as a tab when it shows, or null.
    NSWindow* windowToJoin() const;
    // The windows "mergeAllWindows:" makes tabs of this window's group, in the order of the application's
    // windows: none while this window's tabbing is disallowed.
    std::vector<NSWindow*> windowsToMerge() const;
    void applySizeLimits();
    // The smallest size of the window's widget: the content's fitting size below the bars over it, when the
    // window is resizable.
    // Kept until the content or the style changes, the window is ordered front, or a frame is set in code:
    // each answer is a fitting size of the whole content.
    QSize minimumHostSize();
    // Once, when the window first becomes key: the initial first responder, or the first key view.
    void takeInitialFirstResponder();

    std::unique_ptr<Host> host_;
    NSView* contentView_ = nullptr;
    NSWindowDelegate* delegate_ = nullptr;
    unsigned collectionBehavior_ = CollectionBehavior::defaultBehavior;
    long level_ = Level::normal;
    unsigned styleMask_;
    std::string title_;
    TitleVisibility titleVisibility_ = TitleVisibility::visible;
    bool titlebarTransparent_ = false;
    bool keepsWindowManagerFrame_ = false;
    bool autorecalculatesKeyViewLoop_ = false;
    TabbingMode tabbingMode_ = TabbingMode::automatic;
    std::optional<std::string> tabbingIdentifier_;
    std::shared_ptr<NSWindowTabGroup> tabGroup_;
    std::string representedFilename_;
    std::string frameAutosaveName_;
    bool releasedWhenClosed_ = true;
    std::shared_ptr<NSAppearance> appearance_;
    std::shared_ptr<NSViewController> contentViewController_;
    std::vector<std::shared_ptr<NSTitlebarAccessoryViewController>> accessories_;
    std::shared_ptr<NSToolbar> toolbar_;
    NSResponder* firstResponder_ = nullptr;
    QPointer<NSView> initialFirstResponder_;
    bool tookInitialFirstResponder_ = false;
    std::optional<QSize> minimumHostSize_;
    bool excludedFromWindowsMenu_ = false;
    BackingStoreType backingType_ = BackingStoreType::buffered;
    TitlebarSeparatorStyle separatorStyle_ = TitlebarSeparatorStyle::automatic;
    // The frame last set and the Qt geometry it gave.
    std::optional<std::pair<CGRect, QRect>> setFrame_;
};
