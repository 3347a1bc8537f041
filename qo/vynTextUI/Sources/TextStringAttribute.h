#pragma once
// Text attributes with the range of text they cover, counted in any text mode.

#include "AppKit/NSColor.h"
#include "Foundation/NSAttributedString.h"
#include "vynFoundationTypes/QORTextRange.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class NSLayoutManager;

namespace qo {

// Attributes that copies share, never changed once made: the entries of a long text in a few colours keep a few
// dictionaries.
class SharedAttributes {
public:
    using Attributes = NSAttributedString::Attributes;

    SharedAttributes();
    SharedAttributes(Attributes attributes) : attributes_(std::make_shared<const Attributes>(std::move(attributes))) {}

    const Attributes& get() const { return *attributes_; }
    operator const Attributes&() const { return *attributes_; }

    bool empty() const { return attributes_->empty(); }
    std::size_t size() const { return attributes_->size(); }
    Attributes::const_iterator begin() const { return attributes_->begin(); }
    Attributes::const_iterator end() const { return attributes_->end(); }
    const Any* find(const NSAttributedString::Key& key) const { return attributes_->find(key); }
    bool contains(const NSAttributedString::Key& key) const { return attributes_->contains(key); }

    friend bool operator==(const SharedAttributes& a, const SharedAttributes& b)
    {
        return a.attributes_ == b.attributes_ || *a.attributes_ == *b.attributes_;
    }
    friend bool operator==(const SharedAttributes& a, const Attributes& b) { return *a.attributes_ == b; }

private:
    std::shared_ptr<const Attributes> attributes_;
};

struct TextStringAttribute {
    using Attributes = NSAttributedString::Attributes;

    QORTextRange range;
    SharedAttributes value;

    static TextStringAttribute backgroundColor(const QORTextRange& range, NSColor::Ptr color);
    static TextStringAttribute underlineColor(const QORTextRange& range, NSColor::Ptr color);
    static TextStringAttribute underlineStyle(const QORTextRange& range, NSInteger style);
    static TextStringAttribute tooltip(const QORTextRange& range, const std::string& text);
    static TextStringAttribute attribute(const QORTextRange& range, const NSAttributedString::Key& key, Any value);

    // Adds the attributes over the range of the string's text; nothing when the range does not lie on it. A
    // UTF-16 range past the end is reported.
    void applyTo(NSMutableAttributedString& string) const;
    // The same, as temporary attributes over the layout manager's text storage; nothing without one.
    void applyTemporaryTo(NSLayoutManager& layoutManager) const;

    // The range as UTF-16 units of the text, when it lies on it.
    std::optional<NSRange> nsRange(const NSString& string) const;
};

// What every part of the text ends with when `base` covers all of it, the entries are added over it in order
// (a later entry wins for the keys it sets) and `trailing` is added over all of it last: the fewest runs, tiling
// the text. Entries whose range does not lie on the text are left out, as `applyTo` leaves them out.
std::vector<NSAttributedString::AttributeRun> attributeRuns(const NSString& string, const TextStringAttribute::Attributes& base,
                                                            const std::vector<TextStringAttribute>& entries,
                                                            const TextStringAttribute::Attributes& trailing);
// The same runs over a part of the text only, tiling it, from the entries' ranges as `nsRange` gives them (one
// for each entry; an empty one for an entry left out).
std::vector<NSAttributedString::AttributeRun> attributeRuns(NSRange part, const TextStringAttribute::Attributes& base,
                                                            const std::vector<TextStringAttribute>& entries,
                                                            const std::vector<NSRange>& ranges,
                                                            const TextStringAttribute::Attributes& trailing);

// An entry's range in 32-bit numbers: a long text's colouring keeps one for each of a million entries. A range
// past 2^32 units (a text of 8 GB) is kept as an empty one, which leaves its entry out.
struct EntryRange {
    std::uint32_t location = 0;
    std::uint32_t length = 0;

    static EntryRange from(NSRange range)
    {
        if (range.location < 0 || range.length < 0 || NSMaxRange(range) > NSInteger(UINT32_MAX)) return {};
        return {std::uint32_t(range.location), std::uint32_t(range.length)};
    }
    NSRange nsRange() const { return {NSInteger(location), NSInteger(length)}; }
};

// The same runs from the entries' ranges kept as entry ranges, and from only the entries whose numbers are listed,
// in increasing order: those that may meet the part.
std::vector<NSAttributedString::AttributeRun> attributeRuns(NSRange part, const TextStringAttribute::Attributes& base,
                                                            const std::vector<TextStringAttribute>& entries,
                                                            const std::vector<EntryRange>& ranges,
                                                            const TextStringAttribute::Attributes& trailing,
                                                            const std::vector<std::size_t>& candidates);

}  // namespace qo
