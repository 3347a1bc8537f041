#include "Artifacts.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKitQt/NSClipView.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitQt/NSRulerView.h"
#include "AppKitQt/NSScrollView.h"
#include "AppKitQt/NSTextView.h"
#include "AppKitQt/QtConversions.h"
#include "Foundation/NSNotificationCenter.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QPainter>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr CGFloat greatest = std::numeric_limits<CGFloat>::max();

// Ten UTF-16 units on three lines: "\r\n" twice and an emoji of two units.
const NSString crlfFixture(u"a\r\nb\U0001F600c\r\nd");

// A text view as the document of a scroll view, wrapping at the content width or growing with its text.
struct ScrolledText {
    explicit ScrolledText(CGSize size = {300, 200}, bool wraps = true)
    {
        scrollView = std::make_unique<NSScrollView>(CGRect(CGPoint(), size));
        scrollView->setHasVerticalScroller(true);
        scrollView->setHasHorizontalScroller(!wraps);
        textView = new NSTextView(CGRect(CGPoint(), scrollView->contentSize()));
        textView->setAutoresizingMask(LayoutView::AutoresizingMask::width);
        textView->setMinSize(CGSize());
        textView->setMaxSize(CGSize(greatest, greatest));
        if (!wraps) {
            textView->textContainer()->setWidthTracksTextView(false);
            textView->textContainer()->setSize(CGSize(greatest, greatest));
            textView->setHorizontallyResizable(true);
        }
        scrollView->setDocumentView(textView);
        scrollView->show();
    }

    NSLayoutManager& layoutManager() { return *textView->layoutManager(); }
    NSTextStorage& storage() { return *textView->textStorage(); }
    QWidget& viewport() { return *textView->qtTextEdit()->viewport(); }
    // A point of the view in the editor's viewport.
    QPoint inViewport(CGPoint point)
    {
        CGPoint origin = textView->visibleRect().origin;
        return QPoint(int(std::lround(point.x - origin.x)), int(std::lround(point.y - origin.y)));
    }
    // The box of the glyphs in the view's coordinates.
    CGRect glyphBox(NSRange range)
    {
        CGPoint origin = textView->textContainerOrigin();
        return layoutManager().boundingRectForGlyphRange(range, *textView->textContainer()).offsetBy(origin.x, origin.y);
    }
    QImage grab(const char* name) { return grabToArtifact(*scrollView, name).convertToFormat(QImage::Format_ARGB32); }

    std::unique_ptr<NSScrollView> scrollView;
    NSTextView* textView;
};

// A ruler that numbers the text view's lines and remembers that it drew.
class LineNumberRuler : public NSRulerView {
public:
    using NSRulerView::NSRulerView;
    CGFloat requiredThickness() const override { return 30; }
    void drawHashMarksAndLabelsInRect(const CGRect& rect) override
    {
        ++draws;
        QPainter& painter = currentPainter();
        painter.fillRect(QRectF(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height), QColor(230, 230, 240));
        auto* text = dynamic_cast<NSTextView*>(clientView());
        if (!text) return;
        int number = 0;
        text->layoutManager()->enumerateLineFragmentsForGlyphRange(
            {0, text->textStorage()->length()}, [&](CGRect line, CGRect, NSTextContainer&, NSRange, bool&) {
                CGPoint at = convertPointFromView(CGPoint(0, line.minY() + text->textContainerOrigin().y), text);
                painter.setPen(Qt::darkGray);
                painter.drawText(QRectF(0, at.y, 26, line.size.height), Qt::AlignRight | Qt::AlignVCenter,
                                 QString::number(++number));
            });
    }
    int draws = 0;
};

}  // namespace

TEST(NSTextView, RulerIsTiledLeftOfTheClipViewAndAskedToDraw)
{
    ScrolledText text;
    auto* ruler = new LineNumberRuler(text.scrollView.get(), NSRulerOrientation::verticalRuler);
    text.scrollView->setVerticalRulerView(ruler);
    text.scrollView->setHasVerticalRuler(true);
    text.scrollView->setRulersVisible(true);
    text.scrollView->layoutSubtreeIfNeeded();
    text.textView->setTextContainerInset(CGSize(0, 4));
    text.textView->setString(NSString("first line\nsecond line, which is long enough to wrap at the content width of the view\nthird"));
    text.scrollView->layoutSubtreeIfNeeded();

    EXPECT_EQ(ruler->frame(), CGRect(0, 0, 30, 200));
    EXPECT_EQ(text.scrollView->contentView()->frame().minX(), 30);
    text.grab("text-view-with-ruler.png");
    EXPECT_GT(ruler->draws, 0);
}
