/*
 * Gives text layout tests a ready stack in one object. The constructor fills the storage and
 * connects the parts, fragments collects what the layout manager enumerates, and replace edits the
 * text afterwards, so a test can compare fragments before and after a change.
 */
#pragma once
// A content storage, layout manager and container over a text, as a text view sets them up.

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSFont.h"
#include "TextKit/NSTextContentStorage.h"
#include "TextKit/NSTextLayoutManager.h"

#include <memory>
#include <vector>

namespace testing_textkit {

inline NSFont menlo(CGFloat size)
{
    auto descriptor = NSFontDescriptor::fontDescriptorWithFontAttributes({.family = "Menlo"});
    // If no font matches the descriptor, the system font of the same size stands in.
    return NSFont::fontWithDescriptor(descriptor, size).value_or(NSFont::systemFontOfSize(size));
}

struct TextStack {
    explicit TextStack(const NSString& text, CGFloat width = 100, NSFont font = menlo(13))
    {
        content->textStorage()->setAttributedString(NSAttributedString(text, {{NSFontAttributeName, Any(font)}}));
        content->addTextLayoutManager(layoutManager);
        // Only the width limits the lines; the height is the largest size.
        layoutManager->setTextContainer(std::make_shared<NSTextContainer>(CGSize(width, NSTextContainerLargestSize)));
    }

    std::vector<std::shared_ptr<NSTextLayoutFragment>> fragments(
        NSTextLayoutFragmentEnumerationOptions options = NSTextLayoutFragmentEnumerationOptions::ensuresLayout,
        std::optional<NSTextLocation> from = std::nullopt)
    {
        std::vector<std::shared_ptr<NSTextLayoutFragment>> result;
        layoutManager->enumerateTextLayoutFragmentsFromLocation(from, options, [&](const auto& fragment) {
            result.push_back(fragment);
            // Returning true keeps the enumeration going to the end.
            return true;
        });
        return result;
    }

    void replace(NSRange range, const NSString& text)
    {
        // The transaction brackets the edit so that the attached layout manager is told of it.
        content->performEditingTransaction([&] { content->textStorage()->replaceCharactersInRange(range, text); });
    }

    std::shared_ptr<NSTextContentStorage> content = std::make_shared<NSTextContentStorage>();
    std::shared_ptr<NSTextLayoutManager> layoutManager = std::make_shared<NSTextLayoutManager>();
};

} // namespace testing_textkit
