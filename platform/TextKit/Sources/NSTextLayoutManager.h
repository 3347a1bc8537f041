#pragma once
// Lays out a content storage's paragraphs in a text container, one layout fragment per paragraph, each laid out
// only when asked. Fragments not yet laid out count with an estimated height; frames stack in paragraph order
// in the container's coordinates, y down.

#include "AppKit/NSFont.h"
#include "AppKit/NSTextContainer.h"
#include "Foundation/NSObject.h"
#include "Foundation/NSString.h"
#include "TextKit/NSTextContentStorage.h"
#include "TextKit/NSTextLayoutFragment.h"
#include "TextKit/NSTextSelection.h"
#include "TextKit/NSTextSelectionNavigation.h"
#include "TextKit/NSTextViewportLayoutController.h"
#include "TextKit/WeakDelegate.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

enum class NSTextLayoutFragmentEnumerationOptions : unsigned {
    none = 0,
    reverse = 1,
    estimatesSize = 2,
    ensuresLayout = 4,
    ensuresExtraLineFragment = 8,
};
constexpr NSTextLayoutFragmentEnumerationOptions operator|(NSTextLayoutFragmentEnumerationOptions a,
                                                           NSTextLayoutFragmentEnumerationOptions b)
{
    return NSTextLayoutFragmentEnumerationOptions(unsigned(a) | unsigned(b));
}
constexpr bool operator&(NSTextLayoutFragmentEnumerationOptions a, NSTextLayoutFragmentEnumerationOptions b)
{
    return (unsigned(a) & unsigned(b)) != 0;
}

enum class NSTextLayoutManagerSegmentType { standard = 0, selection = 1, highlight = 2 };
enum class NSTextLayoutManagerSegmentOptions : unsigned { none = 0, rangeNotRequired = 1 };

enum class NSStringEnumerationOptions : unsigned { byComposedCharacterSequences = 2, substringNotRequired = 1u << 9 };
constexpr NSStringEnumerationOptions operator|(NSStringEnumerationOptions a, NSStringEnumerationOptions b)
{
    return NSStringEnumerationOptions(unsigned(a) | unsigned(b));
}

class NSTextLayoutManager;

class NSTextLayoutManagerDelegate {
public:
    virtual ~NSTextLayoutManagerDelegate() = default;
    // The fragment that lays out the element, or none for a plain one.
    virtual std::shared_ptr<NSTextLayoutFragment> textLayoutManagerTextLayoutFragmentForLocation(
        NSTextLayoutManager& layoutManager, NSTextLocation location, const std::shared_ptr<NSTextParagraph>& textElement);
};

class NSTextLayoutManager : public NSObject {
public:
    using FragmentBlock = std::function<bool(const std::shared_ptr<NSTextLayoutFragment>& fragment)>;
    // The segment's range (none when not required), its frame in the container, the baseline from its top.
    using SegmentBlock = std::function<bool(std::optional<NSTextRange> segmentRange, CGRect segmentFrame,
                                            CGFloat baselinePosition, NSTextContainer& container)>;
    using SubstringBlock = std::function<void(const std::optional<NSString>& substring, NSTextRange substringRange,
                                              NSTextRange enclosingRange, bool& stop)>;

    NSTextLayoutManager();
    ~NSTextLayoutManager() override;

    // Set when a content storage takes the layout manager.
    NSTextContentStorage* textContentManager() const { return contentStorage_; }
    void setTextContentManager(NSTextContentStorage* storage);

    NSTextContainer* textContainer() const { return container_.get(); }
    void setTextContainer(std::shared_ptr<NSTextContainer> container);

    // Not retained (see WeakDelegate).
    NSTextLayoutManagerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(NSTextLayoutManagerDelegate* delegate);

    const std::vector<NSTextSelection>& textSelections() const { return selections_; }
    void setTextSelections(std::vector<NSTextSelection> selections) { selections_ = std::move(selections); }
    // Made with the layout manager and kept for its life.
    NSTextSelectionNavigation& textSelectionNavigation() const { return *navigation_; }
    NSTextViewportLayoutController& textViewportLayoutController() const { return *viewportController_; }

    // The font of text without one.
    const NSFont& defaultFont() const { return defaultFont_; }

    NSTextRange documentRange() const;

    // Each fragment from the one at the location (the start, or reversed the end, when none) until the block
    // answers false; answers the end of the last fragment given (reversed: its start), none when none was.
    std::optional<NSTextLocation> enumerateTextLayoutFragmentsFromLocation(std::optional<NSTextLocation> location,
                                                                          NSTextLayoutFragmentEnumerationOptions options,
                                                                          const FragmentBlock& block);
    void ensureLayoutForRange(const NSTextRange& range);
    // The laid-out fragment at the point or location; none outside the text.
    std::shared_ptr<NSTextLayoutFragment> textLayoutFragmentForPosition(CGPoint position);
    std::shared_ptr<NSTextLayoutFragment> textLayoutFragmentForLocation(NSTextLocation location);
    // The fragments the range meets are made afresh when next asked for.
    void invalidateLayoutForRange(const NSTextRange& range);

    // Rectangles of the range on each line it meets, in the container's coordinates. Highlight segments leave
    // out white space at the end of a line; an empty range gives one zero-width segment at its caret.
    void enumerateTextSegmentsInRange(const NSTextRange& range, NSTextLayoutManagerSegmentType type,
                                      NSTextLayoutManagerSegmentOptions options, const SegmentBlock& block);

    // The text from the location on, one composed character sequence at a time.
    void enumerateSubstringsFromLocation(NSTextLocation location, NSStringEnumerationOptions options,
                                         const SubstringBlock& block) const;

    // The height of the text laid out so far, with estimates for the rest.
    CGFloat usageHeight();

    // For the content storage and the fragments.
    void paragraphsReplaced(std::size_t first, std::size_t removed, std::size_t added);
    CGFloat topOfLayoutFragment(const NSTextLayoutFragment& fragment);
    void layoutFragmentInvalidated(const NSTextLayoutFragment& fragment);

private:
    std::size_t paragraphCount() const;
    std::optional<std::size_t> indexOf(const NSTextLayoutFragment& fragment) const;
    const std::shared_ptr<NSTextLayoutFragment>& fragmentAt(std::size_t index);
    const std::shared_ptr<NSTextLayoutFragment>& laidOutFragmentAt(std::size_t index, bool extraLine);
    std::shared_ptr<NSTextLayoutFragment> emptyDocumentFragment();
    CGFloat estimatedHeight(std::size_t index) const;
    CGFloat top(std::size_t index);
    void setHeight(std::size_t index, CGFloat height);
    void followContainerWidth();
    CGFloat wrappingWidth() const;

    NSTextContentStorage* contentStorage_ = nullptr;
    std::shared_ptr<NSTextContainer> container_;
    WeakDelegate<NSTextLayoutManagerDelegate> delegate_;
    std::vector<NSTextSelection> selections_;
    NSFont defaultFont_ = NSFont::systemFontOfSize(12);
    std::unique_ptr<NSTextSelectionNavigation> navigation_;
    std::unique_ptr<NSTextViewportLayoutController> viewportController_;

    // One entry per paragraph: its fragment once made, its height (estimated until laid out), and the tops,
    // valid up to `validTops_`.
    std::vector<std::shared_ptr<NSTextLayoutFragment>> fragments_;
    std::vector<CGFloat> heights_;
    std::vector<CGFloat> tops_;
    std::size_t validTops_ = 1;
    std::shared_ptr<NSTextLayoutFragment> emptyFragment_;
    CGFloat laidOutWidth_ = -1;
    CGFloat lineHeight_ = 0;
    CGFloat averageCharacterWidth_ = 0;
};
