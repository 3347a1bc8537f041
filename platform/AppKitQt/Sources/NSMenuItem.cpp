/*
 * Keeps a menu entry's values in the item itself and copies them into a QAction once one is asked
 * for. Setters whose value is shown store it and then call refreshAction, which rewrites the whole
 * QAction, or does nothing while there is none. Choosing the QAction runs perform, which sends the
 * item's action through the shared application. Matching a key event reads only the stored key and
 * modifier mask, so it works without a QAction.
 */
#include "AppKitQt/NSMenuItem.h"

#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace {

const std::string tab = "\t";
const std::string backTab = "\x19";

constexpr std::uint64_t keyboardModifiers = NSEvent::ModifierFlags::shift | NSEvent::ModifierFlags::control |
                                            NSEvent::ModifierFlags::option | NSEvent::ModifierFlags::command;

// Exactly one byte, so an empty string or a letter of several UTF-8 bytes, such as "é", is not a
// letter here and is matched like a symbol.
bool isAsciiLetter(const std::string& text)
{
    return text.size() == 1 && ((text[0] >= 'a' && text[0] <= 'z') || (text[0] >= 'A' && text[0] <= 'Z'));
}

int qtKeyFor(const QString& key)
{
    // Only the first character counts; an empty string gives 0. Qt numbers letter keys by their
    // capitals, so "k" becomes Qt::Key_K.
    char32_t c = key.toUcs4().value(0);
    switch (c) {
    case 0x1b: return Qt::Key_Escape;
    case '\r': return Qt::Key_Return;
    case '\t': return Qt::Key_Tab;
    case 0x7f: return Qt::Key_Backspace;
    default: return int(QChar::toUpper(c));
    }
}

// The key equivalent as the second column of the QAction's text: Qt shows what follows a tab there. It is
// only shown; the application matches key equivalents itself.
QString shortcutText(const std::string& keyEquivalent, std::uint64_t mask)
{
    if (keyEquivalent.empty()) return {};
    // Among ASCII letters only capitals are at or below 'Z', so "K" with Command is shown with
    // Shift as well.
    if (isAsciiLetter(keyEquivalent) && keyEquivalent[0] <= 'Z') mask |= NSEvent::ModifierFlags::shift;
    Qt::KeyboardModifiers modifiers;
    if (mask & NSEvent::ModifierFlags::command) modifiers |= Qt::ControlModifier;
    if (mask & NSEvent::ModifierFlags::control) modifiers |= Qt::MetaModifier;
    if (mask & NSEvent::ModifierFlags::option) modifiers |= Qt::AltModifier;
    if (mask & NSEvent::ModifierFlags::shift) modifiers |= Qt::ShiftModifier;
    QKeyCombination combination(modifiers, Qt::Key(qtKeyFor(QString::fromStdString(keyEquivalent))));
    return QKeySequence(combination).toString(QKeySequence::NativeText);
}

} // namespace

NSMenuItem::NSMenuItem(std::string title, std::optional<Selector> action, std::string keyEquivalent)
    : title_(std::move(title)), action_(std::move(action)), keyEquivalent_(std::move(keyEquivalent))
{
}

NSMenuItem::~NSMenuItem() = default;

std::shared_ptr<NSMenuItem> NSMenuItem::separatorItem()
{
    auto item = std::make_shared<NSMenuItem>();
    item->separator_ = true;
    item->enabled_ = false;
    return item;
}

void NSMenuItem::setTitle(std::string title)
{
    title_ = std::move(title);
    refreshAction();
}

void NSMenuItem::setAttributedTitle(std::optional<NSAttributedString> title)
{
    attributedTitle_ = std::move(title);
    refreshAction();
}

void NSMenuItem::setKeyEquivalent(std::string keyEquivalent)
{
    keyEquivalent_ = std::move(keyEquivalent);
    refreshAction();
}

void NSMenuItem::setKeyEquivalentModifierMask(std::uint64_t mask)
{
    modifierMask_ = mask;
    refreshAction();
}

NSMenuItem::KeyEquivalentMatch NSMenuItem::keyEquivalentMatch(const NSEvent& event) const
{
    using Match = KeyEquivalentMatch;
    if (keyEquivalent_.empty() || separator_ || event.type() != NSEvent::EventType::keyDown) return Match::none;
    // Flags outside these four, such as Caps Lock, are dropped on both sides, or they would spoil
    // the equality tests below.
    std::uint64_t wanted = modifierMask_ & keyboardModifiers;
    std::uint64_t held = event.modifierFlags() & keyboardModifiers;
    // Shift-Tab types the back-tab character.
    const std::string& typed = event.charactersIgnoringModifiers();
    const std::string& pressed = typed == backTab ? tab : typed;
    if (isAsciiLetter(keyEquivalent_)) {
        if (keyEquivalent_[0] <= 'Z') wanted |= NSEvent::ModifierFlags::shift;
        // Setting bit 0x20 folds case: 'K' (0x4B) and 'k' (0x6B) both give 0x6B. Shift is judged
        // by the flags alone, so "k" with Command does not match Command-Shift-K.
        bool sameLetter = isAsciiLetter(pressed) && (pressed[0] | 0x20) == (keyEquivalent_[0] | 0x20);
        return sameLetter && wanted == held ? Match::exact : Match::none;
    }
    // "=" is the key that types "+" with Shift: pressed alone it still means "+", as weakly as a Shift typed.
    if (keyEquivalent_ == "+" && pressed == "=" && held == wanted) return Match::shiftTyped;
    if (pressed != keyEquivalent_) return Match::none;
    if (held == wanted) return Match::exact;
    // Shift may only type the character ("+", "?"); a Shift the item names must be held.
    bool onlyShiftMore = !(wanted & NSEvent::ModifierFlags::shift) && held == (wanted | NSEvent::ModifierFlags::shift);
    return onlyShiftMore ? Match::shiftTyped : Match::none;
}

void NSMenuItem::setEnabled(bool enabled)
{
    if (enabled == enabled_) return;
    enabled_ = enabled;
    refreshAction();
}

void NSMenuItem::setState(NSControlStateValue state)
{
    if (state == state_) return;
    state_ = state;
    refreshAction();
}

void NSMenuItem::setSubmenu(std::shared_ptr<NSMenu> submenu)
{
    submenu_ = std::move(submenu);
    refreshAction();
}

QAction* NSMenuItem::qtAction()
{
    if (!qtAction_) {
        qtAction_ = std::make_unique<QAction>();
        // The item owns the QAction, so the connection ends with it and cannot call a destroyed
        // item.
        QObject::connect(qtAction_.get(), &QAction::triggered, [this] { perform(); });
        // Setters called before now changed only the fields, so the new QAction takes them all
        // here.
        refreshAction();
    }
    return qtAction_.get();
}

void NSMenuItem::refreshAction()
{
    if (!qtAction_) return;
    std::string title = attributedTitle_ ? attributedTitle_->string().utf8() : title_;
    // Qt reads a single "&" as the mark of a mnemonic; "Cut & Paste" must go in as "Cut && Paste"
    // to show one.
    QString text = QString::fromStdString(title).replace('&', "&&");
    QString shortcut = shortcutText(keyEquivalent_, modifierMask_);
    if (!shortcut.isEmpty()) text += '\t' + shortcut;
    qtAction_->setText(text);
    qtAction_->setSeparator(separator_);
    qtAction_->setEnabled(enabled_);
    // A state that is neither off nor on leaves the action checkable but unchecked.
    qtAction_->setCheckable(state_ != NSControlStateValueOff);
    qtAction_->setChecked(state_ == NSControlStateValueOn);
    qtAction_->setMenu(submenu_ ? submenu_->qtMenu() : nullptr);
}

void NSMenuItem::perform()
{
    if (!action_ || separator_) return;
    // The action may drop the item from its menu, which may release it.
    auto keep = weak_from_this().lock();
    NSApplication::shared().sendAction(*action_, target(), this);
}
