/*
 * Puts a files pane in a test window and checks what its tab strip, tab controller and text
 * previews hold after files are shown, clicked or highlighted. Small builders make nodes and files
 * with foreseeable line text, and the fixture records the tab controller's events while still
 * passing them on. A test shows files, settles the event queue and layout, acts, and then checks;
 * checks placed before settling pin what has to happen synchronously. Previews are made on demand,
 * so some helpers merely look at what exists while others create what they are asked for.
 */
#include "OndrixAppUI/Preview/FilesViewController.h"

#include "DocumentViewTest.h"
#include "PixelTesting.h"
#include "ScreenTesting.h"

#include "OndrixAppUI/Preview/Swift/SwiftPreviewView.h"
#include "OndrixAppUI/Preview/TabBarArrowView.h"
#include "OndrixAppUI/Preview/TextViewController.h"

#include "OndrixApp/Settings/Persisted/AppColor.h"

#include "AppKit/NSAppearance.h"
#include "AppKitQt/NSAnimationContext.h"
#include "Dispatch/MainLoop.h"
#include "vynFoundationTypes/TagNode.h"
#include "vynUIReusable/AppKit/Ladder/Make.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace ondrix {
namespace {

using Event = FilesTabViewController::Event;
using Lines = SwiftPreviewModel::Lines;

// The node's location runs from `start` to `start + 5`, so tag("label", 40) covers 40 to 45. Tests
// that use several nodes space their starts 30 apart, which keeps the locations from overlapping.
std::shared_ptr<qo::TagNode> tag(const char* name, NSInteger start)
{
    return std::make_shared<qo::TagNode>(name, qo::NodeAttributes(), qo::NodeLocalion{start, start + 5});
}

// The code is one keyword followed by a newline, so one identity makes exactly one line of text.
// By default the line carries an empty node ID and no attribute.
SourceIdentityPtr line(const std::string& word, const std::string& node = "", std::optional<std::string> attribute = {})
{
    return SourceIdentity::make(node, std::move(attribute), SourceCode::keyword(word) + SourceCode::newLine());
}

// `count` lines "let0" … of no node; the lines at `fromNode` come from the node, with the attribute given.
GeneratorFile file(const std::string& name, int count, const qo::Node* node = nullptr, const std::vector<int>& fromNode = {},
                   std::optional<std::string> attribute = {})
{
    GeneratorFile made;
    // The ID is derived from the name, so two calls with the same name give files with equal IDs,
    // even if their lines differ.
    made.objectID = "id-" + name;
    made.fileName = name + ".swift";
    for (int index = 0; index < count; ++index) {
        // Without a node no line is a hit, whatever `fromNode` holds. For example file("One", 5,
        // node, {2}) gives let0 to let4, where let2 alone carries the node's ID and the attribute.
        bool hit = node && std::find(fromNode.begin(), fromNode.end(), index) != fromNode.end();
        made.contents().push_back(line("let" + std::to_string(index), hit ? node->nodeID() : "", hit ? attribute : std::nullopt));
    }
    return made;
}

// Names run from File0 upwards, and the files have the same number of lines, hence the same text.
// A test that has to tell files apart by their text builds them one by one with different line
// counts.
std::vector<GeneratorFile> files(int count, int lines = 3)
{
    std::vector<GeneratorFile> made;
    for (int index = 0; index < count; ++index) made.push_back(file("File" + std::to_string(index), lines));
    return made;
}

// Holds the pane for one test, with its view filling the window's content. The accessors below
// reach through the pane on each call instead of caching, so they stay valid after show() has
// replaced the tabs.
class FilesPaneTest : public test::DocumentViewTest {
protected:
    void SetUp() override
    {
        DocumentViewTest::SetUp();
        // This is a process-wide switch, which is why TearDown turns it back off. With it on,
        // checks right after settle() see final positions and not frames halfway through an
        // animation.
        NSAnimationContext::setFinishesAnimationsImmediately(true);
        window.setContentSize({480, 300});
        NSView& root = *pane->view();
        root.setFrame(content().bounds());
        content().addSubview(&root);
        // The capture takes the handler already installed before the assignment replaces it.
        // Events are recorded first and then forwarded, so the pane's own reaction to them still
        // runs under test.
        tabs().eventHandler = [this, forward = tabs().eventHandler](const Event& event) {
            events.push_back(event);
            forward(event);
        };
        settle();
    }
    // Undoes SetUp in reverse: the view leaves the window before the pane that owns its controller
    // is released, and the base class, set up first, is torn down last.
    void TearDown() override
    {
        pane->view()->removeFromSuperview();
        pane.reset();
        NSAnimationContext::setFinishesAnimationsImmediately(false);
        DocumentViewTest::TearDown();
    }

    // The first pass delivers what is already queued, the layout then acts on it, and the second
    // pass delivers whatever the layout has posted in turn.
    void settle()
    {
        QCoreApplication::processEvents();
        content().layoutSubtreeIfNeeded();
        QCoreApplication::processEvents();
    }
    FilesTabViewController& tabs() { return *pane->tabViewController(); }
    FilesViewController::TabBar& strip() { return pane->tabBarView(); }
    // Asking for a preview creates it if the tab has none yet and gives it its file. Use
    // heldText() or tabsWithAPreview() where the check is about whether it exists.
    SwiftPreviewView& preview(long index) { return *tabs().previewView(index); }
    qo::QORSourceCodeTextView& text(long index) { return *preview(index).qor_textView(); }
    // Counts highlighted rectangles, not lines of the model. It goes through preview(), so it also
    // creates a missing preview.
    std::size_t bands(long index) { return text(index).highlightedLinesRects().size(); }
    // Dereferences the strip's item without a check, so the strip must have an item for that
    // index. For tabs far along the strip, wait for itemAtIndexPath to answer first.
    NSView& cell(long index) { return *strip().collectionView().itemAtIndexPath(NSIndexPath::indexPathForItem(index, 0))->view(); }
    // The cast is to a reference, so an item of another class throws std::bad_cast instead of
    // yielding null.
    FileTabBarTabViewItem& fileCell(long index)
    {
        return dynamic_cast<FileTabBarTabViewItem&>(*strip().collectionView().itemAtIndexPath(NSIndexPath::indexPathForItem(index, 0)));
    }
    // A real click on the strip's tab.
    void click(long index)
    {
        QTest::mouseClick(&cell(index), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        settle();
    }
    std::set<NSIndexPath> stripSelection() { return strip().collectionView().selectionIndexPaths(); }
    // Whether the text view shows its first band whole.
    bool showsFirstBand(long index)
    {
        // Both edges of the band have to lie within the visible rectangle, so a band cut by the
        // top or bottom counts as not shown. Without bands the answer is false.
        qo::QORSourceCodeTextView& view = text(index);
        if (view.highlightedLinesRects().empty()) return false;
        const CGRect band = view.highlightedLinesRects().front();
        return view.visibleRect().minY() <= band.minY() && band.maxY() <= view.visibleRect().maxY();
    }

    std::shared_ptr<FilesViewController> pane = std::make_shared<FilesViewController>();
    // Events in order of arrival, from SetUp onwards. Tests clear it before the step whose events
    // they compare.
    std::vector<Event> events;
};

TEST_F(FilesPaneTest, ShowingFewerFilesDropsTheLastTabsAndReloadsTheOthersInPlace)
{
    pane->show(TargetRuntime::iOS, files(5));
    settle();
    ASSERT_EQ(tabs().tabViewItems().size(), 5u);
    // Raw pointers serve purely as identities. The last two may dangle once their tabs are
    // dropped, so the loop below compares just the first three and dereferences none.
    std::vector<NSViewController*> controllers;
    for (const auto& item : tabs().tabViewItems()) controllers.push_back(item->viewController().get());
    // Selects a tab that the next, shorter result no longer has, so the selection must move.
    click(4);
    ASSERT_EQ(tabs().selectedTabViewItemIndex(), 4);

    // Line counts of 2, 4 and 1 differ from the 3 of the first files, so text left over from
    // before would be noticed.
    std::vector<GeneratorFile> three = {file("Alpha", 2), file("Beta", 4), file("Gamma", 1)};
    pane->show(TargetRuntime::macOS, three);
    settle();
    ASSERT_EQ(tabs().tabViewItems().size(), 3u);
    for (std::size_t index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        const auto& item = *tabs().tabViewItems()[index];
        EXPECT_EQ(item.viewController().get(), controllers[index]) << "the same controller, reloaded in place";
        EXPECT_EQ(item.label(), three[index].fileName);
        EXPECT_EQ(preview(long(index)).qor_text().utf8(), three[index].text());
        EXPECT_TRUE(preview(long(index)).model()->isLoaded());
        EXPECT_EQ(strip().tabs()[index], (FileTabBarItem{three[index].objectID, three[index].fileName}));
    }
    EXPECT_EQ(strip().tabs().size(), 3u);
    // Index 4 has no tab among three, and the first tab is expected to be selected in both the
    // controller and the strip.
    EXPECT_EQ(tabs().selectedTabViewItemIndex(), 0);
    EXPECT_EQ(stripSelection(), std::set<NSIndexPath>{NSIndexPath::indexPathForItem(0, 0)});
    EXPECT_EQ(pane->files().size(), 3u);

    // An empty result must leave nothing behind: index -1 stands for no selection, and the tab
    // view loses its last subview.
    pane->show(TargetRuntime::iOS, {});
    settle();
    EXPECT_TRUE(tabs().tabViewItems().empty());
    EXPECT_EQ(tabs().selectedTabViewItemIndex(), -1);
    EXPECT_TRUE(strip().tabs().empty());
    EXPECT_EQ(strip().collectionView().numberOfItemsInSection(0), 0);
    EXPECT_TRUE(tabs().tabView().subviews().empty());
    // Covers the whole test: neither the click on tab 4 nor the changes of selection made by
    // show() report an event.
    EXPECT_TRUE(events.empty());
}

// The text a tab's preview holds now, without making the preview or giving it its file.
std::string heldText(FilesTabViewController& tabs, long index)
{
    // Goes through madePreviewView, which answers null for a tab without a preview. The fallback
    // text cannot be mistaken for a file's, whose lines start with "let".
    SwiftPreviewView* preview = tabs.madePreviewView(index);
    return preview ? preview->qor_text().utf8() : "no preview";
}

// The tabs whose previews, or views, have been made.
std::vector<long> tabsWithAPreview(FilesTabViewController& tabs)
{
    // A loaded view counts as well as a made preview, so a tab that loads its view too early is
    // caught even if its text view is still missing. Indices come out ascending, ready to compare
    // with a literal list.
    std::vector<long> made;
    for (long index = 0; index < long(tabs.tabViewItems().size()); ++index)
        if (tabs.madePreviewView(index) || tabs.tabViewItems()[std::size_t(index)]->viewController()->isViewLoaded())
            made.push_back(index);
    return made;
}

// There is no settle() between showing and the first checks, so these see the state show() leaves
// behind synchronously.
TEST_F(FilesPaneTest, ATabTakesItsFileWhenFirstShownAndAPreviewMadeEarlierTakesANewOneInSteps)
{
    pane->show(TargetRuntime::iOS, files(4));
    // A second result before the first one's steps ran: those steps must not bring the first files back.
    std::vector<GeneratorFile> later = {file("Alpha", 2), file("Beta", 4), file("Gamma", 1), file("Delta", 3)};
    pane->show(TargetRuntime::iOS, later);
    EXPECT_EQ(heldText(tabs(), 0), later[0].text()) << "the tab on display, at once";
    EXPECT_EQ(tabsWithAPreview(tabs()), std::vector<long>{0}) << "a tab never shown has no text view";
    // Tab 0 is the one tab with a preview and already has its file, so there is no step left to
    // wait for.
    EXPECT_FALSE(tabs().isLoadingTabs());

    // Selected, a tab comes on display with its file; so does a tab a caller asks for.
    tabs().setSelectedTabViewItemIndex(2);
    EXPECT_EQ(heldText(tabs(), 2), later[2].text());
    // This check creates the preview of tab 3, which is why 3 joins the list below although it was
    // not selected. Tab 1, neither selected nor asked for, stays out.
    EXPECT_EQ(preview(3).qor_text().utf8(), later[3].text());
    EXPECT_TRUE(preview(3).model()->isLoaded());
    EXPECT_EQ(tabsWithAPreview(tabs()), (std::vector<long>{0, 2, 3}));

    // A new result: the tabs with a preview take their files in steps, which wait while the owner holds them
    // back, as it does while the XML pane is coloured; the others still have none.
    std::vector<GeneratorFile> third = {file("One", 3), file("Two", 5), file("Three", 2), file("Four", 6)};
    bool mayLoad = false;
    // The hook reads a local by reference, so the test can open the gate later by assignment. It
    // is taken off again below because the pane outlives this local.
    tabs().mayLoadTabs = [&] { return mayLoad; };
    pane->show(TargetRuntime::iOS, third);
    // Tab 2 was selected until now, yet tab 0 has to hold its new file as soon as show() returns.
    EXPECT_EQ(heldText(tabs(), 0), third[0].text());
    EXPECT_TRUE(tabs().isLoadingTabs());
    // Runs the main loop long enough for the steps to come round and find the gate closed. Without
    // this wait the next two checks would hold even if the gate were ignored.
    MainLoop::runFor(std::chrono::milliseconds(150));
    EXPECT_TRUE(tabs().isLoadingTabs());
    EXPECT_EQ(heldText(tabs(), 3), later[3].text());
    mayLoad = true;
    ASSERT_TRUE(MainLoop::runUntil([&] { return !tabs().isLoadingTabs(); }));
    tabs().mayLoadTabs = nullptr;
    MainLoop::drain();
    settle();
    // The steps must not create a preview for tab 1. This has to come before the last line, which
    // asks for that preview and so creates it.
    EXPECT_EQ(tabsWithAPreview(tabs()), (std::vector<long>{0, 2, 3}));
    for (long index : {0L, 2L, 3L}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(heldText(tabs(), index), third[std::size_t(index)].text());
    }
    EXPECT_EQ(preview(1).qor_text().utf8(), third[1].text());
}

// A tab clicked or double-clicked on its title, while the steps are held back, is selected and shows its file at once.
TEST_F(FilesPaneTest, ATabClickedWhileTheStepsAreHeldBackShowsItsFile)
{
    // Set before show() and kept for the whole test, so a file that appears in a tab got there
    // through the click and not through a background step.
    tabs().mayLoadTabs = [] { return false; };
    const std::vector<GeneratorFile> shown = files(4, 12);
    pane->show(TargetRuntime::iOS, shown);
    settle();
    for (const bool isDouble : {false, true}) {
        SCOPED_TRACE(isDouble);
        // Each pass takes a tab that has no preview yet, 1 for the single click and 2 for the
        // double one, as the assertion below confirms.
        const long index = isDouble ? 2 : 1;
        ASSERT_EQ(tabs().madePreviewView(index), nullptr);
        // Where a person clicks: the middle of the tab, on its title.
        QWidget& tab = cell(index);
        // QTest delivers straight to the widget it is given. To hit what a person would hit, the
        // child under the middle is looked up and the point mapped into its coordinates; the tab
        // itself serves if no child lies there.
        const QPoint middle = tab.rect().center();
        QWidget* under = tab.childAt(middle);
        QWidget* target = under ? under : &tab;
        const QPoint at = target->mapFrom(&tab, middle);
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
        if (isDouble) QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, at);
        // Laid out at once, before any layout pass of the window's: the tab's views fill it.
        ASSERT_EQ(tabs().selectedTabViewItemIndex(), index);
        // Checked before settle(), so a tab that gets its size from a later layout pass fails
        // here.
        NSView& onDisplay = *tabs().tabView().selectedTabViewItem()->view();
        EXPECT_EQ(onDisplay.frame(), tabs().tabView().bounds());
        EXPECT_EQ(preview(index).frame().size, onDisplay.bounds().size);
        settle();
        EXPECT_EQ(heldText(tabs(), index), shown[std::size_t(index)].text());
        // Painted: the text's glyphs stand out from the view's background.
        NSView& shownView = *tabs().tabView().selectedTabViewItem()->view();
        const QImage image = shownView.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QColor background = test::over(text(index).backgroundColor(), QColor(Qt::white));
        const QRect area = test::areaIn(shownView, text(index), text(index).visibleRect());
        // Subtracts the pixels close to the background from the whole area. With 5000 pixels of
        // which 4900 are near the background, 100 remain and the check passes; an unpainted text
        // leaves about none.
        EXPECT_GT(area.width() * area.height() - test::countNear(image, area, background, 12), 50);
    }
    tabs().mayLoadTabs = nullptr;
}

TEST_F(FilesPaneTest, AMatchInALaterTabSelectsItOnceAndHiddenTabsTakeTheirHighlightsWhenShown)
{
    auto shown = tag("view", 10);
    auto first = tag("label", 40);
    auto second = tag("button", 70);
    pane->show(TargetRuntime::iOS, {file("Zero", 5, first.get(), {1}), file("One", 5, second.get(), {2}),
                                    file("Two", 80, shown.get(), {60, 62})});
    settle();
    // Tabs 0 and 1 each on display once and given bands: a tab's view keeps its preview once loaded.
    click(1);
    ASSERT_EQ(tabs().highlight({second}).size(), 1u);
    click(0);
    ASSERT_EQ(tabs().highlight({first}).size(), 1u);
    ASSERT_EQ(bands(0), 1u);
    ASSERT_EQ(bands(1), 1u);
    ASSERT_EQ(tabs().selectedTabViewItemIndex(), 0);
    ASSERT_EQ(tabs().tabView().selectedTabViewItem()->view()->superview(), &tabs().tabView());
    ASSERT_EQ(tabs().tabViewItems()[1]->view()->superview(), nullptr) << "a hidden tab is out of the hierarchy";
    events.clear();

    const auto located = tabs().highlight({shown});
    EXPECT_EQ(located, FilesTabViewController::Nodes{shown});
    EXPECT_EQ(bands(0), 0u) << "the tab on display is cleared at once";
    EXPECT_EQ(bands(1), 1u) << "a hidden tab keeps its bands until shown";
    // An empty list is pending here, which differs from nothing pending: it tells the tab to clear
    // its bands when it is next shown. Once applied, the optional itself is empty, as checked for
    // tabs 2 and 1 below.
    EXPECT_EQ(preview(1).pendingHighlightedLines(), Lines{});
    EXPECT_EQ(tabs().selectedTabViewItemIndex(), 2);
    EXPECT_EQ(events, std::vector<Event>{Event::located(2)});
    settle();
    EXPECT_EQ(stripSelection(), std::set<NSIndexPath>{NSIndexPath::indexPathForItem(2, 0)});
    EXPECT_FALSE(preview(2).pendingHighlightedLines());
    EXPECT_EQ(bands(2), 2u);
    // The scroll may need further turns of the event loop, so the test polls for up to two seconds
    // instead of checking once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return showsFirstBand(2); }, 2000)) << "scrolled to the first line";
    EXPECT_GT(text(2).visibleRect().minY(), 0);
    grabToArtifact(*pane->view(), "files-pane-highlight.png");

    // Again: tab 2 is on display and already selected.
    EXPECT_EQ(tabs().highlight({shown}), FilesTabViewController::Nodes{shown});
    // The count stays at 1 because the match is in the tab already selected; an event marks a
    // change of tab, not each successful highlight.
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(tabs().selectedTabViewItemIndex(), 2);
    EXPECT_EQ(bands(2), 2u);

    click(1);
    EXPECT_EQ(tabs().selectedTabViewItemIndex(), 1);
    EXPECT_EQ(bands(1), 0u) << "cleared on its next display";
    EXPECT_FALSE(preview(1).pendingHighlightedLines());
    EXPECT_EQ(events.size(), 1u) << "a click is not a located tab";
}

TEST_F(FilesPaneTest, AnAttributeWithoutLinesChangesNothingAndLinesPastTheTextAreDropped)
{
    auto button = tag("button", 10);
    auto label = tag("label", 40);
    auto empty = tag("image", 70);
    // Tab 1: line 0 from the label, then two lines from the image whose code is empty, past the end of the text.
    GeneratorFile pastTheEnd = file("Past", 1, label.get(), {0});
    // These entries add lines to the model but no characters, not even a newline. The model has
    // three lines, while the text ends after let0.
    for (int index = 0; index < 2; ++index) pastTheEnd.contents().push_back(SourceIdentity::make(empty->nodeID(), SourceCode()));
    pane->show(TargetRuntime::iOS, {file("Zero", 5, button.get(), {1, 2}, "title"), pastTheEnd});
    settle();

    // The node has lines, but none with this attribute. The call answers false and must leave
    // selection and events alone.
    EXPECT_FALSE(tabs().highlight(*button, "image"));
    EXPECT_EQ(tabs().selectedTabViewItemIndex(), 0);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(tabs().highlight(*button, "title"));
    EXPECT_EQ(bands(0), 1u) << "one line at most for an attribute";
    EXPECT_TRUE(events.empty());

    ASSERT_EQ(tabs().highlight({label}).size(), 1u);
    ASSERT_EQ(tabs().selectedTabViewItemIndex(), 1);
    ASSERT_EQ(bands(1), 1u);
    click(0);
    events.clear();
    // The node still counts as located although its lines have no text: the choice of tab follows
    // the model, the bands follow the text.
    EXPECT_EQ(tabs().highlight({empty}), FilesTabViewController::Nodes{empty});
    EXPECT_EQ(tabs().selectedTabViewItemIndex(), 1) << "selected on the model's lines";
    EXPECT_EQ(events, std::vector<Event>{Event::located(1)});
    EXPECT_EQ(bands(1), 0u) << "no line has a position: the bands are cleared";
    EXPECT_EQ(bands(0), 0u);
}

TEST_F(FilesPaneTest, TabsStayWithinTheirLimitsAndKeepTheirWidthWhenSelected)
{
    const std::string longTitle = "AVeryLongGeneratedViewControllerNameThatDoesNotFitInOneTab.swift";
    std::vector<GeneratorFile> list = {file("A", 1), file("SceneDelegate", 1), file("X", 1)};
    list[2].fileName = longTitle;
    pane->show(TargetRuntime::iOS, list);
    settle();

    auto frames = [&] {
        std::vector<CGRect> result;
        for (long index = 0; index < 3; ++index) result.push_back(cell(index).frame());
        return result;
    };
    // Taken with the first tab selected and used as the reference for all later comparisons.
    const std::vector<CGRect> before = frames();
    EXPECT_EQ(before[0].size.width, 60) << "the minimum";
    EXPECT_GT(before[1].size.width, 60);
    EXPECT_LT(before[1].size.width, 240);
    EXPECT_EQ(before[2].size.width, 240) << "the maximum";
    EXPECT_EQ(*FileTabBarTabViewItem::preferredWidth({"", "SceneDelegate.swift"}, 24), before[1].size.width);
    grabToArtifact(strip(), "file-tabs-first-selected.png");

    qo::Label& longLabel = fileCell(2).contentView().titleLabel();
    EXPECT_EQ(longLabel.stringValue(), longTitle);
    EXPECT_EQ(fileCell(2).contentView().toolTip(), longTitle);
    EXPECT_LT(longLabel.frame().size.width, longLabel.intrinsicContentSize().width) << "cut at the tail";
    EXPECT_EQ(longLabel.lineBreakMode(), NSLineBreakMode::byTruncatingTail);

    // Starting from tab 0, this order selects and then deselects tabs, so each of the three is
    // seen in both states.
    for (long selected : {1L, 2L, 0L}) {
        SCOPED_TRACE(selected);
        click(selected);
        // The title's font changes with selection, so a width measured from the current font would
        // shift the tabs here.
        EXPECT_EQ(frames(), before);
        for (long index = 0; index < 3; ++index) {
            FileTabBarTabViewItem& item = fileCell(index);
            bool isSelected = index == selected;
            EXPECT_EQ(item.isSelected(), isSelected);
            EXPECT_EQ(item.contentView().isSelected(), isSelected);
            EXPECT_EQ(item.contentView().titleLabel().font(),
                      isSelected ? FileTabBarTabView::selectedFont() : FileTabBarTabView::regularFont());
            EXPECT_EQ(item.øview().backgroundColor(),
                      isSelected ? NSColor::windowBackgroundColor() : AppColor::tabBarBackground().dynamic());
        }
        if (selected == 2) grabToArtifact(strip(), "file-tabs-long-selected.png");
    }

    // The strip places its cells itself: the titles stay over them however the window resizes.
    for (CGFloat width : {700.0, 300.0, 480.0}) {
        // The last width is the one the window started with, so the frames can be compared with
        // `before` afterwards.
        window.setContentSize({width, 300});
        settle();
    }
    EXPECT_EQ(frames(), before);
    for (long index = 0; index < 3; ++index)
        EXPECT_EQ(fileCell(index).contentView().frame(), cell(index).bounds()) << index;
}

// The columns of the grab where the arrow's tint shows, and the column of its separator.
struct ArrowColumns {
    // -1 means not found. The columns count from the left edge of the grab.
    int first = -1, last = -1, separator = -1;
    // The row of the tint's outermost pixel on the side away from the separator.
    int tipRow = -1;
};

// Sorts pixels by their red channel alone: below 0xA0 is tint, and 208 to 218, within 5 of 0xD5,
// is separator. A column is the separator only if all its rows match, so a few blended pixels at
// the arrow's edge cannot pass for it.
ArrowColumns columns(const QImage& image, bool isLeft)
{
    ArrowColumns found;
    for (int x = 0; x < image.width(); ++x) {
        int tinted = 0, line = 0;
        for (int y = 0; y < image.height(); ++y) {
            QColor pixel = image.pixelColor(x, y);
            if (pixel.red() < 0xA0) ++tinted;
            else if (std::abs(pixel.red() - 0xD5) < 6) ++line;
        }
        if (line == image.height()) found.separator = x;
        else if (tinted > 0) {
            if (found.first < 0) found.first = x;
            found.last = x;
        }
    }
    // Without tint there is no tip, and `tipRow` keeps its -1.
    if (found.first < 0) return found;
    const int tipColumn = isLeft ? found.first : found.last;
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixelColor(tipColumn, y).red() >= 0xA0) continue;
        if (top < 0) top = y;
        bottom = y;
    }
    // The middle between the first and last tinted row of the tip column, rounded down: rows 11
    // and 12 give 11.
    found.tipRow = (top + bottom) / 2;
    return found;
}

// A single short tab leaves most of the strip empty: the strip's background runs on to its end.
TEST_F(FilesPaneTest, AShortTabLeavesTheStripsBackgroundUpToItsEnd)
{
    for (std::string_view name : {NSAppearanceNameAqua, NSAppearanceNameDarkAqua}) {
        SCOPED_TRACE(name);
        window.setAppearance(NSAppearance::appearanceNamed(name));
        pane->show(TargetRuntime::iOS, files(1));
        settle();
        // Makes sure there is empty strip to look at; otherwise the check below could pass on a
        // few columns.
        ASSERT_GT(strip().frame().size.width, 400);
        const QImage image = grabToArtifact(strip(), std::string("file-tabs-one-") + (name == NSAppearanceNameAqua ? "light" : "dark") + ".png");
        QColor background;
        // A dynamic colour resolves against the current drawing appearance, so it is read inside
        // the strip's own. Read outside, the dark pass could compare against the light colour.
        strip().effectiveAppearance()->performAsCurrentDrawingAppearance(
            [&] { background = test::over(AppColor::tabBarBackground().dynamic(), QColor(Qt::white)); });
        // Right of the tab, in the middle of the strip's height: every column of the strip's background.
        const int right = int(cell(0).frame().maxX()) + 4;
        // One row of pixels, starting 4 past the tab to clear its edge and leaving out the last
        // column. With a tab ending at 100 in an image 480 wide it covers columns 104 to 478,
        // which is 375 pixels.
        const QRect rest(right, image.height() / 2, image.width() - right - 1, 1);
        EXPECT_EQ(test::countNear(image, rest, background, 3), rest.width()) << strip().subtreeDescription();
    }
    window.setAppearance(nullptr);
}

TEST_F(FilesPaneTest, ArrowsShowOnlyWhileTabsOverflowWithTheirImagesAgainstTheirSeparators)
{
    NSView* leading = strip().leadingSupplementaryView();
    NSView* trailing = strip().trailingSupplementaryView();
    // Makes the static casts in the rest of the test valid.
    ASSERT_TRUE(dynamic_cast<TabBarArrowView*>(leading) && dynamic_cast<TabBarArrowView*>(trailing));
    EXPECT_TRUE(static_cast<TabBarArrowView*>(leading)->isLeft());
    EXPECT_FALSE(static_cast<TabBarArrowView*>(trailing)->isLeft());

    pane->show(TargetRuntime::iOS, files(2));
    settle();
    EXPECT_TRUE(leading->isHidden());
    EXPECT_TRUE(trailing->isHidden());

    // At the minimum width of 60, twelve tabs need at least 720 points, more than the window's
    // 480.
    pane->show(TargetRuntime::iOS, files(12));
    settle();
    ASSERT_FALSE(leading->isHidden());
    ASSERT_FALSE(trailing->isHidden());
    EXPECT_EQ(leading->frame().size.width, 17);
    EXPECT_EQ(trailing->frame().size.width, 17);
    grabToArtifact(strip(), "file-tabs-overflowing.png");

    const ArrowColumns left = columns(grabToArtifact(*leading, "tab-arrow-left.png"), true);
    const ArrowColumns right = columns(grabToArtifact(*trailing, "tab-arrow-right.png"), false);
    // The arrow is 17 wide, so its columns run from 0 to 16, and each separator lies on the edge
    // next to the tabs.
    EXPECT_EQ(left.separator, 16);
    EXPECT_EQ(right.separator, 0);
    ASSERT_GE(left.first, 0);
    ASSERT_GE(right.first, 0);
    // The image view 5.5 points from the separator, the image drawn on its side.
    auto& leftArrow = static_cast<TabBarArrowView&>(*leading);
    auto& rightArrow = static_cast<TabBarArrowView&>(*trailing);
    EXPECT_EQ(leftArrow.separator().frame().minX() - leftArrow.imageView().frame().maxX(), 5.5);
    EXPECT_EQ(rightArrow.imageView().frame().minX() - rightArrow.separator().frame().maxX(), 5.5);
    // The image view may be wider than its image, so the image must also sit against the edge
    // nearest the separator for the gap to look right.
    EXPECT_EQ(leftArrow.imageView().imageRectForBounds(leftArrow.imageView().bounds()).maxX(),
              leftArrow.imageView().bounds().maxX());
    EXPECT_EQ(rightArrow.imageView().imageRectForBounds(rightArrow.imageView().bounds()).minX(), 0);
    EXPECT_NEAR(left.separator - left.last, right.first - right.separator, 1);
    // Each tip points away from the separator, at mid-height of the strip.
    EXPECT_NEAR(left.tipRow, 11.5, 1);
    EXPECT_NEAR(right.tipRow, 11.5, 1);
    EXPECT_EQ(leading->frame().size.height, strip().frame().size.height);
    // Mirroring in 17 columns maps x to 16 - x: a left arrow starting at column 4 matches a right
    // arrow ending at 12.
    EXPECT_NEAR(left.first, 16 - right.last, 1) << "mirrored";
    EXPECT_NEAR(left.last, 16 - right.first, 1) << "mirrored";

    pane->show(TargetRuntime::iOS, files(1));
    settle();
    EXPECT_TRUE(leading->isHidden());
}

TEST_F(FilesPaneTest, CollapsingPassesToEveryTabWithAPreview)
{
    pane->show(TargetRuntime::iOS, files(3));
    settle();
    // Gives tab 1 a preview and then returns to tab 0, so one visible and one hidden tab have
    // text, while tab 2 has none.
    click(1);
    click(0);
    auto controller = [&](long index) -> TextViewController& {
        return dynamic_cast<TextViewController&>(*tabs().tabViewItems()[std::size_t(index)]->viewController());
    };
    // While collapsed the scroll view keeps a fixed width instead of following its container's
    // trailing edge; expanding swaps the two back. One of the pair is active at a time.
    pane->prepareForCollapse();
    for (long index : {0L, 1L}) {
        EXPECT_TRUE(controller(index).scrollViewWidthConstraint()->isActive()) << index;
        EXPECT_FALSE(controller(index).scrollViewTrailingAnchor()->isActive()) << index;
    }
    EXPECT_EQ(tabsWithAPreview(tabs()), (std::vector<long>{0, 1})) << "a tab never shown has no text to keep";
    pane->restoreAfterExpand();
    for (long index : {0L, 1L}) {
        EXPECT_FALSE(controller(index).scrollViewWidthConstraint()->isActive()) << index;
        EXPECT_TRUE(controller(index).scrollViewTrailingAnchor()->isActive()) << index;
    }
    // A tab first shown after the expansion must start with the normal constraints, with nothing
    // left from the collapse it missed.
    click(2);
    EXPECT_FALSE(controller(2).scrollViewWidthConstraint()->isActive());
    EXPECT_TRUE(controller(2).scrollViewTrailingAnchor()->isActive());
}

// A thousand files: the strip scrolls to a match in a late tab, which shows its file; the tabs the search passed
// make no preview.
TEST_F(FilesPaneTest, AThousandTabsMakeOnlyThePreviewsShownAndTheStripScrollsToALateMatch)
{
    auto late = tag("label", 40);
    std::vector<GeneratorFile> many = files(1000, 3);
    // Replaces one of the uniform files by a longer one with a single line from the node, so
    // exactly one tab out of a thousand can match.
    many[900] = file("File900", 40, late.get(), {30});
    pane->show(TargetRuntime::iOS, many);
    settle();
    EXPECT_FALSE(strip().trailingSupplementaryView()->isHidden()) << "the strip overflows and offers its arrows";

    EXPECT_EQ(tabs().highlight({late}), FilesTabViewController::Nodes{late});
    EXPECT_EQ(events, std::vector<Event>{Event::located(900)});
    settle();
    EXPECT_EQ(tabs().selectedTabViewItemIndex(), 900);
    EXPECT_EQ(heldText(tabs(), 900), many[900].text());
    EXPECT_EQ(bands(900), 1u);
    EXPECT_EQ(tabsWithAPreview(tabs()), (std::vector<long>{0, 900}));
    EXPECT_EQ(stripSelection(), std::set<NSIndexPath>{NSIndexPath::indexPathForItem(900, 0)});
    // The strip may create the item only once it has scrolled there, and cell() dereferences it,
    // so the test waits for it first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip().collectionView().itemAtIndexPath(NSIndexPath::indexPathForItem(900, 0)); }, 2000));
    const CGRect visible = strip().collectionView().visibleRect();
    EXPECT_GE(cell(900).frame().minX(), visible.minX());
    EXPECT_LE(cell(900).frame().maxX(), visible.maxX());
    grabToArtifact(*pane->view(), "files-pane-thousand-tabs.png");

    // The tab after it, brought in by the trailing arrow, and a click there.
    QTest::mouseClick(strip().trailingSupplementaryView(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 10));
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip().collectionView().itemAtIndexPath(NSIndexPath::indexPathForItem(901, 0)); }, 2000));
    click(901);
    EXPECT_EQ(tabs().selectedTabViewItemIndex(), 901);
    EXPECT_EQ(heldText(tabs(), 901), many[901].text());
    EXPECT_EQ(tabsWithAPreview(tabs()), (std::vector<long>{0, 900, 901}));
}

// EXPECT_DEATH runs each construction in a child process and matches its error output, so the
// abort does not end the test run. Both ways of constructing the view without a side are covered.
TEST(TabBarArrowViewDeathTest, StopsWithoutASide)
{
    test::application();
    EXPECT_DEATH(qo::make<TabBarArrowView>(), "Fatal error: Not implemented");
    EXPECT_DEATH(qo::make<TabBarArrowView>(CGRect(0, 0, 17, 24)), "Fatal error: Not implemented");
}

}  // namespace
}  // namespace ondrix
