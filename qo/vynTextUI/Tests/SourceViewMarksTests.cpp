/*
 * Puts status marks on a real text view and judges them by the pixels painted. SourceView joins
 * storage, a counting layout manager, a container and a text view, and gives the layout manager a
 * delegate whose tables come from StatusColors. mark() stores no more than a key and a code as a
 * temporary attribute; the delegate turns them into colours when the text is drawn. Tests mark
 * ranges, grab the view and measure the red and blue boxes.
 */
#include "vynTextUI/QORSourceViewLayoutManagerDelegate.h"
#include "vynTextUI/TextStringAttribute.h"

#include "vynText/QORCustomUnderlineLayoutManager.h"
#include "vynText/QORCustomUnderlineStyle.h"
#include "vynText/QORTextStack.h"

#include "CountingDots.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKitQt/NSScrollView.h"
#include "AppKitQt/NSTextView.h"
#include "TestSupport/TemporaryDirectory.h"
#include "TestSupportGui/Grabs.h"

#include <QImage>
#include <QPdfWriter>

#include <gtest/gtest.h>

using namespace qo;
using qo::testing::CountingDots;

namespace {

using Delegate = QORSourceViewLayoutManagerDelegate;

// Three "\r\n" lines, an emoji on the second.
const NSString document(u"<doc>\r\n<item \U0001F600 name=\"x\"/>\r\n<end/>\r\n");

// Code 2 of the normal marks is a red dotted underline, code 1 of the highlighted ones a blue background.
class StatusColors : public QORSourceViewLayoutManagerDatasource {
public:
    Any backgroundColorForAttributeWithName(const NSAttributedString::Key& name, const Any& value) override
    {
        // A value without an integer reading also differs from 1, so it gets the empty answer too.
        if (name != Delegate::highlightedMarkKey || value.intValue() != 1) return Any();
        return NSColor::colorWithRed(0, 0, 1, 1);
    }
    Any underlineStyleForAttributeWithName(const NSAttributedString::Key& name, const Any& value) override
    {
        if (name != Delegate::normalMarkKey || value.intValue() != 2) return Any();
        return QORCustomUnderlineStyle::dotted;
    }
    Any underlineColorForAttributeWithName(const NSAttributedString::Key& name, const Any& value) override
    {
        // Answers under the same condition as the style, because the delegate keeps an underline
        // only when it has both.
        if (name != Delegate::normalMarkKey || value.intValue() != 2) return Any();
        return NSColor::colorWithRed(1, 0, 0, 1);
    }
};

// Notes whether each translation was for the screen.
class NotingDelegate : public Delegate {
public:
    // Counts the call and hands back the base class's translation untouched, so drawing is the
    // same as with the plain delegate.
    std::optional<Attributes> layoutManagerShouldUseTemporaryAttributes(NSLayoutManager& layoutManager,
                                                                        const Attributes& attributes, bool toScreen,
                                                                        NSInteger index, NSRange* effective) override
    {
        (toScreen ? screen : elsewhere) += 1;
        return Delegate::layoutManagerShouldUseTemporaryAttributes(layoutManager, attributes, toScreen, index, effective);
    }
    int screen = 0, elsewhere = 0;
};

// The XML preview's stack: the custom layout manager with the status delegate, under a text view.
struct SourceView {
    SourceView()
        : layoutManager(std::make_shared<CountingDots>()),
          stack(std::make_shared<NSTextStorage>(document), layoutManager, std::make_shared<NSTextContainer>()),
          scrollView(CGRect(0, 0, 260, 80))
    {
        textView = new NSTextView(CGRect(0, 0, 260, 80), stack.textContainer());
        scrollView.setDocumentView(textView);
        scrollView.show();
        // reload() asks the source for its answers, so the source has to be set before it.
        delegate.setDataSource(&colors);
        delegate.reload();
        layoutManager->setDelegate(&delegate);
    }
    NSRange rangeOf(const char* text) const { return document.rangeOfString(NSString(text)); }
    void mark(const NSAttributedString::Key& key, int code, NSRange range)
    {
        // The range is given as start and length in UTF-16 units, the same units in which
        // rangeOf() answers.
        TextStringAttribute::attribute(QORTextRange::fromLocation(QORTextMode::utf16, range.location, range.length), key, code)
            .applyTemporaryTo(*layoutManager);
    }
    QRect glyphBox(NSRange range) const
    {
        CGRect box = layoutManager->boundingRectForGlyphRange(range, *stack.textContainer());
        box = box.offsetBy(textView->textContainerOrigin().x, textView->textContainerOrigin().y);
        // Rounds outwards to whole pixels: a box from 10.3 to 20.2 covers columns 10 to 20.
        return QRectF(box.origin.x, box.origin.y, box.size.width, box.size.height).toAlignedRect();
    }
    QImage grab(const char* fileName)
    {
        return testsupport::grabToArtifact(scrollView, fileName, QImage::Format_ARGB32);
    }

    // The order of these members matters. The layout manager must exist before the stack that
    // takes it. Destruction runs backwards, so the scroll view and the stack go before the
    // delegate and the colours, which are referred to by address.
    StatusColors colors;
    NotingDelegate delegate;
    std::shared_ptr<CountingDots> layoutManager;
    QORTextStack stack;
    NSScrollView scrollView;
    NSTextView* textView;
};

// The box around the pixels that pass the test; empty when none do.
template <class Test>
QRect paintedBox(const QImage& image, Test test)
{
    // Uniting with a null rectangle gives the other one, so the first hit starts the box.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(QColor(image.pixel(x, y)))) box = box.united(QRect(x, y, 1, 1));
    return box;
}

bool isRed(QColor pixel) { return pixel.red() > 200 && pixel.green() < 110 && pixel.blue() < 110; }
bool isBlue(QColor pixel) { return pixel.blue() > 200 && pixel.red() < 60 && pixel.green() < 60; }

}  // namespace

TEST(SourceViewMarks, MarksOverUTF16RangesShowUnderAndBehindExactlyThoseCharacters)
{
    SourceView view;
    // "item 😀": the emoji is two units; the line follows a "\r\n".
    NSRange underlined = view.rangeOf("item \U0001F600");
    // "<doc>" and "\r\n" take units 0 to 6 and "<" is 7, so "item" starts at 8. Four letters, a
    // space and the emoji's two units make 7.
    ASSERT_EQ(underlined, NSMakeRange(8, 7));
    NSRange highlighted = view.rangeOf("end");
    view.mark(Delegate::normalMarkKey, 2, underlined);
    view.mark(Delegate::highlightedMarkKey, 1, highlighted);
    view.mark(Delegate::normalMarkKey, 5, view.rangeOf("doc"));  // a code without an entry draws nothing

    QImage image = view.grab("source-view-status-marks.png");
    QRect glyphs = view.glyphBox(underlined);
    CGFloat lineBottom = view.layoutManager->lineFragmentRectForGlyphAtIndex(underlined.location).maxY() +
                         view.textView->textContainerOrigin().y;
    QRect red = paintedBox(image, isRed);
    ASSERT_FALSE(red.isEmpty());
    // From the first glyph's left edge to the last one's right, along the line's bottom.
    EXPECT_NEAR(red.left(), glyphs.left(), 1);
    EXPECT_LE(red.right(), glyphs.right() + 1);
    // A dotted line may end in a gap, so its last dot can fall a few pixels short of the glyphs.
    EXPECT_GE(red.right(), glyphs.right() - 5);
    EXPECT_GE(red.top(), lineBottom - 3);
    EXPECT_LE(red.bottom(), lineBottom + 2);
    QRect blue = paintedBox(image, isBlue);
    // An intersection equal to the box itself means that the blue lies wholly within the glyph
    // box, widened by one pixel on each side. The width check after it rules out a background that
    // covers only part of the word.
    EXPECT_EQ(blue.adjusted(0, 0, 1, 1) & view.glyphBox(highlighted).adjusted(-1, -1, 1, 1), blue.adjusted(0, 0, 1, 1));
    EXPECT_GE(blue.width(), view.glyphBox(highlighted).width() - 2);
}

TEST(SourceViewMarks, PrintingShowsNoMarksAndTheScreenShowsThemAgainAfter)
{
    SourceView view;
    NSRange underlined = view.rangeOf("name"), highlighted = view.rangeOf("end");
    view.mark(Delegate::normalMarkKey, 2, underlined);
    view.mark(Delegate::highlightedMarkKey, 1, highlighted);
    // Shows that the marks and the dots were drawn before, so that the zero counts after printing
    // mean something.
    ASSERT_FALSE(paintedBox(view.grab("source-view-before-printing.png"), isBlue).isEmpty());
    EXPECT_GT(view.layoutManager->calls, 0);

    testsupport::TemporaryDirectory folder;
    // Reset after the grab, so that the counts below belong to the printing alone.
    view.delegate.screen = view.delegate.elsewhere = view.layoutManager->calls = 0;
    {
        // The inner block ends the writer, and with it the PDF, before the counts are checked and
        // while the folder still exists.
        QPdfWriter pdf(QString::fromStdString(folder / "printed.pdf"));
        view.scrollView.render(&pdf);
    }
    // The delegate must have been asked while printing; without this, the two zeros below could
    // also mean that no text was drawn.
    EXPECT_GT(view.delegate.elsewhere, 0);
    EXPECT_EQ(view.delegate.screen, 0);
    EXPECT_EQ(view.layoutManager->calls, 0);

    QImage after = view.grab("source-view-after-printing.png");
    EXPECT_FALSE(paintedBox(after, isBlue).isEmpty());
    EXPECT_FALSE(paintedBox(after, isRed).isEmpty());
    EXPECT_GT(view.layoutManager->calls, 0);
}
