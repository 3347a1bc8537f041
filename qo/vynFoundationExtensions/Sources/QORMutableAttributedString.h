#pragma once
// Builders over a mutable attributed string, changing it in place: whole-text operations (`Main`, made by
// qo::ext(string)) and attribute setters and appending (`Composable`). Ranges are UTF-16 ranges; an absent
// range means the whole current text.

#include "AppKit/NSColor.h"
#include "AppKit/NSFont.h"
#include "AppKit/NSParagraphStyle.h"
#include "Foundation/NSAttributedString.h"
#include "vynTypes/InstanceHolder.h"

#include <memory>
#include <optional>
#include <vector>

namespace qo {

class QORMutableAttributedString {
public:
    QORMutableAttributedString() = delete;

    using Instance = std::shared_ptr<NSMutableAttributedString>;
    using Attributes = NSAttributedString::Attributes;
    class Composable;

    class Main : public InstanceHolder<Instance> {
    public:
        using InstanceHolder::InstanceHolder;

        NSInteger length() const { return instance()->length(); }
        // The new text takes the attributes the platform gives replaced text.
        void setString(const NSString& string) const;
        void resetAttributes(std::optional<NSRange> range = std::nullopt) const;
        // Adds the attributes to every span between two delimiters and removes those delimiters; an unpaired
        // last delimiter stays. Each delimiter character must be one UTF-16 unit.
        void addAttributesToSpansEnclosedBy(const NSString& delimiter, const Attributes& attributes) const;
        Composable composable() const;
    };

    class Composable : public InstanceHolder<Instance> {
    public:
        using InstanceHolder::InstanceHolder;

        // Other attributes stay.
        void addAttribute(const NSAttributedString::Key& name, const Any& value, std::optional<NSRange> range = std::nullopt) const;
        // Every other attribute in the range is removed.
        void setAttribute(const NSAttributedString::Key& name, const Any& value, std::optional<NSRange> range = std::nullopt) const;
        void replaceAttributesWithFont(const NSFont& font, std::optional<NSRange> range = std::nullopt) const;
        void setParagraphStyle(std::shared_ptr<NSParagraphStyle> style, std::optional<NSRange> range = std::nullopt) const;
        void setFont(const NSFont& font, std::optional<NSRange> range = std::nullopt) const;
        void setForegroundColor(std::shared_ptr<NSColor> color, std::optional<NSRange> range = std::nullopt) const;
        void setBackgroundColor(std::shared_ptr<NSColor> color, std::optional<NSRange> range = std::nullopt) const;
        // The platform's underline-style bits, stored as a number.
        void setUnderlineStyle(NSInteger style, std::optional<NSRange> range = std::nullopt) const;
        void setUnderlineColor(std::shared_ptr<NSColor> color, std::optional<NSRange> range = std::nullopt) const;
        // Appends the text without attributes.
        void append(const NSString& string) const;
        void append(const NSString& string, const NSFont& font) const;
    };
};

inline QORMutableAttributedString::Main ext(std::shared_ptr<NSMutableAttributedString> string) {
    return QORMutableAttributedString::Main(std::move(string));
}

// A part of an attributed string's text, in characters, and the attributes in force over it.
struct AttributeRun {
    NSString::IndexRange range;
    NSAttributedString::Attributes attributes;
};

// The runs from the start of the text; runs that do not fall on character boundaries are left out.
std::vector<AttributeRun> attributeRuns(const NSAttributedString& string);
std::shared_ptr<NSMutableAttributedString> mutableAttributedString(const NSAttributedString& string);
// The largest size, stepping down by 0.2 from `maximumSize`, at which the text in the font takes one line of
// `width`. Never below `minimumSize`; the minimum at once for a width of 0, the maximum when it is below the
// minimum.
CGFloat fittingFontSize(const NSAttributedString& string, const NSFont& font, CGFloat width, CGFloat minimumSize,
                        CGFloat maximumSize);

}  // namespace qo
