#pragma once
// Fresh mutable paragraph styles with one setting made.

#include "AppKit/NSParagraphStyle.h"

#include <memory>

namespace qo {

std::shared_ptr<NSMutableParagraphStyle> paragraphStyleWithLineSpacing(CGFloat lineSpacing);
std::shared_ptr<NSMutableParagraphStyle> paragraphStyleWithParagraphSpacing(CGFloat paragraphSpacing);
// Every setting copied from the style.
std::shared_ptr<NSMutableParagraphStyle> paragraphStyleWithParagraphStyle(const NSParagraphStyle& style);

}  // namespace qo
