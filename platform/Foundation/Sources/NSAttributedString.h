#pragma once
// Text with attributes: a UTF-16 string and runs of attribute dictionaries that cover it without gaps.
// Ranges are UTF-16 ranges; a range outside the text is a programming error and stops the process.
// Finding a run takes logarithmic time; an edit merges only the runs around it. Runs with equal attributes may
// share one dictionary, so a long text coloured a token at a time keeps few dictionaries.

#include "Foundation/Any.h"
#include "Foundation/Dictionary.h"
#include "Foundation/NSRange.h"
#include "Foundation/NSString.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class NSAttributedString {
public:
    using Key = std::string;
    using Attributes = Dictionary<Key, Any>;
    using EnumerationBlock = std::function<void(const Attributes& attributes, NSRange range, bool& stop)>;
    // Attributes over a range of the text.
    struct AttributeRun {
        NSRange range;
        Attributes attributes;
    };

    NSAttributedString() = default;
    explicit NSAttributedString(NSString string, Attributes attributes = {});
    virtual ~NSAttributedString() = default;

    const NSString& string() const { return mString; }
    NSInteger length() const { return mString.length(); }

    // The attributes at the index and, when asked for, the whole run that holds them.
    const Attributes& attributesAtIndex(NSInteger location, NSRange* effectiveRange = nullptr) const;
    // Each run within the range, clipped to it, from the start.
    void enumerateAttributesInRange(NSRange range, const EnumerationBlock& block) const;

    friend bool operator==(const NSAttributedString&, const NSAttributedString&);

    // A run as the text keeps it. Its dictionary may be shared with other runs and is never changed in place.
    struct Run {
        NSInteger start = 0;
        NSInteger length = 0;
        std::shared_ptr<const Attributes> attributes;
    };

protected:
    friend class NSMutableAttributedString;

    void checkRange(NSRange range, const char* operation) const;
    // The index of the run that holds `location`, which is within the text.
    std::size_t runIndexAt(NSInteger location) const;
    // Splits runs so that a run starts at `location`; answers that run's index.
    std::size_t splitAt(NSInteger location);
    // Merges neighbouring runs with equal attributes among runs first - 1 through last.
    void coalesce(std::size_t first, std::size_t last);

    NSString mString;
    std::vector<Run> mRuns;
};

class NSMutableAttributedString : public NSAttributedString {
public:
    using NSAttributedString::NSAttributedString;
    explicit NSMutableAttributedString(const NSAttributedString& other) : NSAttributedString(other) {}

    // The new text takes the attributes of the first replaced character, or for an empty range those of the
    // character before it (of the one after it at the start).
    virtual void replaceCharactersInRange(NSRange range, const NSString& string);
    virtual void setAttributes(const Attributes& attributes, NSRange range);
    virtual void addAttribute(const Key& name, const Any& value, NSRange range);
    virtual void addAttributes(const Attributes& attributes, NSRange range);
    virtual void removeAttribute(const Key& name, NSRange range);
    // The string and its runs take the place of the range.
    virtual void replaceCharactersInRange(NSRange range, const NSAttributedString& string);
    // The runs take the place of the attributes of the range they cover, which they tile in order without gaps,
    // as one change: however many runs, the runs after the range move once.
    virtual void setAttributeRuns(NSRange range, std::vector<AttributeRun> runs);
    void appendAttributedString(const NSAttributedString& string);
    void setAttributedString(const NSAttributedString& string) { replaceCharactersInRange({0, length()}, string); }
    // The same, but the old runs are handed back instead of freed, so that the caller may free a long text's
    // many runs a few at a time.
    virtual std::vector<Run> exchangeAttributedString(const NSAttributedString& string);
    // Makes room for as many runs at once, so that a text given its attributes a part at a time does not copy
    // all its runs each time they outgrow their room.
    void reserveRuns(std::size_t count) { mRuns.reserve(count); }

private:
    template <class Change>
    void changeAttributes(NSRange range, const char* operation, Change change);
};
