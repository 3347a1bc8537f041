#pragma once
// Standard items that carry the fixed tags of the toolkit's menu identifiers (Close 200, Cut to Complete
// 300 to 305), so that validators and callers find them by tag.

#include "AppKitQt/NSMenuItem.h"

#include <memory>

namespace qo::SMenuFactory {

std::shared_ptr<NSMenuItem> separator();

namespace File {
std::shared_ptr<NSMenuItem> close();
}  // namespace File

namespace Edit {
std::shared_ptr<NSMenuItem> cut();
std::shared_ptr<NSMenuItem> copy();
std::shared_ptr<NSMenuItem> paste();
std::shared_ptr<NSMenuItem> selectAll();
std::shared_ptr<NSMenuItem> transpose();
std::shared_ptr<NSMenuItem> complete();
}  // namespace Edit

}  // namespace qo::SMenuFactory
