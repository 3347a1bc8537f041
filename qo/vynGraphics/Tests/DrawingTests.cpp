/*
 * Pins the exact sequence of Core Graphics calls behind borders, inner shadows and line shapes,
 * along with the border option sets and the vertices of discs and rectangles. A recording context
 * turns the calls into strings, so the tests compare text and call order instead of pixels.
 * Functions that take a context get the recorder directly, while drawing that looks up the current
 * context goes through drawnCurrent, which installs a recorder and removes it again. Reordering
 * the calls fails these tests even when the picture would be the same.
 */
#include "vynGraphics/CircleVertex.h"
#include "vynGraphics/Drawing.h"
#include "vynGraphics/Shape.h"

#include "TestSupport/RecordingCGContext.h"

#include "AppKit/NSGraphicsContext.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qo;
using ondrix::testing::RecordingCGContext;

namespace {

using Calls = std::vector<std::string>;

// Runs the drawing with a recording context as the current graphics context.
template <class Draw>
Calls drawnCurrent(Draw draw) {
    auto owned = std::make_unique<RecordingCGContext>();
    // The graphics context takes over ownership in the next statement, so this pointer is the only
    // way left to read the calls.
    auto* recorder = owned.get();
    NSGraphicsContext context(std::move(owned));
    NSGraphicsContext::setCurrentContext(&context);
    draw(*recorder);
    // The current context points to a local object, so it is cleared before that object goes away.
    // The return copies the calls while the recorder is still alive.
    NSGraphicsContext::setCurrentContext(nullptr);
    return recorder->calls;
}

const CGRect kRect(0, 0, 100, 50);

}  // namespace

// With width 2 a line's centre lies 1 inside its edge, so the stroke covers the outermost 2 units:
// top, at the low y, runs at y = 1 and right at x = 99. View borders run the full length of the
// edge, 0 to 100, while the other kind also stops 1 short at both ends, 1 to 99. A middle line
// sits half a width before the midpoint, at 50 - 1 = 49 and 25 - 1 = 24.
TEST(Drawing, BordersRunInsideTheInsetRectOrAlongTheWholeEdge) {
    struct Case {
        int border;
        bool view;
        std::string lines;
    };
    for (const auto& c : {
             Case{ViewBorder::left | ViewBorder::top, true, "add path move (0, 1) line (100, 1) move (1, 50) line (1, 0)"},
             Case{Drawing::Border::left | Drawing::Border::top, false, "add path move (1, 1) line (99, 1) move (1, 49) line (1, 1)"},
             Case{ViewBorder::right | ViewBorder::bottom, true, "add path move (99, 0) line (99, 50) move (100, 49) line (0, 49)"},
             Case{Drawing::Border::right | Drawing::Border::bottom, false,
                  "add path move (99, 1) line (99, 49) move (99, 49) line (1, 49)"},
             Case{ViewBorder::middleX | ViewBorder::middleY, true, "add path move (49, 0) line (49, 50) move (0, 24) line (100, 24)"},
             Case{Drawing::Border::middle, false, "add path move (49, 1) line (49, 49) move (1, 24) line (99, 24)"},
         }) {
        RecordingCGContext context;
        auto red = NSColor::colorWithRed(1, 0, 0, 0.5);
        if (c.view) {
            Drawing::drawViewBorder(ViewBorder{c.border}, *red, context, 2, kRect);
        } else {
            // The two functions take the rectangle and the width in opposite order.
            Drawing::drawBorder(Drawing::Border{c.border}, *red, context, kRect, 2);
        }
        // All sides go into one path that is stroked once, so the half transparent red is not laid
        // down twice where lines meet.
        EXPECT_EQ(context.calls, (Calls{"save", "line cap square", "begin path", c.lines, "stroke colour 1 0 0 0.5",
                                        "line width 2", "stroke", "restore"}))
            << c.border << (c.view ? " view" : "");
    }
    EXPECT_EQ(Drawing::Border{Drawing::Border::all}.rawValue, 15);
}

// A set contains another when no edge asked for is missing. The empty set is therefore contained
// even in itself, and the last case is refused because middleX is there but middleY is not.
TEST(Drawing, BorderSetsContainOnlyWhatHasAllItsEdges) {
    struct Case {
        int set;
        int members;
        bool contained;
    };
    for (const auto& c : {
             Case{ViewBorder::left | ViewBorder::top, ViewBorder::left, true},
             Case{ViewBorder::left | ViewBorder::top, ViewBorder::right, false},
             Case{ViewBorder::left | ViewBorder::top, ViewBorder::left | ViewBorder::top, true},
             // One edge of the two is not enough.
             Case{ViewBorder::left | ViewBorder::top, ViewBorder::top | ViewBorder::bottom, false},
             Case{ViewBorder::left, 0, true},
             Case{0, 0, true},
             Case{0, ViewBorder::middleY, false},
             Case{Drawing::Border::all, Drawing::Border::left | Drawing::Border::bottom, true},
             Case{Drawing::Border::all, Drawing::Border::middle, false},
             Case{Drawing::Border::all | Drawing::Border::middleX, Drawing::Border::middle, false},
         }) {
        EXPECT_EQ(ViewBorder{c.set}.contains(c.members), c.contained) << c.set << " " << c.members;
        EXPECT_EQ(Drawing::Border{c.set}.contains(c.members), c.contained) << c.set << " " << c.members;
    }
}

// Both types describe the same raw value, so their edges have to be numbered alike; only the
// prefix and the capitals differ.
TEST(Drawing, BorderSetsReflectOneBooleanPerEdge) {
    struct Case {
        int set;
        std::string viewBorder;
        std::string border;
    };
    for (const auto& c : {
             Case{0, "ViewBorder(Left: false, Top: false, Right: false, Bottom: false, MiddleX: false, MiddleY: false)",
                  "Border(left: false, top: false, right: false, bottom: false, middleX: false, middleY: false)"},
             Case{ViewBorder::top | ViewBorder::middleY,
                  "ViewBorder(Left: false, Top: true, Right: false, Bottom: false, MiddleX: false, MiddleY: true)",
                  "Border(left: false, top: true, right: false, bottom: false, middleX: false, middleY: true)"},
             Case{Drawing::Border::all,
                  "ViewBorder(Left: true, Top: true, Right: true, Bottom: true, MiddleX: false, MiddleY: false)",
                  "Border(left: true, top: true, right: true, bottom: true, middleX: false, middleY: false)"},
         }) {
        EXPECT_EQ(ViewBorder{c.set}.description(), c.viewBorder);
        EXPECT_EQ(Drawing::Border{c.set}.description(), c.border);
    }
    Mirror mirror = ViewBorder{ViewBorder::right}.customMirror();
    // Asserted because the indexing below would run past the end of a shorter list. The children
    // follow the order of the description, which puts the right edge at index 2.
    ASSERT_EQ(mirror.children().size(), 6u);
    EXPECT_EQ(mirror.children()[2].label, "Right");
    EXPECT_EQ(mirror.children()[2].value.boolValue(), true);
    EXPECT_EQ(mirror.children()[0].value.boolValue(), false);
}

// Each setting makes the eight calls of a single border, so the second starts at index 8 and its
// path is entry 8 + 3 = 11. Its width of 4 puts the left line at x = 2.
TEST(Drawing, ViewBordersDrawEachSettingAndNothingWithoutOne) {
    RecordingCGContext context;
    Drawing::drawViewBorders({}, context, kRect);
    EXPECT_TRUE(context.calls.empty());

    Drawing::drawViewBorders({{ViewBorder{ViewBorder::top}, NSColor::colorWithWhite(1, 1), 2},
                              {ViewBorder{ViewBorder::left}, NSColor::colorWithWhite(0, 1), 4}},
                             context, kRect);
    ASSERT_EQ(context.calls.size(), 16u);
    EXPECT_EQ(context.calls[3], "add path move (0, 1) line (100, 1)");
    EXPECT_EQ(context.calls[4], "stroke colour 1 1 1 1");
    EXPECT_EQ(context.calls[11], "add path move (2, 50) line (2, 0)");
}

// The path is added once to clip and once to fill. Source out keeps the fill only where the shadow
// has not already covered the layer, which leaves a rim inside the clip. The colour's alpha of
// 0.25 goes to the layer as a whole and the shadow itself is cast opaque, because a translucent
// shadow would cut out the fill only partly.
TEST(Drawing, InnerShadowFillsThePathOutsideItsShadow) {
    RecordingCGContext context;
    CGMutablePath path;
    path.addRect(CGRect(0, 0, 10, 10));
    Drawing::drawInnerShadow(context, path, CGColor::sRGB(0, 0, 0, 0.25), CGSize{0, -1}, 3);
    ASSERT_EQ(context.calls.size(), 12u);
    EXPECT_EQ((Calls(context.calls.begin() + 2, context.calls.end() - 1)),
              (Calls{"clip", "alpha 0.25", "begin layer", "shadow (0, -1) 3 0 0 0 1", "blend source out", "fill colour 0 0 0 1",
                     context.calls[1], "fill", "end layer"}));
    EXPECT_EQ(context.calls.front(), "save");
    EXPECT_EQ(context.calls.back(), "restore");
}

TEST(Shapes, PlusAndCrossSpanTheRectInASavedState) {
    PlusShape plus;
    EXPECT_EQ(drawnCurrent([&](CGContext& c) { plus.drawIn(c, CGRect(0, 0, 10, 20)); }),
              (Calls{"save", "begin path", "add path move (5, 0) line (5, 20) move (0, 10) line (10, 10)", "line width 1",
                     "stroke colour 0 1", "stroke", "restore"}));

    // A round cap reaches half a line width past the end point, so with width 2 each end is drawn
    // in by 1 to keep the arms inside the rectangle.
    plus.isRounded = true;
    plus.lineWidth = 2;
    EXPECT_EQ(drawnCurrent([&](CGContext& c) { plus.drawIn(c, CGRect(0, 0, 10, 20)); }),
              (Calls{"save", "begin path", "add path move (5, 1) line (5, 19) move (1, 10) line (9, 10)", "line cap round",
                     "line width 2", "stroke colour 0 1", "stroke", "restore"}));

    DiagonalLinesShape cross(NSColor::colorWithRed(1, 0, 0, 1), 3);
    // The shape is given no context here and has to find the recorder through the current one.
    auto calls = drawnCurrent([&](CGContext&) { cross.draw(CGRect(0, 0, 10, 20)); });
    EXPECT_EQ(calls[2], "add path move (0, 20) line (10, 0) move (0, 0) line (10, 20)");
    EXPECT_EQ(calls[3], "line width 3");

    // Without a current context nothing is drawn, but a context given directly gets the whole drawing.
    cross.draw(CGRect(0, 0, 10, 20));
    RecordingCGContext given;
    cross.drawIn(given, CGRect(0, 0, 10, 20));
    EXPECT_EQ(given.calls[4], "stroke colour 1 0 0 1");
}

// The expected points are compared exactly, so the helper has to use the same float arithmetic, in
// the same order, as the code under test.
TEST(Vertices, DiscsAreTriangleStripsAndRectanglesTwoTriangles) {
    CircleVertex circle(1, 2, 10);
    auto rim = [&](int i, int count) {
        float angle = float(i) * ((360.0f / float(count)) * 3.1415925f / 180.0f);
        return Vertex{std::cos(angle) * 10 + 1, std::sin(angle) * 10 + 2};
    };
    const Vertex centre{1, 2};
    // The centre follows every second rim point and the first rim point closes the disc. With
    // three points the strip gives the triangles (0, 1, centre), (1, centre, 2) and (centre, 2,
    // 0).
    EXPECT_EQ(circle.vertices(3), (std::vector<Vertex>{rim(0, 3), rim(1, 3), centre, rim(2, 3), rim(0, 3)}));
    EXPECT_EQ(circle.vertices(4), (std::vector<Vertex>{rim(0, 4), rim(1, 4), centre, rim(2, 4), rim(3, 4), centre, rim(0, 4)}));
    // A count of zero or less gives one vertex at the origin, not at the circle's centre.
    EXPECT_EQ(circle.vertices(0), (std::vector<Vertex>{{0, 0}}));
    EXPECT_EQ(circle.vertices(-2), (std::vector<Vertex>{{0, 0}}));

    // The corners are x 1 and 1 + 3 = 4, y 2 and 2 + 4 = 6; both triangles share the diagonal from
    // (1, 2) to (4, 6).
    EXPECT_EQ(VertexFactory::vertices(CGRect(1, 2, 3, 4)),
              (std::vector<Vertex>{{1, 2}, {1, 6}, {4, 6}, {1, 2}, {4, 6}, {4, 2}}));
}
