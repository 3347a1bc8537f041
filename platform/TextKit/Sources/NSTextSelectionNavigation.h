#pragma once
// Moves, extends and deletes around text selections of a layout manager: by clusters, words (ICU word
// bounds), lines and paragraphs, forward and backward in the text, left and right in visual order, up and
// down keeping the caret's x. An extended selection keeps its anchor location fixed (without one, its start
// when its affinity is downstream, its end when upstream); a caret's affinity tells which line a wrap point
// belongs to.

#include "CoreGraphics/CGGeometry.h"
#include "TextKit/NSTextSelection.h"

#include <memory>
#include <optional>
#include <vector>

class NSTextLayoutManager;
class NSTextParagraph;

class NSTextSelectionNavigation {
public:
    enum class Direction { forward = 0, backward = 1, right = 2, left = 3, up = 4, down = 5 };
    enum class Destination { character = 0, word = 1, line = 2, paragraph = 4 };
    enum class Modifier : unsigned { none = 0, extend = 1, visual = 2 };

    explicit NSTextSelectionNavigation(NSTextLayoutManager& layoutManager);
    ~NSTextSelectionNavigation();
    NSTextSelectionNavigation(const NSTextSelectionNavigation&) = delete;
    NSTextSelectionNavigation& operator=(const NSTextSelectionNavigation&) = delete;

    // The selection a move from the selection leads to; none when the selection has no range. Extending keeps
    // the selection's fixed end. One container holds the whole text, so confining changes nothing.
    std::optional<NSTextSelection> destinationSelectionForTextSelection(const NSTextSelection& selection,
                                                                        Direction direction, Destination destination,
                                                                        bool extending, bool confined);
    // What a deletion from the selection removes: its non-empty ranges, or from a caret the text up to the
    // destination (a whole cluster by character; one scalar backward when decomposition is allowed). Where the
    // destination is the caret itself, one cluster beyond it; nothing at the end of the text.
    std::vector<NSTextRange> deletionRangesForTextSelection(const NSTextSelection& selection, Direction direction,
                                                            Destination destination, bool allowsDecomposition);
    // The selections a click or drag at the point (in the container) makes: a caret there, or with `extend`
    // the first anchor stretched to it from its fixed end; `visual` makes the stretch cover what lies between
    // the two ends on screen, which in mixed-direction lines is several ranges.
    std::vector<NSTextSelection> textSelectionsInteractingAtPoint(CGPoint point, NSTextLocation containerLocation,
                                                                  const std::vector<NSTextSelection>& anchors,
                                                                  Modifier modifiers, bool selecting, CGRect bounds);
    // Forgets the word bounds kept from earlier moves; the layout manager does so after each edit.
    void flushLayoutCache();

    NSTextLayoutManager& textLayoutManager() const { return layoutManager_; }

private:
    struct Line;
    struct WordCache;

    NSTextLocation documentEnd() const;
    bool isRightToLeftAt(NSTextLocation location) const;
    std::optional<Line> lineAt(NSTextLocation location, NSTextSelectionAffinity affinity);
    std::optional<Line> lineAbove(const Line& line);
    std::optional<Line> lineBelow(const Line& line);
    std::optional<Line> lineAtPoint(CGPoint point);
    NSTextLocation clusterStep(NSTextLocation location, bool forward) const;
    NSTextLocation scalarBefore(NSTextLocation location) const;
    NSTextLocation wordStep(NSTextLocation location, bool forward);
    NSTextLocation paragraphStep(NSTextLocation location, bool forward) const;
    // The caret a move from the location leads to, with the affinity it takes; `stickyX` keeps up and down.
    NSTextSelection move(NSTextLocation location, NSTextSelectionAffinity affinity, Direction direction,
                         Destination destination, std::optional<double>& stickyX);
    // What lies on screen between the two carets, as ranges in order.
    std::vector<NSTextRange> visualRanges(NSTextLocation from, const Line& to, NSTextLocation toLocation);

    NSTextLayoutManager& layoutManager_;
    std::unique_ptr<WordCache> words_;
};

constexpr NSTextSelectionNavigation::Modifier operator|(NSTextSelectionNavigation::Modifier a,
                                                        NSTextSelectionNavigation::Modifier b)
{
    return NSTextSelectionNavigation::Modifier(unsigned(a) | unsigned(b));
}
constexpr bool operator&(NSTextSelectionNavigation::Modifier a, NSTextSelectionNavigation::Modifier b)
{
    return (unsigned(a) & unsigned(b)) != 0;
}
