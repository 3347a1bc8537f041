#pragma once
// A menu entry: a title, an action sent to its target or along the responder chain, a key equivalent, and
// perhaps a submenu. In Qt it is one QAction, made when a menu first shows it.

#include "AppKitQt/ActionTarget.h"
#include "AppKitQt/NSCell.h"
#include "AppKitQt/NSEvent.h"
#include "Foundation/Badge.h"
#include "Foundation/NSAttributedString.h"

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class NSMenu;
class QAction;

// An item implements actions of its own, so that it can be its own target.
class NSMenuItem : public ActionTarget, public NSValidatedUserInterfaceItem, public std::enable_shared_from_this<NSMenuItem> {
public:
    // `keyEquivalent` is one character; an upper-case letter stands for the letter with Shift. The
    // modifier mask starts as Command.
    explicit NSMenuItem(std::string title = "", std::optional<Selector> action = std::nullopt,
                        std::string keyEquivalent = "");
    ~NSMenuItem() override;

    static std::shared_ptr<NSMenuItem> separatorItem();
    bool isSeparatorItem() const { return separator_; }

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    // Shown in place of the title when set. Qt shows the text after a tab as a second column; the tab stops
    // and other attributes are not shown.
    const std::optional<NSAttributedString>& attributedTitle() const { return attributedTitle_; }
    void setAttributedTitle(std::optional<NSAttributedString> title);

    std::optional<Selector> action() const override { return action_; }
    void setAction(std::optional<Selector> action) { action_ = std::move(action); }
    // Held weakly; none sends the action along the responder chain.
    ActionTarget* target() const { return target_.get(); }
    void setTarget(ActionTarget* target) { target_ = target; }
    long tag() const override { return tag_; }
    void setTag(long tag) { tag_ = tag; }
    const std::any& representedObject() const { return representedObject_; }
    void setRepresentedObject(std::any object) { representedObject_ = std::move(object); }

    const std::string& keyEquivalent() const { return keyEquivalent_; }
    void setKeyEquivalent(std::string keyEquivalent);
    std::uint64_t keyEquivalentModifierMask() const { return modifierMask_; }
    void setKeyEquivalentModifierMask(std::uint64_t mask);
    // How a key-down event matches the key equivalent: with exactly the item's modifiers, or, for a
    // character other than a letter, with Shift held besides them, as typing the character may need. A "+"
    // also matches the "=" key that types it with Shift, pressed without Shift; Shift-Tab is Tab with Shift.
    enum class KeyEquivalentMatch { none, exact, shiftTyped };
    KeyEquivalentMatch keyEquivalentMatch(const NSEvent& event) const;
    // Whether a key-down event is this item's key equivalent in either way.
    bool matchesKeyEquivalent(const NSEvent& event) const
    {
        return keyEquivalentMatch(event) != KeyEquivalentMatch::none;
    }

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // On shows a check mark beside the title.
    NSControlStateValue state() const { return state_; }
    void setState(NSControlStateValue state);

    const std::shared_ptr<NSMenu>& submenu() const { return submenu_; }
    void setSubmenu(std::shared_ptr<NSMenu> submenu);
    bool hasSubmenu() const { return submenu_ != nullptr; }
    // The menu holding the item, or null.
    NSMenu* menu() const { return menu_; }

    // The item's QAction, made on first use; choosing it sends the item's action.
    QAction* qtAction();

    // For the menu that takes the item, or lets it go (null), and sends its action.
    void setMenu(Badge<NSMenu>, NSMenu* menu) { menu_ = menu; }
    void perform(Badge<NSMenu>) { perform(); }

private:

    void refreshAction();
    void perform();

    std::string title_;
    std::optional<NSAttributedString> attributedTitle_;
    std::optional<Selector> action_;
    NSWeakReference<ActionTarget> target_;
    long tag_ = 0;
    std::any representedObject_;
    std::string keyEquivalent_;
    std::uint64_t modifierMask_ = NSEvent::ModifierFlags::command;
    bool enabled_ = true;
    NSControlStateValue state_ = NSControlStateValueOff;
    bool separator_ = false;
    std::shared_ptr<NSMenu> submenu_;
    NSMenu* menu_ = nullptr;
    std::unique_ptr<QAction> qtAction_;
};
