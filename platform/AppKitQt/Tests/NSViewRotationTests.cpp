/*
 * Checks that a view turned by a quarter is placed, painted and clicked as if it lay upright in
 * its own coordinates. A fixture puts the turned content in an upright container inside a window.
 * One test compares point conversions with corners worked out by hand; the other grabs the
 * container as an image and sends mouse events to its widget, and the points the content records
 * show whether the turn was undone on the way in.
 */
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitQt/NSView.h"
#include "AppKitQt/NSWindow.h"
#include "TestSupportGui/Grabs.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

void expectPoint(const CGPoint& actual, const CGPoint& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

// Red in the first ten points of its width, white elsewhere; remembers where its mouse-downs landed.
class MarkedView : public NSView {
public:
    using NSView::NSView;
    void drawRect(const CGRect&) override
    {
        CGContext& context = NSGraphicsContext::currentContext()->cgContext();
        context.setFillColor(CGColor::sRGB(1, 1, 1, 1));
        context.fillRect(bounds());
        context.setFillColor(CGColor::sRGB(1, 0, 0, 1));
        context.fillRect(CGRect(0, 0, 10, bounds().size.height));
    }
    // Event locations are in window coordinates, which the null view stands for, so the stored
    // point is in this view's own coordinates.
    void mouseDown(const NSEvent& event) override { downs.push_back(convertPointFromView(event.locationInWindow(), nullptr)); }
    void mouseUp(const NSEvent& event) override { ups.push_back(convertPointFromView(event.locationInWindow(), nullptr)); }
    std::vector<CGPoint> downs, ups;
};

bool isRed(const QImage& image, int x, int y)
{
    QColor c = image.pixelColor(x, y);
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

// The held argument is the button state after the event: the left button for a press, none for a
// release.
void send(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A 40 × 16 view in a 16 × 40 container, turned a quarter turn either way as a vertical tab is.
struct Turned {
    explicit Turned(CGFloat degrees) : window(CGRect(0, 0, 100, 100), NSWindow::StyleMask::titled)
    {
        container = new NSView(CGRect(10, 10, 16, 40));
        // The frame origin is the pivot, so it sits at a different corner for each turn. At -90
        // the 40-point axis runs down from (0, 40) to (0, 0); at 90 it runs up from (16, 0) to
        // (16, 40).
        content = new MarkedView(degrees < 0 ? CGRect(0, 40, 40, 16) : CGRect(16, 0, 40, 16));
        content->setFrameRotation(degrees);
        window.contentView()->addSubview(container);
        container->addSubview(content);
    }
    NSWindow window;
    NSView* container;
    MarkedView* content;
};

} // namespace

TEST(NSViewFrameRotation, ConversionsTurnAboutTheFrameOrigin)
{
    struct Case {
        CGFloat degrees;
        CGPoint contentOrigin, contentFarX, contentFarY;  // (0, 0), (40, 0) and (0, 16) in the container
    };
    for (const Case& c : {Case{-90, {0, 40}, {0, 0}, {16, 40}}, Case{90, {16, 0}, {16, 40}, {0, 0}}}) {
        SCOPED_TRACE(c.degrees);
        Turned t(c.degrees);
        EXPECT_EQ(t.content->frameRotation(), c.degrees);
        EXPECT_EQ(t.content->frame().size, (CGSize{40, 16}));
        expectPoint(t.content->convertPointToView({0, 0}, t.container), c.contentOrigin);
        expectPoint(t.content->convertPointToView({40, 0}, t.container), c.contentFarX);
        expectPoint(t.content->convertPointToView({0, 16}, t.container), c.contentFarY);
        expectPoint(t.content->convertPointFromView(c.contentFarX, t.container), {40, 0});
        // The turned content fills the container exactly.
        EXPECT_EQ(t.content->convertRectToView(t.content->bounds(), t.container), CGRect(0, 0, 16, 40));
        EXPECT_TRUE(t.content->isInTurnedSubtree());
        EXPECT_FALSE(t.container->isInTurnedSubtree());
    }
}

TEST(NSViewFrameRotation, TheSuperviewPaintsTheTurnedViewAndHandsItItsClicks)
{
    // Clockwise, the content's leading end is at the top; counter-clockwise at the bottom.
    struct Case {
        CGFloat degrees;
        const char* artifact;
        int redRow, whiteRow;
        QPointF click;
        CGPoint landed;
    };
    // The click counts from the widget's top, so y 5 is 40 - 5 = 35 up in the container. At -90
    // the content's x is 40 - 35 = 5 and its y is 8; at 90 its x is 35 and its y is 16 - 8 = 8.
    for (const Case& c : {Case{-90, "rotation-clockwise.png", 4, 35, {8, 5}, {5, 8}},
                          Case{90, "rotation-counterclockwise.png", 35, 4, {8, 5}, {35, 8}}}) {
        SCOPED_TRACE(c.degrees);
        Turned t(c.degrees);
        QImage image = testsupport::grabToArtifact(*t.container, c.artifact);
        // The sampled rows count one pixel per point, so a grab at another scale has to stop the
        // test here.
        ASSERT_EQ(image.size(), QSize(16, 40));
        for (int x : {1, 8, 14}) {
            EXPECT_TRUE(isRed(image, x, c.redRow)) << x;
            EXPECT_FALSE(isRed(image, x, c.whiteRow)) << x;
        }

        send(t.container, QEvent::MouseButtonPress, c.click, Qt::LeftButton);
        send(t.container, QEvent::MouseButtonRelease, c.click, Qt::NoButton);
        ASSERT_EQ(t.content->downs.size(), 1u);
        ASSERT_EQ(t.content->ups.size(), 1u);
        expectPoint(t.content->downs[0], c.landed);
        expectPoint(t.content->ups[0], c.landed);
    }

    // Turned back, it is a widget of its own again.
    Turned t(-90);
    t.content->setFrameRotation(0);
    t.content->setFrame(t.container->bounds());
    EXPECT_TRUE(t.content->isVisibleTo(t.container));
    // sendEvent() goes straight to the container and skips Qt's search for the child under the
    // mouse, so a click in the content's record could only have been passed on by the container.
    send(t.container, QEvent::MouseButtonPress, {8, 5}, Qt::LeftButton);
    EXPECT_TRUE(t.content->downs.empty());
}
