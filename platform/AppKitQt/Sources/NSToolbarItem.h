#pragma once
// An item of a toolbar: an identifier, labels, an image or a view, and an action sent to its target or along
// the responder chain. In Qt it is one QAction, made when a toolbar first shows it: a button with the image as
// its icon, or a widget action around the view.

#include "AppKit/NSImage.h"
#include "AppKitQt/ActionTarget.h"
#include "Foundation/Badge.h"

#include <memory>
#include <optional>
#include <string>

using NSToolbarItemIdentifier = std::string;

class NSToolbar;
class NSView;
class QAction;

class NSToolbarItem : public ActionTarget {
public:
    explicit NSToolbarItem(NSToolbarItemIdentifier itemIdentifier);
    ~NSToolbarItem() override;

    const NSToolbarItemIdentifier& itemIdentifier() const { return itemIdentifier_; }

    // Held weakly; none sends the action along the responder chain.
    ActionTarget* target() const { return target_.get(); }
    void setTarget(ActionTarget* target) { target_ = target; }
    std::optional<Selector> action() const { return action_; }
    void setAction(std::optional<Selector> action) { action_ = std::move(action); }

    // Sends the action with the item as the sender, as choosing the item does; false when nothing received it.
    bool sendAction();

    // Shown under the icon, and as the tool tip.
    const std::string& label() const { return label_; }
    void setLabel(std::string label);
    // The name the customising menu lists the item by; the label while unset.
    const std::string& paletteLabel() const { return paletteLabel_.empty() ? label_ : paletteLabel_; }
    void setPaletteLabel(std::string paletteLabel) { paletteLabel_ = std::move(paletteLabel); }
    const std::shared_ptr<NSImage>& image() const { return image_; }
    void setImage(std::shared_ptr<NSImage> image);
    // The item owns its view, which it shows in place of a button; setting another destroys the one before.
    NSView* view() const { return view_.get(); }
    void setView(std::unique_ptr<NSView> view);

    // The toolbar showing the item, or null.
    NSToolbar* toolbar() const { return toolbar_.get(); }

    // The item's QAction, made on first use; triggering it sends the item's action.
    QAction* qtAction();

    // For the toolbar that shows the item, or stops showing it (null); the QAction only if it was made.
    void setToolbar(Badge<NSToolbar>, NSToolbar* toolbar);
    QAction* existingAction(Badge<NSToolbar>) const { return qtAction_.get(); }

private:

    void refreshAction();
    // Takes the action out of every widget showing it and destroys it.
    void dropAction();

    NSToolbarItemIdentifier itemIdentifier_;
    NSWeakReference<ActionTarget> target_;
    std::optional<Selector> action_;
    std::string label_;
    std::string paletteLabel_;
    std::shared_ptr<NSImage> image_;
    std::unique_ptr<NSView> view_;
    NSWeakReference<NSToolbar> toolbar_;
    std::unique_ptr<QAction> qtAction_;
};
