/*
 * Makes a new mutable paragraph style on each call, so callers can change the result without
 * affecting a style returned earlier.
 */
#include "vynFoundationExtensions/ParagraphStyleExtensions.h"

namespace qo {

std::shared_ptr<NSMutableParagraphStyle> paragraphStyleWithLineSpacing(CGFloat lineSpacing) {
    auto style = std::make_shared<NSMutableParagraphStyle>();
    style->setLineSpacing(lineSpacing);
    return style;
}

std::shared_ptr<NSMutableParagraphStyle> paragraphStyleWithParagraphSpacing(CGFloat paragraphSpacing) {
    auto style = std::make_shared<NSMutableParagraphStyle>();
    style->setParagraphSpacing(paragraphSpacing);
    return style;
}

std::shared_ptr<NSMutableParagraphStyle> paragraphStyleWithParagraphStyle(const NSParagraphStyle& style) {
    // Starts from the given style's settings; later changes to the copy leave the source as it
    // was.
    return std::make_shared<NSMutableParagraphStyle>(style);
}

}  // namespace qo
