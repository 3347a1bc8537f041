#include "vynTextUI/QORSourceCodeScrollView.h"

#include "vynTextUI/AppKitLog.h"
#include "vynTextUI/ReleaseUntil.h"

#include "vynText/QORCustomUnderlineLayoutManager.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSParagraphStyle.h"
#include "AppKitQt/NSLayoutManager.h"
#include "Dispatch/DispatchQueue.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace qo {

namespace {

constexpr CGFloat greatestFinite = std::numeric_limits<CGFloat>::max();
constexpr CGFloat lineSpacing = 1.25;

using Clock = std::chrono::steady_clock;

// A text up to this many UTF-16 units is coloured at once.
constexpr NSInteger shortTextLength = 1 << 16;
// The work of one colouring step on the main queue, and of one part of it.
constexpr auto stepDuration = std::chrono::milliseconds(8);
constexpr auto partDuration = std::chrono::milliseconds(4);
constexpr NSInteger shortestPart = 4096;
constexpr NSInteger longestPart = 1 << 20;

NSRange intersection(NSRange a, NSRange b)
{
    const NSInteger from = std::max(a.location, b.location), to = std::min(NSMaxRange(a), NSMaxRange(b));
    return from < to ? NSRange{from, to - from} : NSRange{from, 0};
}

}  // namespace

std::string description(QORSourceCodeAttributesChangeOrigin origin)
{
    switch (origin) {
    case QORSourceCodeAttributesChangeOrigin::viewAttached: return "viewAttached";
    case QORSourceCodeAttributesChangeOrigin::themeChange: return "themeChange";
    case QORSourceCodeAttributesChangeOrigin::manualReload: return "manualReload";
    case QORSourceCodeAttributesChangeOrigin::textStorageChange: return "textStorageChange";
    }
    return {};
}

// Hands the text view's delegate calls to the scroll view.
class QORSourceCodeScrollView::TextViewDelegate : public NSTextViewDelegate {
public:
    explicit TextViewDelegate(QORSourceCodeScrollView& owner) : owner_(owner) {}
    void textViewDidChangeSelection(const NSNotification& notification) override
    {
        owner_.textViewDidChangeSelection(notification);
    }
    void textDidChange(const NSNotification& notification) override { owner_.textDidChange(notification); }

private:
    QORSourceCodeScrollView& owner_;
};

// The colouring of one text under way: the lists it follows, the ranges of their entries worked out so far,
// and the parts already coloured.
namespace {

// The numbers of the entries whose ranges meet each stretch of the text, so that a part finds its own without
// going through all of them.
class RangeBuckets {
public:
    void add(std::size_t index, NSRange range)
    {
        if (range.length <= 0 || NSMaxRange(range) <= 0) return;
        const auto first = std::size_t(std::max<NSInteger>(range.location, 0) / width);
        const auto last = std::size_t((NSMaxRange(range) - 1) / width);
        if (buckets_.size() <= last) buckets_.resize(last + 1);
        for (std::size_t bucket = first; bucket <= last; ++bucket) buckets_[bucket].push_back(std::uint32_t(index));
    }
    // In increasing order, each once.
    std::vector<std::size_t> meeting(NSRange part) const
    {
        std::vector<std::size_t> found;
        if (part.length <= 0 || NSMaxRange(part) <= 0) return found;
        const auto first = std::size_t(std::max<NSInteger>(part.location, 0) / width);
        const auto last = std::min(std::size_t((NSMaxRange(part) - 1) / width) + 1, buckets_.size());
        for (std::size_t bucket = first; bucket < last; ++bucket)
            found.insert(found.end(), buckets_[bucket].begin(), buckets_[bucket].end());
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        return found;
    }

private:
    static constexpr NSInteger width = 4096;
    // Entry indices in 32 bits: a list has a million entries where it is long, and each takes more than a byte.
    std::vector<std::vector<std::uint32_t>> buckets_;
};

}  // namespace

// The entries of the attribute list that set a tooltip and nothing else, with their ranges. Where several meet a
// character the last in the list gives its tooltip, as it would over the text's runs.
class QORSourceCodeScrollView::ToolTips {
public:
    static bool isToolTipOnly(const TextStringAttribute& entry)
    {
        return entry.value.size() == 1 && entry.value.find(NSToolTipAttributeName);
    }

    void add(NSRange range, const SharedAttributes& value)
    {
        if (range.length <= 0) return;
        buckets_.add(spans_.size(), range);
        spans_.push_back({range, value});
    }

    std::optional<std::string> at(NSInteger index) const
    {
        const std::vector<std::size_t> meeting = buckets_.meeting({index, 1});
        for (auto it = meeting.rbegin(); it != meeting.rend(); ++it) {
            const Span& span = spans_[*it];
            if (index < span.range.location || index >= NSMaxRange(span.range)) continue;
            return NSTextView::toolTipText(*span.value.find(NSToolTipAttributeName));
        }
        return std::nullopt;
    }

    // Lets go of the spans from the end until the deadline; whether some are left.
    bool releaseUntil(Clock::time_point deadline) { return qo::releaseUntil(spans_, deadline); }

private:
    struct Span {
        NSRange range;
        SharedAttributes value;
    };
    std::vector<Span> spans_;
    RangeBuckets buckets_;
};

struct QORSourceCodeScrollView::Colouring {
    std::uint64_t number = 0;
    NSInteger length = 0;
    NSAttributedString::Attributes base;
    NSAttributedString::Attributes trailing;
    const std::vector<TextStringAttribute>* attributes = nullptr;
    const std::vector<TextStringAttribute>* customAttributes = nullptr;
    std::vector<EntryRange> ranges;
    std::vector<EntryRange> customRanges;
    RangeBuckets buckets, customBuckets;
    bool rebuilding = true;
    // The text before it has all its attributes in the lists.
    NSInteger rebuilt = 0;
    // The text before it is coloured, and the parts after it coloured out of turn, in order and apart.
    NSInteger next = 0;
    std::vector<NSRange> ahead;
    // A part on screen, coloured as soon as the rebuild has reached its end.
    std::optional<NSRange> wanted;
    NSInteger partLength = 4 * shortestPart;
    // The rectangle last prepared for scrolling.
    CGRect prepared;
    // Set while a step runs: the layout it causes may ask for content again.
    bool isRunning = false;
};

QORSourceCodeScrollView::QORSourceCodeScrollView()
    : ScrollView(CGRect(0, 0, 10, 10)), theme_(std::make_shared<QORSourceCodeScrollViewDataSourceDefaults>())
{
}

QORSourceCodeScrollView::~QORSourceCodeScrollView()
{
    // Taking the text apart resizes the text view, which would go on colouring with the entries already gone.
    colouring_.reset();
    if (textView_) {
        textView_->setDelegate(nullptr);
        textView_->qor_setToolTipSource(nullptr);
    }
    appKitLog()->traceDeinit();
}

void QORSourceCodeScrollView::setup()
{
    ScrollView::setup();
    QORSourceCodeTextView* text = qor_textView();
    text->setEditable(false);
    text->setUsesFindBar(true);
    configureTextStack(true);
    delegate_ = std::make_unique<TextViewDelegate>(*this);
    text->setDelegate(delegate_.get());
    text->qor_setOnPrepareContent([this](const CGRect& rect) { prepareContent(rect); });
    text->qor_setToolTipSource([this](NSInteger index) { return toolTips_ ? toolTips_->at(index) : std::nullopt; });
}

NSClipView* QORSourceCodeScrollView::clipView()
{
    if (!clipView_) clipView_ = new NSClipView(CGRect(CGPoint(), defaultContentSize_));
    return clipView_;
}

QORTextStack& QORSourceCodeScrollView::qor_textStack()
{
    if (!textStack_)
        textStack_ = std::make_unique<QORTextStack>(std::make_shared<NSTextStorage>(),
                                                    std::make_shared<QORCustomUnderlineLayoutManager>(),
                                                    std::make_shared<NSTextContainer>());
    return *textStack_;
}

QORSourceCodeTextView* QORSourceCodeScrollView::qor_textView()
{
    if (!textView_)
        textView_ = new QORSourceCodeTextView(CGRect(CGPoint(), defaultContentSize_), qor_textStack().textContainer());
    return textView_;
}

void QORSourceCodeScrollView::configureTextStack(bool scrollsHorizontally)
{
    QORSourceCodeTextView* text = qor_textView();
    NSTextContainer& container = *qor_textStack().textContainer();
    // Tracking stops before the size is set, or the container would take the view's width back.
    container.setWidthTracksTextView(!scrollsHorizontally);
    container.setSize(scrollsHorizontally ? CGSize(greatestFinite, greatestFinite)
                                          : CGSize(defaultContentSize_.width, greatestFinite));
    text->setHorizontallyResizable(scrollsHorizontally);
    setHasHorizontalScroller(scrollsHorizontally);
    using Mask = LayoutView::AutoresizingMask;
    text->setAutoresizingMask(scrollsHorizontally ? Mask::width | Mask::height : Mask::width);

    text->setRichText(false);
    text->setAutomaticQuoteSubstitutionEnabled(false);
    text->setAutomaticLinkDetectionEnabled(false);
    text->setContinuousSpellCheckingEnabled(false);
    text->setGrammarCheckingEnabled(false);
    text->setTextContainerInset(CGSize(0, 1));
    text->setMinSize(CGSize());
    text->setMaxSize(CGSize(greatestFinite, greatestFinite));
    text->setVerticallyResizable(true);
    text->setDrawsBackground(true);
    setBorderType(NSBorderType::noBorder);
    setHasVerticalScroller(true);

    NSClipView* clip = clipView();
    clip->setDocumentView(text);
    setContentView(clip);
    clip->setAutoresizingMask(Mask::width | Mask::height);
}

void QORSourceCodeScrollView::qor_setTheme(std::shared_ptr<QORSourceCodeScrollViewDataSource> theme)
{
    theme_ = theme ? std::move(theme) : std::make_shared<QORSourceCodeScrollViewDataSourceDefaults>();
    refresh(Origin::themeChange);
}

NSString QORSourceCodeScrollView::qor_text() const
{
    return textStack_ ? textStack_->textStorage()->string() : NSString();
}

NSLayoutManager::DocumentPreparation QORSourceCodeScrollView::qor_documentPreparation()
{
    return qor_textStack().layoutManager()->documentPreparation(plainAttributes());
}

void QORSourceCodeScrollView::qor_setText(const NSString& text, std::shared_ptr<NSLayoutManager::PreparedDocument> prepared)
{
    if (superview()) return replaceText(text, std::move(prepared));
    NSTextStorage& storage = *qor_textStack().textStorage();
    storage.beginEditing();
    storage.replaceCharactersInRange({0, storage.length()}, text);
    storage.setAttributes({}, {0, storage.length()});
    storage.endEditing();
}

void QORSourceCodeScrollView::qor_reloadAttributes() { refresh(Origin::manualReload); }

void QORSourceCodeScrollView::qor_reloadCustomAttributes()
{
    qor_textView()->qor_setShouldSkipDiplay(true);
    applyCustomAttributes();
    qor_textView()->qor_setShouldSkipDiplay(false);
    redrawExtendedVisibleArea();
}

void QORSourceCodeScrollView::qor_beginUpdates() { qor_textView()->qor_setShouldSkipDiplay(true); }

void QORSourceCodeScrollView::qor_endUpdates()
{
    qor_textView()->qor_setShouldSkipDiplay(false);
    redrawExtendedVisibleArea();
}

void QORSourceCodeScrollView::viewDidMoveToSuperview()
{
    ScrollView::viewDidMoveToSuperview();
    refresh(Origin::viewAttached);
}

void QORSourceCodeScrollView::qor_rebuildAttributes(Origin) {}

std::vector<TextStringAttribute> QORSourceCodeScrollView::qor_getAttributes() { return {}; }

std::vector<TextStringAttribute> QORSourceCodeScrollView::qor_getCustomAttributes() { return {}; }

bool QORSourceCodeScrollView::qor_continueRebuildingAttributes(Clock::time_point) { return false; }

NSInteger QORSourceCodeScrollView::qor_rebuiltLength() { return std::numeric_limits<NSInteger>::max(); }

const std::vector<TextStringAttribute>& QORSourceCodeScrollView::qor_attributesInPlace()
{
    keptAttributes_ = qor_getAttributes();
    return keptAttributes_;
}

const std::vector<TextStringAttribute>& QORSourceCodeScrollView::qor_customAttributesInPlace()
{
    keptCustomAttributes_ = qor_getCustomAttributes();
    return keptCustomAttributes_;
}

void QORSourceCodeScrollView::refresh(Origin origin)
{
    if (!superview()) return;
    QORSourceCodeTextView* text = qor_textView();
    text->qor_setShouldSkipDiplay(true);
    text->setBackgroundColor(theme_->backgroundColor());
    text->setInsertionPointColor(theme_->insertionPointColor());
    setBackgroundColor(theme_->backgroundColor());
    text->setSelectedTextAttributes(theme_->selectedTextAttributes());
    colouring_.reset();
    qor_rebuildAttributes(origin);
    NSTextStorage& storage = *qor_textStack().textStorage();
    storage.setAttributes(plainAttributes(), {0, storage.length()});
    startColouring();
    // A new font moves the lines: the highlighted ones keep their bands.
    text->updateLineHighlights();
    text->qor_setShouldSkipDiplay(false);
    redrawExtendedVisibleArea();
}

void QORSourceCodeScrollView::replaceText(const NSString& string, std::shared_ptr<NSLayoutManager::PreparedDocument> prepared)
{
    QORSourceCodeTextView* text = qor_textView();
    text->qor_setShouldSkipDiplay(true);
    colouring_.reset();
    qor_rebuildAttributes(Origin::textStorageChange);
    NSTextStorage& storage = *qor_textStack().textStorage();
    qor_textStack().layoutManager()->setPreparedDocument(std::move(prepared));
    // The plain text in one edit, which the layout manager takes as a new document; the old runs are freed
    // after the colouring.
    auto old = std::make_shared<std::vector<NSAttributedString::Run>>(
        storage.exchangeAttributedString(NSAttributedString(string, plainAttributes())));
    qor_freeLater([old](Clock::time_point deadline) { return releaseUntil(*old, deadline); });
    startColouring();
    text->qor_setSymbolSize(theme_->symbolSize());
    text->updateTextMargin();
    text->setNeedsDisplay(true);
    text->qor_setShouldSkipDiplay(false);
    redrawExtendedVisibleArea();
}

NSAttributedString::Attributes QORSourceCodeScrollView::plainAttributes() const
{
    auto style = std::make_shared<NSMutableParagraphStyle>();
    style->setLineSpacing(lineSpacing);
    return {{NSForegroundColorAttributeName, theme_->textColor()},
            {NSFontAttributeName, theme_->font()},
            {NSParagraphStyleAttributeName, std::shared_ptr<NSParagraphStyle>(style)}};
}

void QORSourceCodeScrollView::startColouring()
{
    // The final runs of each part are worked out first and set in one go: adding the entries one by one moved
    // the runs after each of them, and told the layout manager of every one.
    static std::uint64_t colourings = 0;
    colouring_ = std::make_unique<Colouring>();
    Colouring& job = *colouring_;
    job.number = ++colourings;
    // The old index goes when the colouring is over, with the other leftovers.
    if (toolTips_) qor_freeLater([old = std::shared_ptr<ToolTips>(std::move(toolTips_))](Clock::time_point deadline) {
            return old->releaseUntil(deadline);
        });
    toolTips_ = std::make_unique<ToolTips>();
    job.length = qor_textStack().textStorage()->length();
    const NSAttributedString::Attributes plain = plainAttributes();
    job.base = {{NSForegroundColorAttributeName, *plain.find(NSForegroundColorAttributeName)},
                {NSFontAttributeName, *plain.find(NSFontAttributeName)}};
    job.trailing = {{NSParagraphStyleAttributeName, *plain.find(NSParagraphStyleAttributeName)}};
    job.attributes = &qor_attributesInPlace();
    job.customAttributes = &qor_customAttributesInPlace();
    if (job.length <= shortTextLength) return qor_finishColouring();

    // Room for a run for every four characters, taken at once, more than source code gives.
    qor_textStack().textStorage()->reserveRuns(std::size_t(job.length / 4));
    job.wanted = characterRange(documentVisibleRect());
    continueColouring(Clock::now() + stepDuration);
    if (!colouring_) return;
    // Each step a turn of its own, so that paints and input come in between: the main queue runs a block only
    // after the paints and input already waiting.
    struct Step {
        static void schedule(QORSourceCodeScrollView& view)
        {
            DispatchQueue::main().async([weak = NSWeakReference<QORSourceCodeScrollView>(&view), number = view.colouring_->number] {
                QORSourceCodeScrollView* owner = weak.get();
                if (!owner || !owner->colouring_ || owner->colouring_->number != number) return;
                owner->continueColouring(Clock::now() + stepDuration);
                if (owner->colouring_) schedule(*owner);
            });
        }
    };
    Step::schedule(*this);
}

void QORSourceCodeScrollView::qor_finishColouring()
{
    if (colouring_) continueColouring(Clock::time_point::max());
}

void QORSourceCodeScrollView::continueColouring(Clock::time_point deadline)
{
    Colouring& job = *colouring_;
    if (job.isRunning) return;
    job.isRunning = true;
    const NSString& string = qor_textStack().textStorage()->string();
    // The tooltips of the text's attributes go to their own index; the custom attributes have none.
    auto resolve = [&](const std::vector<TextStringAttribute>& entries, std::vector<EntryRange>& ranges, RangeBuckets& buckets,
                       ToolTips* toolTips) {
        for (std::size_t index = ranges.size(); index < entries.size(); ++index) {
            const NSRange range = entries[index].nsRange(string).value_or(NSRange{0, 0});
            const bool isToolTip = toolTips && ToolTips::isToolTipOnly(entries[index]);
            const EntryRange kept = isToolTip ? EntryRange{} : EntryRange::from(range);
            ranges.push_back(kept);
            if (isToolTip) toolTips->add(range, entries[index].value);
            else buckets.add(index, kept.nsRange());
        }
    };
    auto rebuildOn = [&](Clock::time_point until) {
        if (job.rebuilding) job.rebuilding = qor_continueRebuildingAttributes(until);
        job.rebuilt = job.rebuilding ? std::min(qor_rebuiltLength(), job.length) : job.length;
        resolve(*job.attributes, job.ranges, job.buckets, toolTips_.get());
        resolve(*job.customAttributes, job.customRanges, job.customBuckets, nullptr);
    };
    // Colours what of the part is not coloured yet, and notes it.
    auto colourOutOfTurn = [&](NSRange part) {
        NSInteger at = std::max(part.location, job.next);
        for (const NSRange& done : job.ahead) {
            if (NSMaxRange(done) <= at) continue;
            if (done.location >= NSMaxRange(part)) break;
            if (done.location > at) colour({at, done.location - at});
            at = NSMaxRange(done);
        }
        if (at < NSMaxRange(part)) colour({at, NSMaxRange(part) - at});
        if (NSMaxRange(part) <= job.next) return;
        const NSRange added{std::max(part.location, job.next), NSMaxRange(part) - std::max(part.location, job.next)};
        job.ahead.insert(std::upper_bound(job.ahead.begin(), job.ahead.end(), added,
                                          [](NSRange a, NSRange b) { return a.location < b.location; }),
                         added);
        std::vector<NSRange> merged;
        for (const NSRange& done : job.ahead) {
            if (!merged.empty() && done.location <= NSMaxRange(merged.back()))
                merged.back().length = std::max(NSMaxRange(merged.back()), NSMaxRange(done)) - merged.back().location;
            else merged.push_back(done);
        }
        job.ahead = std::move(merged);
    };
    auto skipColoured = [&] {
        while (!job.ahead.empty() && job.ahead.front().location <= job.next) {
            job.next = std::max(job.next, NSMaxRange(job.ahead.front()));
            job.ahead.erase(job.ahead.begin());
        }
    };

    rebuildOn(std::min(deadline, Clock::now() + stepDuration / 2));
    for (;;) {
        if (job.wanted && NSMaxRange(*job.wanted) <= job.rebuilt) {
            colourOutOfTurn(*job.wanted);
            job.wanted.reset();
            skipColoured();
        }
        skipColoured();
        if (job.next >= job.length && !job.rebuilding) break;
        NSInteger end = std::min(job.rebuilt, job.next + job.partLength);
        if (!job.ahead.empty()) end = std::min(end, job.ahead.front().location);
        const auto started = Clock::now();
        if (started >= deadline) {
            job.isRunning = false;
            return;
        }
        if (end > job.next) {
            const NSRange part{job.next, end - job.next};
            colour(part);
            job.next = end;
            // Parts of about the same time, whatever the density of the attributes and the layout they cause.
            const double took = std::chrono::duration<double>(Clock::now() - started).count();
            const double aim = std::chrono::duration<double>(partDuration).count();
            const double scale = std::clamp(took > 0 ? aim / took : 2.0, 0.25, 2.0);
            // A part cut short by the rebuild or by a part coloured before says little when it was quick.
            if (part.length == job.partLength || took > aim)
                job.partLength = std::clamp(NSInteger(double(part.length) * scale), shortestPart, longestPart);
        } else {
            rebuildOn(std::min(deadline, started + stepDuration / 2));
        }
    }
    colouring_.reset();
    scheduleFreeing();
}

void QORSourceCodeScrollView::qor_freeLater(std::function<bool(Clock::time_point)> release)
{
    leftovers_.push_back(std::move(release));
    scheduleFreeing();
}

void QORSourceCodeScrollView::scheduleFreeing()
{
    if (isFreeingScheduled_ || leftovers_.empty() || colouring_) return;
    isFreeingScheduled_ = true;
    DispatchQueue::main().async([weak = NSWeakReference<QORSourceCodeScrollView>(this)] {
        QORSourceCodeScrollView* owner = weak.get();
        if (!owner) return;
        owner->isFreeingScheduled_ = false;
        owner->freeLeftovers();
    });
}

void QORSourceCodeScrollView::freeLeftovers()
{
    // A colouring begun meanwhile schedules the next step when it ends.
    if (colouring_) return;
    const auto start = Clock::now();
    // Some of the step is left for the variance of the merge.
    const auto deadline = start + std::chrono::duration_cast<Clock::duration>(stepDuration * 0.75 * freeingShare_);
    // What is done is let go at the start of a step of its own: the last of a long list takes its storage with it.
    if (isLeftoverDone_) {
        leftovers_.erase(leftovers_.begin());
        isLeftoverDone_ = false;
    }
    while (!leftovers_.empty() && !isLeftoverDone_ && Clock::now() < deadline) isLeftoverDone_ = !leftovers_.front()(deadline);
    const auto freed = Clock::now();
    mergeFreedBlocks();
    // The merge takes about as long as the freeing or longer, and so the freeing keeps to its share of the step
    // as the steps measure it: smaller at once after a long merge, larger only slowly.
    const double freeing = std::chrono::duration<double>(freed - start).count();
    const double merging = std::chrono::duration<double>(Clock::now() - freed).count();
    if (freeing > 0) freeingShare_ = std::clamp(std::min(freeing / (freeing + merging), freeingShare_ * 1.1), 0.1, 0.9);
    scheduleFreeing();
}

void QORSourceCodeScrollView::mergeFreedBlocks()
{
#if defined(__GLIBC__)
    // The allocator keeps small freed blocks aside and merges all of them at the next large free, wherever that
    // comes; freeing a large block here makes each step merge what it freed itself.
    void* volatile block = std::malloc(96 * 1024);
    std::free(block);
#endif
}

void QORSourceCodeScrollView::colour(NSRange part)
{
    Colouring& job = *colouring_;
    NSTextStorage& storage = *qor_textStack().textStorage();
    storage.setAttributeRuns(part, attributeRuns(part, job.base, *job.attributes, job.ranges, job.trailing, job.buckets.meeting(part)));
    NSLayoutManager& layoutManager = *qor_textStack().layoutManager();
    for (const std::size_t index : job.customBuckets.meeting(part)) {
        const NSRange over = intersection(job.customRanges[index].nsRange(), part);
        if (over.length > 0) layoutManager.addTemporaryAttributes((*job.customAttributes)[index].value, over);
    }
}

NSRange QORSourceCodeScrollView::characterRange(const CGRect& rect)
{
    NSLayoutManager& layoutManager = *qor_textStack().layoutManager();
    const CGPoint origin = qor_textView()->textContainerOrigin();
    const CGRect inContainer(0, rect.origin.y - origin.y, greatestFinite, rect.size.height);
    return layoutManager.characterRangeForGlyphRange(
        layoutManager.glyphRangeForBoundingRect(inContainer, *qor_textStack().textContainer()));
}

void QORSourceCodeScrollView::prepareContent(const CGRect& rect)
{
    // The text view's frame follows the layout as it goes on; only a new rectangle asks for colours.
    if (!colouring_ || rect == colouring_->prepared) return;
    colouring_->prepared = rect;
    // What is about to be shown is coloured before the next paint, as far as the rebuild has come.
    colouring_->wanted = characterRange(rect);
    continueColouring(Clock::now() + stepDuration);
}

void QORSourceCodeScrollView::applyCustomAttributes()
{
    NSLayoutManager& layoutManager = *qor_textStack().layoutManager();
    for (const TextStringAttribute& attribute : qor_getCustomAttributes()) attribute.applyTemporaryTo(layoutManager);
}

void QORSourceCodeScrollView::redrawExtendedVisibleArea()
{
    CGRect visible = documentVisibleRect();
    CGRect extended(visible.origin.x - visible.size.width, visible.origin.y - visible.size.height,
                    3 * visible.size.width, 3 * visible.size.height);
    qor_textView()->setNeedsDisplayInRect(extended);
}

}  // namespace qo
