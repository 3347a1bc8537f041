/*
 * Builds small grids out of fixed-size views, lays them out and compares the resulting frames with
 * sums worked out by hand. SizedView supplies the intrinsic sizes and baselines that drive the
 * layout, so each expected coordinate can be traced to a size, padding or spacing set in the same
 * test. Most tests size the grid itself with layOutFitting; the two modelled on real windows pin
 * it inside a white root view, lay out the root and also write a picture. Frames are read after
 * layout, since they mean nothing before it.
 */
#include "Artifacts.h"

#include "AppKit/NSImage.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitQt/NSGridView.h"
#include "AppKitQt/NSImageView.h"
#include "TestSupportGui/Grabs.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

using Placement = NSGridCellPlacement;
using Priority = NSLayoutConstraint::Priority;
using Orientation = NSLayoutConstraint::Orientation;

// A view of a given intrinsic size and baselines; it draws its outline and its last baseline.
class SizedView : public NSView {
public:
    // The last baseline comes before the first one in the arguments. A view given just a size has
    // both offsets at zero, so its last baseline is its bottom edge and its first baseline its top
    // edge.
    SizedView(CGSize size, CGFloat lastBaseline = 0, CGFloat firstBaseline = 0)
        : size_(size), lastBaseline_(lastBaseline), firstBaseline_(firstBaseline)
    {
    }
    bool isFlipped() const override { return true; }
    CGSize intrinsicContentSize() const override { return size_; }
    CGFloat lastBaselineOffsetFromBottom() const override { return lastBaseline_; }
    CGFloat firstBaselineOffsetFromTop() const override { return firstBaseline_; }
    // Both baseline helpers answer in the superview's coordinates with y growing downwards, so
    // views of one grid can be compared directly. A view at y 0, 22 high, with an offset of 6 has
    // its last baseline at 16.
    CGFloat lastBaselineY() const { return frame().maxY() - lastBaseline_; }
    CGFloat firstBaselineY() const { return frame().minY() + firstBaseline_; }

    // Drawing matters for the saved pictures alone; the expectations read frames.
    void drawRect(const CGRect&) override
    {
        QPainter& painter = currentPainter();
        // The half-point inset centres the one-pixel pen on whole pixels, so the outline stays
        // inside the bounds.
        QRectF r(0.5, 0.5, bounds().size.width - 1, bounds().size.height - 1);
        painter.fillRect(r, QColor(220, 230, 250));
        painter.setPen(QColor(60, 90, 160));
        painter.drawRect(r);
        painter.setPen(Qt::red);
        CGFloat y = bounds().size.height - lastBaseline_;
        painter.drawLine(QPointF(0, y), QPointF(bounds().size.width, y));
    }

private:
    CGSize size_;
    CGFloat lastBaseline_;
    CGFloat firstBaseline_;
};

// Lays the root out at its fitting size.
void layOutFitting(NSView& root)
{
    // The size has to be set first: the layout pass then places the subviews within it. The other
    // way round, they would be laid out for the old size.
    root.setFrameSize(root.fittingSize());
    root.layoutSubtreeIfNeeded();
}

// A 5 × 5 grey disc, drawn by the handler with the current painter, so it needs a current graphics
// context when it is drawn.
std::shared_ptr<NSImage> dotImage()
{
    return NSImage::imageWithSize({5, 5}, true, [](CGRect rect) {
        QPainter& painter = currentPainter();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xD5, 0xD5, 0xD5));
        painter.drawEllipse(QRectF(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height));
        return true;
    });
}

} // namespace

// Starts at 2 columns by 3 empty rows and adds one row of four entries. The row lands at index 3
// and brings two more columns, which makes the grid 4 × 4.
TEST(NSGridView, RowsAndColumnsGrowWithTheViewsAdded)
{
    std::unique_ptr<NSGridView> grid(NSGridView::gridViewWithNumberOfColumns(2, 3));
    EXPECT_EQ(grid->numberOfColumns(), 2);
    EXPECT_EQ(grid->numberOfRows(), 3);
    EXPECT_EQ(grid->cellAtColumnIndex(1, 2)->contentView(), nullptr);

    auto* a = new SizedView({10, 10});
    auto* b = new SizedView({10, 10});
    auto* c = new SizedView({10, 10});
    // The nullptr keeps its place as an empty cell, so b is at column 2 and c at column 3.
    NSGridRow* row = grid->addRowWithViews({a, nullptr, b, c});
    EXPECT_EQ(grid->numberOfColumns(), 4);
    EXPECT_EQ(grid->numberOfRows(), 4);
    EXPECT_EQ(row->numberOfCells(), 4);
    EXPECT_EQ(row->cellAtIndex(2)->contentView(), b);
    // The same cell must be reached from the view, from the grid's indexes, from the row and from
    // the column.
    EXPECT_EQ(grid->cellForView(c), grid->cellAtColumnIndex(3, 3));
    EXPECT_EQ(grid->cellForView(c)->row(), row);
    EXPECT_EQ(grid->cellForView(c)->column(), grid->columnAtIndex(3));
    EXPECT_EQ(grid->columnAtIndex(0)->cellAtIndex(3)->contentView(), a);
    EXPECT_EQ(a->superview(), grid.get());
    // The grid places its views with constraints; a frame translated into constraints as well
    // would compete with them.
    EXPECT_FALSE(a->translatesAutoresizingMaskIntoConstraints());
    // An index one past the end or below zero gives null instead of failing.
    EXPECT_EQ(grid->rowAtIndex(4), nullptr);
    EXPECT_EQ(grid->cellAtColumnIndex(-1, 0), nullptr);
}

TEST(NSGridView, PaddingsAndSpacingsSeparateRowsAndColumns)
{
    auto* a = new SizedView({30, 10});
    auto* b = new SizedView({20, 14});
    auto* c = new SizedView({40, 12});
    auto* d = new SizedView({10, 10});
    // The outer list holds rows, so a and b share row 0, while a and c share column 0.
    std::unique_ptr<NSGridView> grid(NSGridView::gridViewWithViews({{a, b}, {c, d}}));
    grid->setColumnSpacing(9);
    grid->setRowSpacing(8);
    grid->columnAtIndex(0)->setLeadingPadding(10);
    grid->columnAtIndex(0)->setTrailingPadding(2);
    grid->columnAtIndex(1)->setTrailingPadding(3);
    grid->rowAtIndex(1)->setTopPadding(4);
    grid->rowAtIndex(1)->setBottomPadding(5);
    layOutFitting(*grid);

    // Column 0 is as wide as its widest view (40), row 0 as high as its highest (14).
    EXPECT_EQ(a->frame(), CGRect(10, 0, 30, 10));
    // The leading padding, column 0's width, its trailing padding and the column spacing add up to
    // 10 + 40 + 2 + 9 = 61.
    EXPECT_EQ(b->frame(), CGRect(10 + 40 + 2 + 9, 0, 20, 14));
    // Row 1 starts after row 0, the row spacing and its own top padding: 14 + 8 + 4 = 26.
    EXPECT_EQ(c->frame(), CGRect(10, 14 + 8 + 4, 40, 12));
    EXPECT_EQ(d->frame().origin, CGPoint(61, 26));
    // Trailing and bottom paddings count in the fitting size even at the outer edges: 61 + 20 + 3
    // = 84 wide and 26 + 12 + 5 = 43 high.
    EXPECT_EQ(grid->frame().size, CGSize(61 + 20 + 3, 26 + 12 + 5));
}

TEST(NSGridView, PlacementsComeFromTheCellThenTheColumnOrRowThenTheGrid)
{
    // One value per level is used for both axes, so leading also stands for top and trailing for
    // bottom. An inherited value passes the choice on, from cell to line to grid. Centring a 10 ×
    // 10 view in the 40 × 30 cell gives x = (40 - 10) / 2 = 15 and y = (30 - 10) / 2 = 10.
    struct Case {
        const char* name;
        Placement grid, line, cell;
        CGRect expected;
    } cases[] = {
        // The small view sits in a 40 × 30 cell at (0, 0).
        {"grid leading, top", Placement::leading, Placement::inherited, Placement::inherited, {0, 0, 10, 10}},
        {"grid trailing, bottom", Placement::trailing, Placement::inherited, Placement::inherited, {30, 20, 10, 10}},
        {"line centre", Placement::leading, Placement::center, Placement::inherited, {15, 10, 10, 10}},
        {"cell fill", Placement::trailing, Placement::center, Placement::fill, {0, 0, 40, 30}},
        {"cell trailing", Placement::fill, Placement::fill, Placement::trailing, {30, 20, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* small = new SizedView({10, 10});
        auto* wide = new SizedView({40, 5});
        auto* tall = new SizedView({5, 30});
        // The wide view below sets column 0 to 40 and the tall view beside sets row 0 to 30; the
        // fourth cell stays empty.
        std::unique_ptr<NSGridView> grid(NSGridView::gridViewWithViews({{small, tall}, {wide, nullptr}}));
        grid->setXPlacement(c.grid);
        grid->setYPlacement(c.grid);
        grid->columnAtIndex(0)->setXPlacement(c.line);
        grid->rowAtIndex(0)->setYPlacement(c.line);
        grid->cellForView(small)->setXPlacement(c.cell);
        grid->cellForView(small)->setYPlacement(c.cell);
        // The neighbours keep the cell at 40 × 30.
        grid->cellForView(wide)->setXPlacement(Placement::leading);
        // Without placements of their own, these two would inherit the values under test from the
        // grid, the column or the row.
        grid->cellForView(tall)->setYPlacement(Placement::top);
        layOutFitting(*grid);
        EXPECT_EQ(small->frame(), c.expected);
    }
}

// The field's first baseline is 20 from its top and the label's 12, so the label moves down by 8
// while the field stays at 0. The label then spans 8 to 24, inside the field's 30, and the row
// needs no extra height.
TEST(NSGridView, FirstBaselineRowsLineUpTheirFirstBaselines)
{
    auto* label = new SizedView({40, 16}, 0, 12);
    auto* field = new SizedView({80, 30}, 0, 20);
    std::unique_ptr<NSGridView> grid(NSGridView::gridViewWithViews({{label, field}}));
    grid->rowAtIndex(0)->setRowAlignment(NSGridRowAlignment::firstBaseline);
    layOutFitting(*grid);
    EXPECT_EQ(label->firstBaselineY(), field->firstBaselineY());
    EXPECT_EQ(field->frame().minY(), 0);
    EXPECT_EQ(grid->frame().size.height, 30);
}

// The defaults preferences page: two label and field rows and a merged row holding the button.
TEST(NSGridView, TheDefaultsPageAlignsLabelsFieldsAndButton)
{
    // The starting frame is a placeholder: layOutFitting replaces its size with the one the
    // constraints ask for.
    std::unique_ptr<NSView> root(whiteBackground(CGRect(0, 0, 100, 100)));
    auto* grid = new NSGridView;
    grid->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(grid);
    grid->setContentHuggingPriority(Priority(500), Orientation::vertical);
    grid->setXPlacement(Placement::fill);
    grid->setRowAlignment(NSGridRowAlignment::lastBaseline);

    // The labels' baseline is 16 - 4 = 12 below their top and the fields' 22 - 6 = 16, so aligning
    // them shifts each label down by 4.
    auto* authorLabel = new SizedView({48, 16}, 4);
    auto* companyLabel = new SizedView({66, 16}, 4);
    auto* authorField = new SizedView({96, 22}, 6);
    auto* companyField = new SizedView({96, 22}, 6);
    auto* button = new SizedView({70, 32}, 11);
    // Hugging their width less strongly than the usual 250, the fields are the ones to stretch
    // when the page is wider than its contents.
    for (NSView* field : {authorField, companyField})
        field->setContentHuggingPriority(Priority(249), Orientation::horizontal);
    grid->addRowWithViews({authorLabel, authorField});
    grid->addRowWithViews({companyLabel, companyField});
    NSGridRow* buttonRow = grid->addRowWithViews({button});
    // The label rows must be added first, because they give the grid its two columns; the range is
    // read from that count. The merged cell lets the button use the full width instead of widening
    // the label column.
    buttonRow->mergeCellsInRange(NSMakeRange(0, grid->numberOfColumns()));
    buttonRow->setTopPadding(4);
    // The cell's own placement overrides the grid's fill, so the button keeps its 70 width and
    // sits at the right edge.
    grid->cellForView(button)->setXPlacement(Placement::trailing);

    // The bottom and trailing constraints start from the root, which keeps their constants
    // positive: the root ends 12 below and 15 to the right of the grid.
    NSLayoutConstraint::activateConstraints({
        grid->topAnchor().constraintEqualToAnchor(root->topAnchor(), 15),
        grid->leadingAnchor().constraintEqualToAnchor(root->leadingAnchor(), 15),
        root->bottomAnchor().constraintEqualToAnchor(grid->bottomAnchor(), 12),
        root->trailingAnchor().constraintEqualToAnchor(grid->trailingAnchor(), 15),
    });
    // The contents need 66 + 6 + 96 = 168, or 198 with the side margins, so this minimum is what
    // decides the width. At priority 500 it can give way to required constraints.
    auto minimumWidth = root->widthAnchor().constraintGreaterThanOrEqualToConstant(280);
    minimumWidth->setPriority(Priority(500));
    minimumWidth->setActive(true);
    layOutFitting(*root);
    testsupport::grabToArtifact(*root, "gridview-defaults-page.png");

    EXPECT_EQ(root->frame().size.width, 280);
    // Labels fill a column as wide as the wider one.
    for (NSView* label : {authorLabel, companyLabel}) EXPECT_EQ(label->frame().origin.x, 0);
    // The author label is 48 wide by itself; the grid's fill placement stretches it to the company
    // label's 66.
    for (NSView* label : {authorLabel, companyLabel}) EXPECT_EQ(label->frame().size.width, 66);
    // Fields fill the second column, which takes the rest of the width.
    for (NSView* field : {authorField, companyField}) {
        // No column spacing was set, so the 6 is the grid's default.
        EXPECT_EQ(field->frame().minX(), 66 + 6);
        // Frames are relative to the grid, which is 280 - 15 - 15 = 250 wide. Each field therefore
        // grows from 96 to 178.
        EXPECT_EQ(field->frame().maxX(), 280 - 30);
    }
    EXPECT_EQ(button->frame().maxX(), authorField->frame().maxX());
    EXPECT_EQ(button->frame().size.width, 70);
    // Each label's baseline on its field's.
    EXPECT_EQ(authorLabel->lastBaselineY(), authorField->lastBaselineY());
    // In the second row the field's top is at 28 and the label's at 32, which puts both baselines
    // at 44.
    EXPECT_EQ(companyLabel->lastBaselineY(), companyField->lastBaselineY());
    EXPECT_EQ(authorField->frame().minY(), 0);
    // The shifted label spans 4 to 20 and fits in the field's 22, so a row is 22 high, followed by
    // the default row spacing of 6.
    EXPECT_EQ(companyField->frame().minY(), 22 + 6);
    // The button's row starts after the spacing and its top padding.
    EXPECT_EQ(button->frame().minY(), 28 + 22 + 6 + 4);
    // The button's row starts at 60 within the grid and is 32 high; with the margins of 15 and 12
    // the page is 119 high.
    EXPECT_EQ(root->frame().size.height, 15 + 60 + 32 + 12);
    for (NSView* view : grid->subviews()) EXPECT_FALSE(view->hasAmbiguousLayout());
}

// The resource links of the welcome window: a dot and a link a row.
TEST(NSGridView, TheLinksGridCentresDotsBelowTheirRowsCentres)
{
    std::unique_ptr<NSView> root(whiteBackground(CGRect(0, 0, 100, 100)));
    auto* grid = new NSGridView;
    root->addSubview(grid);
    grid->setTranslatesAutoresizingMaskIntoConstraints(false);
    grid->setYPlacement(Placement::center);
    grid->setColumnSpacing(9);
    grid->setRowSpacing(8);
    std::vector<NSImageView*> dots;
    std::vector<SizedView*> links;
    for (int i = 0; i < 2; ++i) {
        NSImageView* dot = NSImageView::imageViewWithImage(dotImage());
        // The view is 7.5 high but its image 5, so aligning the image to the bottom leaves 2.5
        // empty above it. That is what pushes the dot below the centre of its row.
        dot->setImageAlignment(NSImageAlignment::bottom);
        dot->heightAnchor().constraintEqualToConstant(7.5)->setActive(true);
        auto* link = new SizedView({90, 16}, 4);
        grid->addRowWithViews({dot, link});
        dots.push_back(dot);
        links.push_back(link);
    }
    grid->columnAtIndex(0)->setLeadingPadding(10);
    NSLayoutConstraint::activateConstraints({
        grid->topAnchor().constraintEqualToAnchor(root->topAnchor(), 10),
        grid->leadingAnchor().constraintEqualToAnchor(root->leadingAnchor()),
        root->bottomAnchor().constraintEqualToAnchor(grid->bottomAnchor(), 10),
        root->trailingAnchor().constraintEqualToAnchor(grid->trailingAnchor(), 10),
    });
    layOutFitting(*root);
    testsupport::grabToArtifact(*root, "gridview-links.png");

    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dots[i]->frame().minX(), 10);
        EXPECT_EQ(dots[i]->frame().size, CGSize(5, 7.5));
        EXPECT_EQ(links[i]->frame().minX(), 10 + 5 + 9);
        CGFloat rowCentre = links[i]->frame().midY();
        // The image rectangle is in the dot view's own coordinates, so the view's y must be added
        // before comparing it with the link's centre.
        CGFloat dotCentre = dots[i]->frame().minY() + dots[i]->imageRectForBounds(dots[i]->bounds()).midY();
        // The view's centre is 3.75 below its top and the image's 2.5 + 5 / 2 = 5, a difference of
        // 1.25. In the first row, 16 high, the link's centre is at 8 and the dot's at 9.25.
        EXPECT_DOUBLE_EQ(dotCentre - rowCentre, 1.25);
    }
    EXPECT_EQ(links[1]->frame().minY(), links[0]->frame().maxY() + 8);
}

TEST(NSGridView, MergingARowOfThreeColumnsSpansThatRowOnly)
{
    auto* a = new SizedView({20, 10});
    auto* b = new SizedView({30, 10});
    auto* c = new SizedView({25, 10});
    auto* merged = new SizedView({10, 10});
    auto* covered = new SizedView({10, 10});
    auto* below = new SizedView({10, 10});
    // Shorter rows are allowed: the second leaves its third cell empty and the third its last two.
    std::unique_ptr<NSGridView> grid(NSGridView::gridViewWithViews({{a, b, c}, {merged, covered}, {below}}));
    // The first range picks columns 0 to 2 and the second the single row 1.
    grid->mergeCellsInHorizontalRange(NSMakeRange(0, grid->numberOfColumns()), NSMakeRange(1, 1));
    grid->cellForView(merged)->setXPlacement(Placement::fill);
    grid->cellForView(below)->setXPlacement(Placement::fill);
    layOutFitting(*grid);

    EXPECT_EQ(merged->frame().minX(), a->frame().minX());
    // The merged cell includes the spacings between its columns: 20 + 6 + 30 + 6 + 25 = 87.
    EXPECT_EQ(merged->frame().maxX(), c->frame().maxX());
    // A view in a cell that the merge covers stays in the grid but is hidden; the first cell's
    // view stands for the whole range.
    EXPECT_TRUE(covered->isHidden());
    // The rows around keep their own columns.
    EXPECT_EQ(b->frame().minX(), a->frame().maxX() + 6);
    EXPECT_EQ(c->frame().minX(), b->frame().maxX() + 6);
    // Filling an unmerged cell gives just column 0's width, so the 87 wide view above did not
    // stretch that column.
    EXPECT_EQ(below->frame().size.width, 20);
    for (NSView* view : grid->subviews()) EXPECT_FALSE(view->hasAmbiguousLayout());
}

TEST(NSGridView, AReplacedContentViewTakesTheCell)
{
    auto* first = new SizedView({10, 10});
    std::unique_ptr<NSGridView> grid(NSGridView::gridViewWithViews({{first}}));
    auto* second = new SizedView({25, 12});
    grid->cellAtColumnIndex(0, 0)->setContentView(second);
    layOutFitting(*grid);
    // Comparing the whole list shows that the first view has left the grid as well as the second
    // having entered it.
    EXPECT_EQ(grid->subviews(), std::vector<NSView*>{second});
    EXPECT_EQ(grid->frame().size, CGSize(25, 12));
}
