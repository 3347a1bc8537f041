/*
 * Moves a synthetic pointer across a window and checks which cursor shape the widget beneath it
 * shows. The view under test registers an I-beam rectangle over its left half and counts how often
 * it is asked to do so. The fixture builds and exposes the window before each test, and the tests
 * compare the Qt shape with the cursor that NSCursor reports as current.
 */
#include "AppKitQt/NSCursor.h"

#include "AppKitQt/NSWindow.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Shows the I-beam over its left half.
class LeftHalfView : public NSView {
public:
    using NSView::NSView;
    // The half is worked out from the bounds on each call, so a resize moves the edge. At 200
    // points wide and placed at x 50, the view gives the I-beam from x 50 to 150 of the content
    // view.
    void resetCursorRects() override
    {
        ++resets;
        CGRect half = bounds();
        half.size.width /= 2;
        addCursorRect(half, NSCursor::IBeamCursor());
    }
    int resets = 0;
};

class CursorTest : public testing::Test {
protected:
    CursorTest() : window(CGRect(120, 120, 300, 200), NSWindow::StyleMask::titled)
    {
        view = new LeftHalfView(CGRect(50, 50, 200, 100));
        window.contentView()->addSubview(view);
        inner = new NSView(CGRect(10, 10, 40, 40));
        view->addSubview(inner);
        window.makeKeyAndOrderFront();
        // The window must be on screen first, because shapeUnderPointer looks up the widget at the
        // pointer's screen position.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));
    }
    ~CursorTest() override { window.close(); }

    // A point of the content view, y up.
    void moveTo(CGPoint point)
    {
        // Qt counts y downwards, so y is taken from the height: in a content view 200 high, y 120
        // becomes 80.
        NSView* content = window.contentView();
        QTest::mouseMove(content, QPoint(int(point.x), int(content->frame().size.height - point.y)));
    }
    static Qt::CursorShape shapeUnderPointer()
    {
        QWidget* widget = QApplication::widgetAt(QCursor::pos());
        // A widget without a cursor of its own reports its parent's. The blank cursor means no
        // widget was found, and no test expects that shape.
        return widget ? widget->cursor().shape() : Qt::BlankCursor;
    }

    NSWindow window;
    LeftHalfView* view;
    NSView* inner;
};

TEST_F(CursorTest, TheRectangleUnderThePointerGivesTheCursorAlsoOverSubviews)
{
    struct Case {
        CGPoint point;
        Qt::CursorShape shape;
        const char* where;
    };
    for (const Case& c : {Case{{60, 120}, Qt::IBeamCursor, "left half"}, Case{{70, 70}, Qt::IBeamCursor, "subview"},
                          Case{{200, 120}, Qt::ArrowCursor, "right half"}, Case{{20, 20}, Qt::ArrowCursor, "outside"},
                          Case{{100, 100}, Qt::IBeamCursor, "left half again"}}) {
        SCOPED_TRACE(c.where);
        moveTo(c.point);
        EXPECT_EQ(shapeUnderPointer(), c.shape);
    }
    EXPECT_EQ(NSCursor::currentCursor(), NSCursor::IBeamCursor());
    // Five moves used the rectangles from a single request; moving the pointer does not ask for
    // them again.
    EXPECT_EQ(view->resets, 1);

    // A new size asks for the rectangles again: the I-beam half is now 50 points wide.
    view->setFrameSize(CGSize(100, 100));
    // x 120 was in the I-beam half before. The half now ends at x 100, while the point is still
    // inside the view.
    moveTo({120, 120});
    EXPECT_EQ(view->resets, 2);
    EXPECT_EQ(shapeUnderPointer(), Qt::ArrowCursor);
}

TEST_F(CursorTest, ASetCursorLastsUntilThePointerMoves)
{
    moveTo({200, 120});
    ASSERT_EQ(shapeUnderPointer(), Qt::ArrowCursor);
    NSCursor::IBeamCursor()->set();
    EXPECT_EQ(shapeUnderPointer(), Qt::IBeamCursor);
    EXPECT_EQ(NSCursor::currentCursor(), NSCursor::IBeamCursor());
    // Still in the right half, where no rectangle applies, so the move alone brings the arrow
    // back.
    moveTo({210, 120});
    EXPECT_EQ(shapeUnderPointer(), Qt::ArrowCursor);
    NSCursor::arrowCursor()->set();
    EXPECT_EQ(NSCursor::currentCursor(), NSCursor::arrowCursor());
}

}  // namespace
