/*
 * Builds the capsule of buttons and keeps it in step with its kind, the pointer and the shared
 * highlighting setting. A press on copy, settings or info goes out through the callbacks, while a
 * press on the highlight button only writes the setting. The change comes back through the
 * observer to `showHighlighting`, which updates the stored flag, the button's image and the info
 * button. `applyKind` suspends that observer for the Swift kind, so the setting cannot bring XML
 * buttons back there.
 */
#include "OndrixAppUI/Preview/OverlayMenuView.h"

#include "OndrixApp/MediaAsset.h"
#include "OndrixApp/Settings/Persisted/AppSettings.h"

#include "vynFoundationExtensions/PlatformColor.h"
#include "vynUI/Extensions/CALayerExtensions.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUIExtensions/AppKit/Containers/NSStackView+Helpers.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"
#include "vynUIExtensions/Common/ClosureActions.h"

#include "AppKitQt/NSCursor.h"

#include <algorithm>
#include <utility>

namespace ondrix {

namespace {

std::unique_ptr<qo::Button> imageButton(const MediaAssetID& image)
{
    return std::unique_ptr<qo::Button>(qo::makeButton<qo::Button>(image.image(), true));
}

const qo::DynamicColor& buttonTint()
{
    static const qo::DynamicColor tint(qo::PlatformColor::rgb141414(), qo::PlatformColor::rgbDEDEDE());
    return tint;
}

}  // namespace

OverlayMenuView::OverlayMenuView(unsigned options)
    : TrackableView(options), outlineColor_(qo::PlatformColor::rgbD5D5D5(), qo::PlatformColor::rgb545454())
{
}

void OverlayMenuView::setKind(Kind kind)
{
    kind_ = kind;
    applyKind();
}

qo::StackView& OverlayMenuView::stackView()
{
    return stackView_.get([] {
        auto stack = qo::make<qo::StackView>();
        stack->setEdgeInsets(NSEdgeInsets{5, 6.5, 5, 6.5});
        stack->setSpacing(6.5);
        return stack;
    });
}

qo::Button& OverlayMenuView::copyButton() { return copyButton_.get([] { return imageButton(MediaAsset::Editor::copy); }); }

qo::Button& OverlayMenuView::settingsButton()
{
    return settingsButton_.get([] { return imageButton(MediaAsset::Editor::settings); });
}

qo::Button& OverlayMenuView::infoButton() { return infoButton_.get([] { return imageButton(MediaAsset::Editor::info); }); }

// Made without an image, because the image depends on the setting and is given by
// `showHighlighting`.
qo::Button& OverlayMenuView::highlightButton()
{
    return highlightButton_.get([] { return std::make_unique<qo::Button>(); });
}

void OverlayMenuView::setupUI()
{
    setWantsLayer(true);
    layer()->setBorderWidth(1);
    setBackgroundColor(NSColor::windowBackgroundColor());
    qo::StackView& stack = stackView();
    stackView_.addTo(*this);
    // The pairs set the order in the stack. Each button is first given to the stack, and only then
    // does its holder let go, so the button always has an owner; the accessors are still used
    // afterwards.
    for (auto [button, held] : {std::pair{&infoButton(), &infoButton_}, std::pair{&copyButton(), &copyButton_},
                                std::pair{&highlightButton(), &highlightButton_},
                                std::pair{&settingsButton(), &settingsButton_}}) {
        stack.addArrangedSubview(button);
        held->release();
    }
    // The resting state, before the pointer has entered for the first time.
    setAlphaValue(defaultAplha);
    for (qo::Button* button : {&copyButton(), &highlightButton(), &settingsButton(), &infoButton()}) {
        button->setContentTintColor(buttonTint().dynamic());
        button->setBordered(false);
    }
    using Options = NSTrackingArea::Options;
    setØoptions(Options::mouseEnteredAndExited | Options::mouseMoved | Options::activeAlways);
}

void OverlayMenuView::setupLayout() { qo::activate(qo::LayoutConstraintPin().edges({&stackView()})); }

void OverlayMenuView::setupHandlers()
{
    using Menu = OverlayMenuView;
    // The callbacks are looked up at the moment of the press, so the host may set or replace them
    // after setup.
    qo::setHandler(copyButton(), this, [](Menu& menu) {
        if (menu.onCopy) menu.onCopy(menu.copyButton());
    });
    qo::setHandler(settingsButton(), this, [](Menu& menu) {
        if (menu.onPreferences) menu.onPreferences();
    });
    qo::setHandler(infoButton(), this, [](Menu& menu) {
        if (menu.onInfo) menu.onInfo(menu.infoButton());
    });
    // Writes the opposite of what is shown and leaves the view alone; other menus that observe the
    // setting follow in the same way.
    qo::setHandler(highlightButton(), this,
                   [](Menu& menu) { AppSettings::shared()->setShouldHighlightDocument(!menu.isHighlighted()); });
    // This pointer shares the count of `lifetime_` but points at the menu, which is owned by its
    // superview and not by a shared pointer. Releasing it never deletes the menu, and once the
    // menu's own `lifetime_` is destroyed, a weak reference made from it expires.
    highlightObserver_ = AppSettings::shared()->shouldHighlightDocumentSetting().observe<Menu>(
        std::shared_ptr<Menu>(lifetime_, this), true,
        [](const std::shared_ptr<Menu>& menu) { menu->showHighlighting(AppSettings::shared()->shouldHighlightDocument()); });
    const NSWeakReference<Menu> weak(this);
    onTrackingStatusDidChanged.setCallback([weak](const bool& isMouseOver) {
        if (Menu* menu = weak.get()) menu->setAlphaValue(isMouseOver ? 1.0 : defaultAplha);
    });
}

void OverlayMenuView::setupDefaults() { setKind(Kind::xml); }

void OverlayMenuView::setupAppearance(qo::SystemAppearance appearance)
{
    // A layer takes a fixed CGColor that does not follow the appearance, so the outline is
    // resolved anew for each one.
    layer()->setBorderColor(outlineColor_.colorFor(appearance)->cgColor());
}

void OverlayMenuView::applyKind()
{
    // Suspended for every kind first and resumed only for XML. The observer is null until
    // `setupHandlers` has run, and the kind may be set before that.
    if (highlightObserver_) highlightObserver_->setSuspended(true);
    switch (kind_) {
    // The info button is left to `showHighlighting`, since here it also depends on the setting.
    case Kind::xml:
        qo::setVisible(copyButton(), false);
        qo::setVisible(highlightButton(), true);
        if (highlightObserver_) highlightObserver_->setSuspended(false);
        break;
    case Kind::swift:
        qo::setVisible(copyButton(), true);
        qo::setVisible(highlightButton(), false);
        qo::setVisible(infoButton(), false);
        break;
    }
}

void OverlayMenuView::showHighlighting(bool highlighted)
{
    isHighlighted_ = highlighted;
    // The image shows what a press will do, not the present state: while highlighting is on, it is
    // the one for switching it off.
    highlightButton().setImage((highlighted ? MediaAsset::Editor::highlightOff : MediaAsset::Editor::highlightOn).image());
    qo::setVisible(infoButton(), highlighted && kind_ == Kind::xml);
}

void OverlayMenuView::mouseMoved(const NSEvent& event)
{
    NSCursor::arrowCursor()->set();
    TrackableView::mouseMoved(event);
}

void OverlayMenuView::resetCursorRects()
{
    // Rectangles for earlier bounds go first, so that only the current area sets the arrow.
    discardCursorRects();
    addCursorRect(bounds(), NSCursor::arrowCursor());
}

void OverlayMenuView::layout()
{
    // The base lays out first, so the radius comes from the final bounds: 120 by 30 points gives
    // 15.
    TrackableView::layout();
    CGSize size = bounds().size;
    qo::setRoundedCorners(*layer(), std::min(size.width, size.height) / 2);
}

}  // namespace ondrix
