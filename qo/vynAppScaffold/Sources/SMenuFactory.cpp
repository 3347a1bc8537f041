/*
 * Makes edit and close items whose tags come from the SMenuId enums. Each public function supplies
 * its title, selector, key and identifier to one local helper, which sets the mask and then the
 * tag.
 */
#include "vynAppScaffold/SMenuFactory.h"

#include "vynUI/Extensions/EventVocabulary.h"
#include "vynUIExtensions/AppKit/Menus/NSMenu+Helpers.h"

#include "AppKitQt/NSEvent.h"

namespace qo::SMenuFactory {

namespace {

// The tag has no default, so a new item can't be added without choosing one; the mask falls back
// to Command.
std::shared_ptr<NSMenuItem> item(std::string title, Selector action, std::string keyEquivalent, long tag,
                                 std::uint64_t mask = NSEvent::ModifierFlags::command)
{
    auto made = std::make_shared<NSMenuItem>(std::move(title), std::move(action), std::move(keyEquivalent));
    made->setKeyEquivalentModifierMask(mask);
    return tagged(std::move(made), tag);
}

// Casts the enum to the plain number a menu item stores, so Id::copy becomes 301.
long tag(SMenuId::Edit id) { return long(id); }

}  // namespace

std::shared_ptr<NSMenuItem> separator() { return NSMenuItem::separatorItem(); }

namespace File {
std::shared_ptr<NSMenuItem> close() { return item("Close", "performClose:", "w", long(SMenuId::File::close)); }
}  // namespace File

namespace Edit {
using Id = SMenuId::Edit;
std::shared_ptr<NSMenuItem> cut() { return item("Cut", "cut:", "x", tag(Id::cut)); }
std::shared_ptr<NSMenuItem> copy() { return item("Copy", "copy:", "c", tag(Id::copy)); }
std::shared_ptr<NSMenuItem> paste() { return item("Paste", "paste:", "v", tag(Id::paste)); }
std::shared_ptr<NSMenuItem> selectAll() { return item("Select All", "selectAll:", "a", tag(Id::selectAll)); }
std::shared_ptr<NSMenuItem> transpose()
{
    // Control replaces Command here rather than adding to it.
    return item("Transpose", "transpose:", "t", tag(Id::transpose), NSEvent::ModifierFlags::control);
}
std::shared_ptr<NSMenuItem> complete()
{
    // The key is the escape character, combined with Option alone.
    return item("Complete", "complete:", SMenuKeyCharacter::escape, tag(Id::complete), NSEvent::ModifierFlags::option);
}
}  // namespace Edit

}  // namespace qo::SMenuFactory
