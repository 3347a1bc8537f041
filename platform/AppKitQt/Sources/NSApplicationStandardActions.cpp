// The application menu's standard actions: the about panel, hiding and showing the application, and
// bringing its windows to the front.
#include "AppKitQt/NSApplication.h"

#include "AppKit/NSFont.h"
#include "AppKit/NSImage.h"
#include "AppKitQt/NSImageView.h"
#include "AppKitQt/NSStackView.h"
#include "AppKitQt/NSTextField.h"
#include "AppKitQt/NSWindow.h"
#include "Foundation/Bundle.h"
#include "Foundation/NSNotificationCenter.h"
#include "Foundation/ProcessInfo.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

// Held through a shared pointer because the window-closing observer keeps its own copy, so the
// state stays valid for as long as that observer is registered.
struct NSApplication::StandardActionsState {
    // Null until the panel is first asked for, and null again once it has closed.
    std::shared_ptr<NSWindow> aboutPanel;
    bool hidden = false;
    // What `hide` hid, and the key window then.
    std::vector<QPointer<QWidget>> hiddenWidgets;
    // Not owned, and the window may be gone by the time of `unhide`, which therefore looks the
    // pointer up in `windows_` before using it.
    NSWindow* keyWindowWhenHidden = nullptr;
};

namespace {

// A missing key, a value that is not a string and an empty string all come back as nullopt, so
// callers need a single test before showing a line or taking a fallback.
std::optional<std::string> infoString(const Bundle& bundle, const std::string& key)
{
    auto value = bundle.objectForInfoDictionaryKey(key);
    if (!value) return std::nullopt;
    auto text = value->as<std::string>();
    if (!text || text->empty()) return std::nullopt;
    return text;
}

// "Version 1.2 (34)", without what the bundle does not say.
std::optional<std::string> versionLine(const Bundle& bundle)
{
    auto version = infoString(bundle, "CFBundleShortVersionString");
    auto build = infoString(bundle, "CFBundleVersion");
    // Either part may stand alone: a version of 1.2 without a build gives "Version 1.2", and a
    // build of 34 without a version gives "Version (34)".
    if (!version && !build) return std::nullopt;
    std::string line = "Version";
    if (version) line += " " + *version;
    if (build) line += " (" + *build + ")";
    return line;
}

NSTextField* panelLabel(const std::string& text, const NSFont& font)
{
    auto* label = NSTextField::labelWithString(text);
    label->setFont(font);
    label->setSelectable(true);
    return label;
}

// Fills a stack with what the bundle provides, measures it, makes a window of that size and then
// pins the stack to the window's content view. The caller's shared pointer owns the window.
std::shared_ptr<NSWindow> makeAboutPanel()
{
    auto bundle = Bundle::mainBundle();
    std::string name = infoString(*bundle, "CFBundleName").value_or(ProcessInfo::processInfo()->processName());

    auto* stack = new NSStackView;
    stack->setOrientation(NSUserInterfaceLayoutOrientation::vertical);
    stack->setAlignment(NSStackView::Attribute::centerX);
    stack->setSpacing(6);
    stack->setEdgeInsets(NSEdgeInsets{20, 32, 20, 32});
    // The icon needs both a name in the bundle and an image found under it; otherwise the panel
    // starts with the name.
    if (auto iconName = infoString(*bundle, "CFBundleIconFile"))
        if (auto icon = imageForResource(*bundle, *iconName)) {
            auto* iconView = new NSImageView;
            iconView->setImage(icon);
            iconView->setImageScaling(NSImageScaling::proportionallyUpOrDown);
            iconView->setAccessibilityIdentifier("icon");
            NSLayoutConstraint::activateConstraints({iconView->widthAnchor().constraintEqualToConstant(64),
                                                     iconView->heightAnchor().constraintEqualToConstant(64)});
            stack->addArrangedSubview(iconView);
            stack->setCustomSpacing(12, iconView);
        }
    auto* nameLabel = panelLabel(name, NSFont::boldSystemFontOfSize(14));
    nameLabel->setAccessibilityIdentifier("name");
    stack->addArrangedSubview(nameLabel);
    if (auto version = versionLine(*bundle)) {
        auto* versionLabel = panelLabel(*version, NSFont::systemFontOfSize(11));
        versionLabel->setAccessibilityIdentifier("version");
        stack->addArrangedSubview(versionLabel);
    }
    if (auto copyright = infoString(*bundle, "NSHumanReadableCopyright")) {
        auto* copyrightLabel = panelLabel(*copyright, NSFont::systemFontOfSize(10));
        copyrightLabel->setAccessibilityIdentifier("copyright");
        stack->addArrangedSubview(copyrightLabel);
        stack->setCustomSpacing(12, stack->arrangedSubviews()[stack->arrangedSubviews().size() - 2]);
    }

    // Measured before the window exists, since the window is created at the stack's size.
    stack->setFrameSize(stack->fittingSize());
    CGSize size = stack->frame().size;
    // A stack 180 wide gets a panel 260 wide, while one 400 wide keeps its own width.
    size.width = std::max<CGFloat>(size.width, 260);
    auto panel = std::make_shared<NSWindow>(CGRect(0, 0, size.width, size.height),
                                            NSWindow::StyleMask::titled | NSWindow::StyleMask::closable);
    panel->setTitle("About " + name);
    // The shared pointer owns the window, so closing must not release it as well.
    panel->setReleasedWhenClosed(false);
    NSView* content = panel->contentView();
    // Turned off before the edge constraints are activated, because constraints derived from the
    // stack's present frame would compete with them.
    stack->setTranslatesAutoresizingMaskIntoConstraints(false);
    content->addSubview(stack);
    NSLayoutConstraint::activateConstraints({stack->leadingAnchor().constraintEqualToAnchor(content->leadingAnchor()),
                                             stack->trailingAnchor().constraintEqualToAnchor(content->trailingAnchor()),
                                             stack->topAnchor().constraintEqualToAnchor(content->topAnchor()),
                                             stack->bottomAnchor().constraintEqualToAnchor(content->bottomAnchor())});
    panel->center();
    return panel;
}

// The widget that the window manager shows for the window: its own, or its tab group's frame.
QWidget* shownWidget(NSWindow& window) { return window.qtWidget()->window(); }

}  // namespace

// Must run before the other methods here, which dereference `standardActions_` without a test.
void NSApplication::installStandardActions()
{
    standardActions_ = std::make_shared<StandardActionsState>();
    implementAction("orderFrontStandardAboutPanel:", [this](NSObject*) { orderFrontStandardAboutPanel(); });
    implementAction("hide:", [this](NSObject*) { hide(); });
    implementAction("unhideAllApplications:", [this](NSObject*) { unhide(); });
    implementAction("arrangeInFront:", [this](NSObject*) { arrangeInFront(); });
    // No sender is given, so the closing of other windows arrives here too and the block compares
    // the sender with the panel. Dropping the panel makes the next request build a new one.
    NSNotificationCenter::defaultCenter()->addObserverForName(
        NSWindowWillCloseNotification, nullptr, nullptr, [state = standardActions_](const NSNotification& notification) {
            // The window stays alive through its own closing.
            if (state->aboutPanel && notification.object() == state->aboutPanel.get()) state->aboutPanel.reset();
        });
}

void NSApplication::orderFrontStandardAboutPanel()
{
    // Ends the hidden state first. Were the panel shown while `hidden` stayed true, the next
    // `hide` would return at once and leave it on screen.
    unhide();
    if (!standardActions_->aboutPanel) standardActions_->aboutPanel = makeAboutPanel();
    standardActions_->aboutPanel->makeKeyAndOrderFront();
}

NSWindow* NSApplication::aboutPanel() const { return standardActions_->aboutPanel.get(); }

bool NSApplication::isHidden() const { return standardActions_->hidden; }

void NSApplication::hide()
{
    StandardActionsState& state = *standardActions_;
    // A second pass would find the widgets already invisible and replace the list with an empty
    // one, leaving `unhide` nothing to show.
    if (state.hidden) return;
    state.hidden = true;
    // Recorded before any widget is hidden, since hiding the key window can change which window is
    // key.
    state.keyWindowWhenHidden = keyWindow_;
    state.hiddenWidgets.clear();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Menus and tool tips close by themselves.
        if (!widget->isVisible() || widget->windowType() == Qt::Popup || widget->windowType() == Qt::ToolTip) continue;
        // Only widgets visible now are listed, so windows that were already closed or ordered out
        // do not appear on `unhide`.
        state.hiddenWidgets.emplace_back(widget);
    }
    for (const auto& widget : state.hiddenWidgets) widget->hide();
}

void NSApplication::unhide()
{
    StandardActionsState& state = *standardActions_;
    // Lets the about panel and `arrangeInFront` call this whether or not the application is
    // hidden.
    if (!state.hidden) return;
    state.hidden = false;
    // The QPointer turns null if its widget was destroyed in the meantime.
    for (const auto& widget : state.hiddenWidgets)
        if (widget) widget->show();
    state.hiddenWidgets.clear();
    NSWindow* key = std::exchange(state.keyWindowWhenHidden, nullptr);
    // The search compares addresses alone, so a window that has left the list is never
    // dereferenced.
    if (key && std::find(windows_.begin(), windows_.end(), key) != windows_.end() && key->isVisible()) {
        shownWidget(*key)->raise();
        shownWidget(*key)->activateWindow();
    }
}

void NSApplication::arrangeInFront()
{
    unhide();
    // Walks a copy, so a change to `windows_` during raising cannot invalidate the loop. The key
    // window is left for last to end on top: with windows A, B and C and B key, the order of
    // raising is A, C, B.
    for (NSWindow* window : std::vector<NSWindow*>(windows_))
        if (window != keyWindow_ && window->isVisible()) shownWidget(*window)->raise();
    if (keyWindow_ && keyWindow_->isVisible()) {
        shownWidget(*keyWindow_)->raise();
        shownWidget(*keyWindow_)->activateWindow();
    }
}
