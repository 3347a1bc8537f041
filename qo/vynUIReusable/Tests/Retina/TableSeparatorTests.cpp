/*
 * Checks how table rows draw separators and selection at two pixels to a point, where one device
 * pixel is 0.5 points. The same geometry is looked at in three ways: as recorded fill calls, as a
 * single row painted into an image, and as a grab of a whole table in a scroll view. Pixel
 * positions in the images are therefore twice the point positions.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/NSScrollView+Embedding.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TableRowView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TableView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TableViewDelegate.h"

#include "AppKitGui/QtCGContext.h"
#include "AppKitGui/QtConversions.h"
#include "TestSupport/RecordingCGContext.h"
#include "TestSupportGui/Grabs.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace qo;

namespace {

NSColor::Ptr red() { return NSColor::colorWithRed(1, 0, 0, 1); }
NSColor::Ptr blue() { return NSColor::colorWithRed(0, 0, 1, 1); }
QColor qColor(const NSColor::Ptr& color) { return toQColor(*color->cgColor()); }

// Runs `draw` with the context current.
void drawIn(NSGraphicsContext& context, const std::function<void()>& draw)
{
    // The contexts belong to the tests and die with them, so the previous one is put back rather
    // than leaving a dead one current.
    NSGraphicsContext* previous = NSGraphicsContext::currentContext();
    NSGraphicsContext::setCurrentContext(&context);
    draw();
    NSGraphicsContext::setCurrentContext(previous);
}

class Rows : public NSObject, public NSTableViewDataSource {
public:
    long numberOfRowsInTableView(NSTableView&) override { return 3; }
};

}  // namespace

TEST(TableRowViewOnARetinaScreen, SeparatorsAndRowSpacingAreOneDevicePixel)
{
    TableRowView row(CGRect(0, 0, 200, 20));
    EXPECT_EQ(row.separatorHeight(), 0.5);
    EXPECT_EQ(make<TableView>()->intercellSpacing(), CGSize(0, 0.5));
}

// The rectangles ignore the one they are given and come from the bounds.
TEST(TableRowViewOnARetinaScreen, SelectionCoversTheSeparatorBelowTheBounds)
{
    // Bounds of height 20 starting at 10 end at 30. The selection is half a point taller, 20.5,
    // and the separator starts half a point before the end, at 29.5.
    TableRowView row(CGRect(0, 0, 200, 20));
    row.setBoundsOrigin(CGPoint(0, 10));
    auto recording = std::make_unique<ondrix::testing::RecordingCGContext>();
    // Taken before the move; the context then owns the recorder and keeps it alive for the checks.
    auto& calls = recording->calls;
    NSGraphicsContext context(std::move(recording));
    drawIn(context, [&] {
        row.drawSelectionInRect(CGRect(5, 5, 1, 1));
        row.drawSeparatorInRect(CGRect(5, 5, 1, 1));
    });
    std::vector<std::string> fills;
    for (const std::string& call : calls)
        if (call.rfind("fill rect", 0) == 0) fills.push_back(call);
    EXPECT_EQ(fills, (std::vector<std::string>{"fill rect (0, 10, 200, 20.5)", "fill rect (0, 29.5, 200, 0.5)"}));
}

// The selection painted on its own into a picture one point taller than the row: it reaches one device
// pixel past the bounds.
TEST(TableRowViewOnARetinaScreen, TheSelectionReachesOnePixelPastTheRow)
{
    TableRowView row(CGRect(0, 0, 100, 20));
    row.setSelectionColor(blue());
    // 42 pixels are 21 points. The selection ends at 20.5 points, so pixel row 40 is the last one
    // painted and row 41 stays white.
    QImage image(200, 42, QImage::Format_ARGB32);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is saved and read.
        QPainter painter(&image);
        NSGraphicsContext context(std::make_unique<QtCGContext>(painter));
        drawIn(context, [&] { row.drawSelectionInRect(CGRect()); });
    }
    testsupport::saveArtifact(image, "table-row-selection-extent@2x.png");
    EXPECT_EQ(image.pixelColor(100, 40), qColor(blue()));
    EXPECT_EQ(image.pixelColor(100, 41), QColor(Qt::white));
}

TEST(TableRowViewOnARetinaScreen, AGrabShowsHalfPointSeparatorsAndTheSelection)
{
    // The data source and the delegate are declared before the scroll view that takes the table,
    // so they are destroyed after it.
    Rows rows;
    TableViewDelegate<Rows> delegate(&rows);
    auto made = make<TableView>();
    TableView& table = *made;
    table.setHeaderView(nullptr);
    // With the half-point spacing, rows 20 points apart: views over Qt sit on whole points.
    table.setRowHeight(19.5);
    table.setBackgroundColor(NSColor::whiteColor());
    table.addTableColumn(std::make_shared<NSTableColumn>(NSUserInterfaceItemIdentifier("c")));
    table.setDelegate(&delegate);
    table.setDataSource(&rows);
    auto scroll = makePlainScrollView(std::move(made));
    scroll->setFrame(CGRect(0, 0, 120, 100));
    scroll->layoutSubtreeIfNeeded();
    table.sizeLastColumnToFit();
    scroll->layoutSubtreeIfNeeded();
    // Row views are fetched without creating missing ones, so the layout passes above must already
    // have made them.
    for (long row = 0; row < 3; ++row) {
        auto* rowView = dynamic_cast<TableRowView*>(table.rowViewAtRow(row, false));
        ASSERT_TRUE(rowView);
        EXPECT_EQ(rowView->separatorHeight(), 0.5);
        rowView->setSeparatorColor(red());
        rowView->setSelectionColor(blue());
    }
    table.selectRowIndexes(NSIndexSet{1}, false);
    QImage image = testsupport::grabToArtifact(*scroll, "table-rows@2x.png");
    ASSERT_EQ(image.height(), 200);

    // In device pixels: each row is 40 high, its last pixel the separator.
    for (long row : {0L, 2L}) {
        // Row 0 ends at 20 points, so its last pixel is 20 * 2 - 1 = 39; for row 2 it is 119. The
        // pixel just above and one in the middle of the row must be white.
        int last = int(table.rectOfRow(row).maxY() * 2) - 1;
        EXPECT_EQ(image.pixelColor(100, last), qColor(red())) << row;
        EXPECT_EQ(image.pixelColor(100, last - 1), QColor(Qt::white)) << row;
        EXPECT_EQ(image.pixelColor(100, last - 20), QColor(Qt::white)) << row;
    }
    // The selected row is blue over its full height, pixels 40 to 79, with no red separator left
    // in the last one.
    CGRect selected = table.rectOfRow(1);
    for (int y = int(selected.minY() * 2); y < int(selected.maxY() * 2); ++y)
        EXPECT_EQ(image.pixelColor(100, y), qColor(blue())) << y;
    // Below the rows, no grid.
    for (int y = int(table.rectOfRow(2).maxY() * 2); y < image.height(); ++y)
        EXPECT_EQ(image.pixelColor(100, y), QColor(Qt::white)) << y;
}
