/*
 * Checks the welcome window's list of recent documents and the foot row below it that opens
 * another file. Most tests fill the list through show(), then compare cell texts, frames or
 * grabbed pixels, or send clicks and keys and compare the events that arrive. A chosen row travels
 * from the table's selection through the view's event handler into the fixture's events, which
 * pile up until a test clears them. Cells are looked up without being made, so the list has to be
 * filled and laid out first.
 */
#include "OndrixAppUI/Welcome/Views/WelcomeRecentDocumentsItemView.h"
#include "OndrixAppUI/Welcome/Views/WelcomeRecentDocumentsView.h"

#include "PixelTesting.h"
#include "WelcomeViewTest.h"

#include "TestLogCapture.h"

#include "OndrixApp/Settings/Persisted/AppColor.h"

#include "vynFoundationExtensions/FileManagerExtensions.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TableRowView.h"

#include "AppKitGui/QtConversions.h"
#include "AppKitQt/NSCell.h"

#include "TestSupportGui/WindowClicks.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace ondrix {
namespace {

using Event = WelcomeRecentDocumentsView::Event;
using ItemView = WelcomeRecentDocumentsItemView;

}  // namespace

// gtest finds this by looking in the namespace of the event's class, so it has to stand in ondrix
// itself. Inside the unnamed namespace it would not be found and a failure would not use it, which
// is why that namespace closes above and opens again below.
void PrintTo(const WelcomeRecentDocumentsView::Event& event, std::ostream* out)
{
    // The URL is dereferenced without a check, so the kind that is printed without one has to be
    // handled first.
    if (event.kind() == Event::Kind::openDocument) *out << "openDocument";
    else *out << "documentDidSelected(" << event.url()->path() << ")";
}

namespace {

class WelcomeRecentDocumentsTest : public test::WelcomeViewTest {
protected:
    // The column over the whole window, listing the files, as the application fills it.
    WelcomeRecentDocumentsView& show(const std::vector<std::string>& paths)
    {
        WelcomeRecentDocumentsView& view = fill(qo::make<WelcomeRecentDocumentsView>());
        std::vector<URL> urls;
        // The false says that the path is not a folder, so the URL gets no trailing slash.
        // Expected events build their URLs the same way, and they compare equal for that reason.
        for (const std::string& path : paths) urls.push_back(URL::fileURLWithPath(path, false));
        view.setRecentDocumentsURLs(urls);
        // The table asks for its rows again only on a reload, so the URLs must be set before it.
        // The column is then widened before the layout pass below places the cells.
        view.tableView().reloadData();
        view.tableView().sizeLastColumnToFit();
        // Set after the list is filled, so an event sent while filling would not be recorded. The
        // handler refers to the fixture, which therefore has to outlive its use.
        view.eventHandler = [this](const Event& event) { events.push_back(event); };
        window.layoutIfNeeded();
        return view;
    }
    static ItemView* item(WelcomeRecentDocumentsView& view, long row)
    {
        // The false keeps the table from making a missing cell, so a row that has none yet gives
        // null. Callers assert on the result before using it.
        return dynamic_cast<ItemView*>(view.tableView().viewAtColumn(0, row, false));
    }
    static void click(WelcomeRecentDocumentsView& view, long row)
    {
        const CGRect rect = view.tableView().rectOfRow(row);
        // The point is in the table's own coordinates: 20 points from its left edge, halfway down
        // the row.
        QTest::mouseClick(&view.tableView(), Qt::LeftButton, {}, QPoint(20, int(rect.midY())));
    }

    std::vector<Event> events;
};

TEST(WelcomeRecentDocumentsItem, ARowShowsTheNameOverTheFolderWithTheHomeFolderAsTilde)
{
    // No fixture does it here, so the application is created before the first view.
    test::application();
    struct Case {
        const char* path;
        // No value means that the home folder is unknown, and the path is then shown in full.
        std::optional<std::string> home;
        const char* directory;
        const char* toolTip;
    };
    // A shared beginning is not enough: /home/al starts /home/alex as text, but the next character
    // is e and not a slash, so nothing is shortened. A home folder ending in a slash gives the
    // same result as one without, and a home of / shortens nothing.
    const Case cases[] = {
        {"/Users/user/Projects/App/Main.storyboard", "/Users/user", "~/Projects/App", "~/Projects/App/Main.storyboard"},
        {"/Users/user/a.xib", "/Users/user", "~", "~/a.xib"},
        {"/srv/b.storyboard", "/Users/user", "/srv", "/srv/b.storyboard"},
        // Only a whole leading folder is the home folder.
        {"/home/alex/a.xib", "/home/al", "/home/alex", "/home/alex/a.xib"},
        {"/data/home/al/a.xib", "/home/al", "/data/home/al", "/data/home/al/a.xib"},
        {"/Users/user/a.xib", "/Users/user/", "~", "~/a.xib"},
        {"/Users/user/a.xib", std::nullopt, "/Users/user", "/Users/user/a.xib"},
        {"/b.xib", "/", "/", "/b.xib"},
    };
    // One view is configured for all the cases, as a table reuses its cells, so a text or tool tip
    // left over from the case before would show up.
    auto row = qo::make<ItemView>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + (" with home " + c.home.value_or("none")));
        const URL url = URL::fileURLWithPath(c.path, false);
        row->configure(url, c.home);
        EXPECT_EQ(row->fileLabel().stringValue(), url.lastPathComponent());
        EXPECT_EQ(row->directoryLabel().stringValue(), c.directory);
        EXPECT_EQ(row->fileLabel().toolTip(), c.toolTip);
        EXPECT_EQ(row->directoryLabel().toolTip(), c.toolTip);
    }
    // The home folder itself has nothing after it to mark the end of a whole folder name, and
    // still has to become a bare tilde.
    EXPECT_EQ(ItemView::shownPath("/Users/user", std::string("/Users/user")), "~");
}

TEST_F(WelcomeRecentDocumentsTest, RowsComeFromTheListInOrderUnderTheRealHomeFolder)
{
    const std::string home = qo::realHomeDirectoryPath().value_or("/nonexistent-home");
    // The view is given no home folder, so the tilde expected below depends on it finding the same
    // one by itself. No files are created for these paths, so the rows must come from the URLs
    // alone.
    WelcomeRecentDocumentsView& view =
        show({home + "/Projects/App/Main.storyboard", "/srv/b.storyboard", "/tmp/Missing.xib"});
    ASSERT_EQ(view.tableView().numberOfRows(), 3);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Main.storyboard", "~/Projects/App"}, {"b.storyboard", "/srv"}, {"Missing.xib", "/tmp"}};
    for (long row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        ItemView* cell = item(view, row);
        ASSERT_TRUE(cell);
        // The table finds cells to reuse by this identifier.
        EXPECT_EQ(cell->identifier(), qo::reusableID<ItemView>());
        EXPECT_EQ(cell->fileLabel().stringValue(), expected[std::size_t(row)].first);
        EXPECT_EQ(cell->directoryLabel().stringValue(), expected[std::size_t(row)].second);
        auto* rowView = dynamic_cast<qo::TableRowView*>(view.tableView().rowViewAtRow(row, false));
        ASSERT_TRUE(rowView);
        EXPECT_EQ(rowView->separatorColor(), appSeparator());
        // Rows are 52 high with the icon and the two lines inside their insets.
        EXPECT_GE(view.tableView().rectOfRow(row).size.height, 40);
    }
    // The last row scrolls clear of the foot row, whose top line lies over the row's separator.
    const CGFloat foot = view.openOtherView().frame().size.height;
    EXPECT_GT(foot, 30);
    // In this view y runs up, so 0 is the bottom edge.
    EXPECT_EQ(view.openOtherView().frame().origin.y, 0);
    EXPECT_EQ(view.openOtherView().frame().size.width, view.bounds().size.width);
    // The inset is one device pixel less than the foot row is high. With two pixels to the point,
    // a foot row of 40 points gives 39.5.
    EXPECT_DOUBLE_EQ(view.scrollView().contentInsets().bottom, foot - qo::pointsFromBacking(view, 1).height);
    grabToArtifact(view, "welcome-recent-documents.png");
}

TEST_F(WelcomeRecentDocumentsTest, TheLastRowScrollsClearOfTheFootRow)
{
    std::vector<std::string> paths;
    for (int index = 0; index < 10; ++index) paths.push_back("/srv/Document " + std::to_string(index) + ".xib");
    WelcomeRecentDocumentsView& view = show(paths);
    NSClipView& clip = *view.scrollView().contentView();
    // The target lies far beyond the list, so where it stops is decided by the scrolling limit,
    // which includes the bottom inset.
    clip.scrollToPoint({0, 100000});
    window.layoutIfNeeded();
    const CGRect last = view.tableView().rectOfRow(9);
    // Measured from the top of the view to match the table's direction. In a view 360 high with a
    // foot row of 40 this is 320, and the last row may end one device pixel below it.
    const CGFloat footTop = view.bounds().size.height - view.openOtherView().frame().size.height;
    // In the list's coordinates, y down: the row ends where the foot row's top line lies over its separator.
    EXPECT_NEAR(last.maxY() - clip.bounds().origin.y, footTop + qo::pointsFromBacking(view, 1).height, 0.01);
    // Row 9 has a cell only if scrolling and layout brought it into being, as the lookup makes
    // none.
    ASSERT_TRUE(item(view, 9));
    EXPECT_EQ(item(view, 9)->fileLabel().stringValue(), "Document 9.xib");
    grabToArtifact(view, "welcome-recent-documents-scrolled.png");
}

TEST_F(WelcomeRecentDocumentsTest, AScrollerShowsOnlyOverAListLongerThanItsColumn)
{
    struct Case {
        const char* name;
        int rows;
        bool scroller;
    };
    const Case cases[] = {{"empty", 0, false}, {"short", 2, false}, {"long", 20, true}};
    for (bool dark : {false, true})
        for (const Case& c : cases) {
            const std::string name = std::string(c.name) + (dark ? "-dark" : "-light");
            SCOPED_TRACE(name);
            window.setAppearance(NSAppearance::appearanceNamed(dark ? NSAppearanceNameDarkAqua : NSAppearanceNameAqua));
            std::vector<std::string> paths;
            for (int index = 0; index < c.rows; ++index) paths.push_back("/srv/Document " + std::to_string(index) + ".xib");
            WelcomeRecentDocumentsView& view = show(paths);
            // Lets queued events and short timers run, so the scroller has settled before its
            // state is read.
            QTest::qWait(50);
            window.layoutIfNeeded();
            NSScroller& scroller = *view.scrollView().verticalScroller();
            EXPECT_EQ(!scroller.isHidden(), c.scroller);
            // Where a scroller would stand, below the rows, the list's background alone is drawn.
            const QImage grab = grabToArtifact(view, "welcome-recent-documents-scroller-" + name + ".png");
            const int strip = int(scroller.frame().size.width);
            const int footTop = int(view.bounds().size.height - view.openOtherView().frame().size.height);
            // The strip starts 2 pixels under the last row to miss its separator: rows ending at
            // 104 give 106. An empty list has no last row to ask about, and a long one is checked
            // over its whole height, so both start at 0.
            const int top = c.rows && !c.scroller ? int(view.tableView().rectOfRow(c.rows - 1).maxY()) + 2 : 0;
            const QRect right(grab.width() - strip, top, strip, footTop - 2 - top);
            // Taken at half the width, away from the scroller, and just above the foot row. In the
            // short lists this is below the rows.
            const QColor background = grab.pixelColor(grab.width() / 2, footTop - 4);
            const int backgroundPixels = test::countNear(grab, right, background, 3);
            // A visible scroller must cover more than half of the strip: of 15 by 300 pixels,
            // fewer than 2250 may look like background. Without one, a single differing pixel
            // fails.
            if (c.scroller) EXPECT_LT(backgroundPixels, right.width() * right.height() / 2);
            else EXPECT_EQ(backgroundPixels, right.width() * right.height());
            // Leaves the window empty for the next case, which builds a view of its own.
            view.removeFromSuperview();
        }
}

TEST_F(WelcomeRecentDocumentsTest, RowsFilledAfterTheWindowIsShownLayOutTheirContents)
{
    // As the welcome window fills its list on the turn after it shows: no layout pass of the window follows.
    WelcomeRecentDocumentsView& view = fill(qo::make<WelcomeRecentDocumentsView>());
    // Lets the first layout of the empty list finish before the rows arrive.
    QTest::qWait(20);
    view.setRecentDocumentsURLs({URL::fileURLWithPath("/srv/Late.xib", false)});
    view.tableView().reloadData();
    // Unlike show(), this test neither widens the column nor asks for a layout, so the cell's
    // width below has to come from what the view does by itself during this wait.
    QTest::qWait(20);
    ItemView* cell = item(view, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->frame().size.width, view.tableView().frame().size.width);
    // Converted into the cell's coordinates, since the label's frame is relative to its own
    // superview.
    const CGRect label = cell->fileLabel().convertRectToView(cell->fileLabel().bounds(), cell);
    EXPECT_GT(label.size.width, 50);
    EXPECT_TRUE(cell->bounds().contains(label)) << "the name inside its row";
    grabToArtifact(view, "welcome-recent-documents-late.png");
}

TEST_F(WelcomeRecentDocumentsTest, ALongNameIsCutInTheMiddle)
{
    const std::string name = "AVeryLongStoryboardNameThatCannotFitIntoTheWelcomeWindowsRightColumn.storyboard";
    WelcomeRecentDocumentsView& view = show({"/srv/projects/" + name});
    ItemView* cell = item(view, 0);
    ASSERT_TRUE(cell);
    qo::Label& label = cell->fileLabel();
    // Makes sure that the name really does not fit, without which the checks below would say
    // nothing about cutting.
    EXPECT_LT(label.frame().size.width, label.intrinsicContentSize().width);
    // The text gets the cell's drawing width, which can be less than the label's, and the cut
    // depends on it.
    const CGFloat width = label.textFieldCell()->drawingRectForBounds(label.bounds()).size.width;
    const std::string shown = label.textFieldCell()->displayedStringForWidth(width).string().utf8();
    const std::string ellipsis = "\u2026";
    ASSERT_NE(shown.find(ellipsis), std::string::npos) << shown;
    // Both ends must survive: a cut at the end would lose the extension, and one at the start
    // would lose the first letters.
    EXPECT_TRUE(shown.starts_with("AVery")) << shown;
    EXPECT_TRUE(shown.ends_with(".storyboard")) << shown;
    grabToArtifact(view, "welcome-recent-documents-long-name.png");
}

TEST_F(WelcomeRecentDocumentsTest, AClickOrAnArrowKeyOpensTheRowOnceAndLeavesNoSelection)
{
    WelcomeRecentDocumentsView& view = show({"/srv/a.xib", "/srv/b.storyboard", "/srv/c.xib"});
    // Has to exist before the click, or the line logged by it would be missed.
    test::TestLogCapture capture;
    click(view, 1);
    EXPECT_EQ(events, std::vector<Event>{Event::documentDidSelected(URL::fileURLWithPath("/srv/b.storyboard", false))});
    // -1 means no selected row. A table reports changes of selection, so a row left selected could
    // not be opened by clicking it again.
    EXPECT_EQ(view.tableView().selectedRow(), -1);
    ASSERT_TRUE(item(view, 1));
    EXPECT_FALSE(item(view, 1)->isSelected());
    const std::vector<std::string> lines = capture.messages("App");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Selected: file:///srv/b.storyboard"), lines.end());

    events.clear();
    // With nothing selected, Down goes to the first row. Had row 1 stayed selected after the
    // click, the event would name c.xib instead of a.xib.
    QTest::keyClick(&view.tableView(), Qt::Key_Down);
    EXPECT_EQ(events, std::vector<Event>{Event::documentDidSelected(URL::fileURLWithPath("/srv/a.xib", false))});
    EXPECT_EQ(view.tableView().selectedRow(), -1);

    // Selections outside the list do nothing.
    events.clear();
    // Called directly while the selected row is -1, which must not be used as an index into the
    // list.
    view.tableViewSelectionDidChange(NSNotification(NSTableViewSelectionDidChangeNotification, nullptr));
    EXPECT_TRUE(events.empty());
}

TEST_F(WelcomeRecentDocumentsTest, TheFootRowHoversAndItsClickRestoresTheBackgroundBeforeOpening)
{
    WelcomeRecentDocumentsView& view = show({});
    EXPECT_EQ(view.tableView().numberOfRows(), 0);
    WelcomeRecentDocumentsOpenOtherView& foot = view.openOtherView();
    EXPECT_EQ(foot.label().stringValue(), "Open Xib or Storyboard file ...");
    // Stays without a value until an event arrives, so a missing event can be told from one sent
    // before the background was restored.
    std::optional<bool> restoredFirst;
    // Replaces the handler from show(), so it has to record the events as well. The colours are
    // compared inside it because the order matters: after the click both orders would look the
    // same.
    view.eventHandler = [&](const Event& event) {
        events.push_back(event);
        restoredFirst = foot.backgroundColor() == foot.defaultBackgroundColor();
    };

    const QPoint probe = inContent(foot, CGPoint(8, foot.bounds().size.height / 2));
    // Moves the pointer away first, so the row starts out unhovered wherever an earlier test left
    // it.
    QTest::mouseMove(&content(), QPoint(5, 5));
    ASSERT_FALSE(foot.øisMouseOver());
    const QColor resting = grabToArtifact(content(), "welcome-open-other.png").pixelColor(probe);
    QTest::mouseMove(&content(), probe);
    ASSERT_TRUE(foot.øisMouseOver());
    const QColor hovered = grabToArtifact(content(), "welcome-open-other-hovered.png").pixelColor(probe);
    // The second check measures red alone: a resting 250 should become 245. Its tolerance of 1.5
    // takes up rounding but is too small to hide a missing change of about 5.
    EXPECT_NE(hovered, resting);
    // Darkened by 2 percent in the light appearance.
    EXPECT_NEAR(hovered.red(), resting.red() * 0.98, 1.5);

    // On the text, which lies over most of the row, as the window system delivers the clicks: every one
    // opens, in the middle of the text, at its start and on the margin, single or double.
    qo::Label& text = foot.label();
    const int middle = int(text.bounds().size.height / 2);
    testsupport::clickInWindow(text, QPoint(4, middle));
    EXPECT_EQ(events, std::vector<Event>{Event::openDocument()});
    EXPECT_EQ(restoredFirst, true);
    testsupport::clickInWindow(text, QPoint(int(text.bounds().size.width / 2), middle));
    testsupport::clickInWindow(foot, QPoint(3, int(foot.bounds().size.height / 2)));
    // The double click counts as two, so with the three single clicks before it five events are
    // expected.
    testsupport::clickInWindow(text, QPoint(int(text.bounds().size.width / 2), middle), 2);
    EXPECT_EQ(events, std::vector<Event>(5, Event::openDocument()));
}

TEST_F(WelcomeRecentDocumentsTest, OneClickOnARowsNameFolderOrIconOpensThatDocument)
{
    WelcomeRecentDocumentsView& view = show({"/srv/a.xib", "/srv/b.storyboard", "/srv/c.xib"});
    // These clicks go through the window rather than straight to the table, so it must be on
    // screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));
    struct Case {
        const char* name;
        long row;
        std::function<NSView&(ItemView&)> part;
    };
    // The last case returns to a row that has been opened before, so an opened row must remain
    // usable.
    const std::vector<Case> cases = {
        {"the name", 1, [](ItemView& row) -> NSView& { return row.fileLabel(); }},
        {"the folder", 2, [](ItemView& row) -> NSView& { return row.directoryLabel(); }},
        {"the icon", 0, [](ItemView& row) -> NSView& { return row.iconImageView(); }},
        {"the same name again", 1, [](ItemView& row) -> NSView& { return row.fileLabel(); }},
    };
    const std::vector<std::string> paths = {"/srv/a.xib", "/srv/b.storyboard", "/srv/c.xib"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        ASSERT_TRUE(item(view, c.row));
        // The cell is looked up anew for each case, as the table may have replaced it after the
        // click before.
        NSView& part = c.part(*item(view, c.row));
        testsupport::clickInWindow(part, QPoint(6, int(part.bounds().size.height / 2)));
        EXPECT_EQ(events, std::vector<Event>{Event::documentDidSelected(URL::fileURLWithPath(paths[std::size_t(c.row)], false))});
        EXPECT_EQ(view.tableView().selectedRow(), -1);
    }
}

TEST_F(WelcomeRecentDocumentsTest, SelectedRowsTurnTheirTextsNearWhite)
{
    WelcomeRecentDocumentsView& view = show({"/srv/a.xib"});
    ItemView* cell = item(view, 0);
    ASSERT_TRUE(cell);
    // A dynamic colour takes its value from the appearance that is current when it is read, so it
    // has to be converted inside the block.
    auto hex = [](const NSColor::Ptr& color, std::string_view appearance) {
        QColor shown;
        NSAppearance::appearanceNamed(appearance)->performAsCurrentDrawingAppearance(
            [&] { shown = toQColor(*color->cgColor()); });
        return shown.name().toStdString();
    };
    struct Case {
        bool selected;
        const char* light;
        const char* dark;
    };
    // Selected comes first and unselected second on the same cell, so the second pass also shows
    // that the change is undone. Both labels share one colour in either state.
    for (const Case& c : {Case{true, "#fdfdfd", "#fdfdfd"}, Case{false, "#141414", "#dedede"}}) {
        SCOPED_TRACE(c.selected);
        cell->setSelected(c.selected);
        for (qo::Label* label : {&cell->fileLabel(), &cell->directoryLabel()}) {
            EXPECT_EQ(hex(label->textColor(), NSAppearanceNameAqua), c.light);
            EXPECT_EQ(hex(label->textColor(), NSAppearanceNameDarkAqua), c.dark);
        }
    }
}

}  // namespace
}  // namespace ondrix
