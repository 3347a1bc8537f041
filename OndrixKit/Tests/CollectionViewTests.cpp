/*
 * Feeds small XML fragments of collection views, cells, layouts and controllers to the generator
 * and checks the Swift lines, setup statements and error messages that come out. The thread
 * through the tests is where the layout gets made: UIKit wants it as an initializer argument, so a
 * nested view takes it from a member and a root view or controller builds it before its super
 * call, while AppKit sets it as a property afterwards. Cells become classes of their own instead
 * of members. The last test skips the parsing and drives the two initializer builders directly.
 */
#include "Support/ContainerTestSupport.h"
#include "Support/DocumentFixtures.h"
#include "Support/UKControlTestSupport.h"

#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/CollectionViewConstructor.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/CollectionViewControllerConstructor.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrix {
namespace {

using test::anyLineContains;
using test::blackColor;
using test::containsLine;
using test::expectSetup;
using Case = test::SetupCase;

// Adds nothing to its base. It also hosts the AppKit tests, because the platform is chosen by an
// argument of each call and not by the fixture.
class CollectionViewTest : public test::UIKitGenerationTest {};

// The lines from the first one equal to `first`, as many as asked for; fewer at the end of the file.
std::vector<std::string> linesFrom(const std::vector<std::string>& lines, std::string_view first, std::size_t count)
{
    // The match is on the whole line, indentation included. When no line matches the result is
    // empty, so a comparison fails cleanly instead of reading past the end.
    auto start = std::find(lines.begin(), lines.end(), first);
    std::vector<std::string> result;
    for (; start != lines.end() && result.size() < count; ++start)
        result.push_back(*start);
    return result;
}

// The generated line whose text contains the fragment; none without one.
SourceIdentityPtr lineContaining(const GeneratorFile& file, std::string_view fragment)
{
    // Returns the first match, so a fragment has to be specific enough not to hit an earlier line,
    // such as the member declaration of the same variable.
    for (const auto& line : file.contents()) {
        if (line->code().string().find(fragment) != std::string::npos)
            return line;
    }
    return nullptr;
}

const GeneratorFile* fileNamed(const GeneratorResult& result, std::string_view name)
{
    // The pointer leads into result.files, so the result must outlive it and its files must not be
    // moved. Callers check for null before they use it.
    for (const auto& file : result.files) {
        if (file.fileName == name)
            return &file;
    }
    return nullptr;
}

// Carries four settings that should each give one statement: two spacings, the item size and the
// inset. It is a plain C string, so a std::string has to stand on the left before other pieces can
// be joined to it.
constexpr const char* flowLayout =
    R"(<collectionViewFlowLayout key="collectionViewLayout" minimumLineSpacing="10" minimumInteritemSpacing="10" id="fl">)"
    R"(<size key="itemSize" width="50" height="50"/>)"
    R"(<inset key="sectionInset" minX="0.0" minY="0.0" maxX="0.0" maxY="0.0"/>)"
    R"(</collectionViewFlowLayout>)";

TEST_F(CollectionViewTest, ANestedCollectionViewIsMadeWithItsNamedLayout)
{
    const auto nested = test::generatedObject(
        "iOS.CocoaTouch", std::string(R"(<view id="r"><subviews><collectionView id="cv" dataMode="prototypes">)") +
                              flowLayout + "</collectionView></subviews></view>");
    // Both members are lazy, which in Swift allows the initializer of one to refer to the other.
    // The layout is therefore made when the collection view is first used.
    EXPECT_TRUE(containsLine(nested.lines, "   private lazy var collectionView = UICollectionView(frame: CGRect(), "
                                           "collectionViewLayout: collectionViewLayout)"))
        << nested.text;
    EXPECT_TRUE(containsLine(nested.lines, "   private lazy var collectionViewLayout = UICollectionViewFlowLayout()"))
        << nested.text;
    // A zero inset is written out like any other value. The minX, minY, maxX and maxY of the
    // document turn into top, left, bottom and right.
    for (const char* statement : {"collectionViewLayout.minimumInteritemSpacing = 10",
                                  "collectionViewLayout.minimumLineSpacing = 10",
                                  "collectionViewLayout.itemSize = CGSize(width: 50, height: 50)",
                                  "collectionViewLayout.sectionInset = UIEdgeInsets(top: 0, left: 0, bottom: 0, right: 0)",
                                  "addSubview(collectionView)"})
        EXPECT_TRUE(containsLine(nested.setup, statement)) << statement << "\n" << nested.text;
    // containsLine cannot see a repeated or additional statement, so the layout's statements are
    // counted as well.
    EXPECT_EQ(std::count_if(nested.setup.begin(), nested.setup.end(),
                            [](const std::string& line) { return line.starts_with("collectionViewLayout."); }),
              4);
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(nested.errors.empty()) << nested.errors.front();
}

TEST_F(CollectionViewTest, ARootCollectionViewMakesItsLayoutInItsInitializer)
{
    const auto result = test::generatedObjects("iOS.CocoaTouch",
                                               std::string(R"(<collectionView id="cv">)") + flowLayout + "</collectionView>");
    ASSERT_EQ(result.files.size(), 1u);
    const auto& file = result.files[0];
    const auto lines = test::linesOf(file);
    // Swift forbids the use of self before super.init, so the layout is first made as a local
    // constant and passed on. The assignment after the super call puts that same object into the
    // member; without it, the lazy member would create a second layout and the setup statements
    // would configure one that the view does not use.
    const std::vector<std::string> init{
        "   init() {",
        "      let customCollectionViewLayout = UICollectionViewFlowLayout()",
        "      super.init(frame: CGRect(), collectionViewLayout: customCollectionViewLayout)",
        "      self.customCollectionViewLayout = customCollectionViewLayout",
    };
    EXPECT_EQ(linesFrom(lines, "   init() {", init.size()), init) << file.text();
    // Swift demands this initializer as soon as a view subclass declares a designated initializer
    // of its own.
    EXPECT_TRUE(containsLine(lines, "   required init?(coder: NSCoder) {")) << file.text();
    // A UICollectionView already has a collectionViewLayout property, so the member of a root view
    // goes by another name than that of a nested one.
    EXPECT_TRUE(containsLine(lines, "   private lazy var customCollectionViewLayout = UICollectionViewFlowLayout()"))
        << file.text();
    EXPECT_TRUE(containsLine(test::methodBody(file, "func setupUI()"), "customCollectionViewLayout.itemSize = CGSize(width: 50, height: 50)"));

    // The super call belongs to the layout's tag, the two statements around it to the view's.
    const auto declaration = lineContaining(file, "let customCollectionViewLayout");
    const auto superCall = lineContaining(file, "super.init(frame:");
    const auto assignment = lineContaining(file, "self.customCollectionViewLayout");
    ASSERT_TRUE(declaration && superCall && assignment);
    EXPECT_NE(superCall->nodeID(), declaration->nodeID());
    EXPECT_EQ(declaration->nodeID(), assignment->nodeID());
    EXPECT_TRUE(superCall->nodeID().starts_with("collectionViewFlowLayout")) << superCall->nodeID();
    // The colon matters: without it the prefix would also match a node id that begins with
    // collectionViewFlowLayout, and the test could not tell the view from its layout.
    EXPECT_TRUE(declaration->nodeID().starts_with("collectionView:")) << declaration->nodeID();
}

TEST_F(CollectionViewTest, ARootCollectionViewWithoutLayoutPassesANewFlowLayout)
{
    // UIKit refuses to create a collection view without a layout, so a new flow layout is passed
    // straight in the super call.
    const auto own = test::generatedObject("iOS.CocoaTouch", R"(<collectionView id="cv"/>)");
    EXPECT_EQ(linesFrom(own.lines, "   init() {", 2),
              (std::vector<std::string>{"   init() {",
                                        "      super.init(frame: CGRect(), collectionViewLayout: UICollectionViewFlowLayout())"}))
        << own.text;
    // With no layout in the document there is nothing to configure later, so neither a local
    // constant nor an assignment is needed.
    EXPECT_FALSE(anyLineContains(own.lines, "let ")) << own.text;

    // The nested form falls back in the same way, inside the initializer of its member.
    const auto nested = test::generatedObject("iOS.CocoaTouch", R"(<view id="r"><subviews><collectionView id="cv"/></subviews></view>)");
    EXPECT_TRUE(containsLine(nested.lines, "   private lazy var collectionView = UICollectionView(frame: CGRect(), "
                                           "collectionViewLayout: UICollectionViewFlowLayout())"))
        << nested.text;
}

TEST_F(CollectionViewTest, UIKitCollectionViewAttributes)
{
    // Each case gives the fragment, the expected statements and, where there are any, the error
    // messages. Prefetching is on by default in UIKit, so YES writes nothing and NO writes a
    // statement, whereas springLoaded is written for both values. selectable is known only to the
    // AppKit element and is reported here. dataMode is accepted but leads to no statement.
    const Case cases[] = {
        {R"(<collectionView id="c" prefetchingEnabled="YES" dataMode="prototypes"/>)", {}},
        {R"(<collectionView id="c" prefetchingEnabled="NO" dataMode="none"/>)", {"isPrefetchingEnabled = false"}},
        {R"(<collectionView id="c" springLoaded="YES"/>)", {"isSpringLoaded = true"}},
        {R"(<collectionView id="c" springLoaded="NO" bounces="NO"/>)", {"bounces = false", "isSpringLoaded = false"}},
        {R"(<collectionView id="c" selectable="YES"/>)",
         {},
         {"Unknown attribute(s): \"selectable\" for element \"collectionView\" type of \"UKCollectionViewElement\"."}},
    };
    for (const auto& c : cases)
        expectSetup(c);
}

std::string rootWithLayout(std::string_view layout)
{
    // The collection view is the root object here, so the statements in the cases that use this
    // helper address customCollectionViewLayout.
    return std::string(R"(<collectionView id="c">)") + std::string(layout) + "</collectionView>";
}

TEST_F(CollectionViewTest, FlowLayoutAttributes)
{
    // Values outside the encodable set, such as vertical or contentInset, give an error naming the
    // property and no statement. An unknown size key is reported with the key in brackets, and the
    // headerReferenceSize beside it is still written. Numbers lose a needless fraction, so a width
    // of 0.0 becomes 0. The final case has a custom class and no attributes, so nothing is left to
    // set up.
    const Case cases[] = {
        {rootWithLayout(R"(<collectionViewFlowLayout key="collectionViewLayout" id="l" scrollDirection="horizontal"/>)"),
         {"customCollectionViewLayout.scrollDirection = .horizontal"}},
        {rootWithLayout(R"(<collectionViewFlowLayout key="collectionViewLayout" id="l" scrollDirection="vertical"/>)"),
         {},
         {"Unable to encode \"ScrollDirectionProperty\" from value: \"vertical\"."}},
        {rootWithLayout(R"(<collectionViewFlowLayout key="collectionViewLayout" id="l" sectionInsetReference="safeArea"/>)"),
         {"customCollectionViewLayout.sectionInsetReference = .fromSafeArea"}},
        {rootWithLayout(R"(<collectionViewFlowLayout key="collectionViewLayout" id="l" sectionInsetReference="layoutMargins"/>)"),
         {"customCollectionViewLayout.sectionInsetReference = .fromLayoutMargins"}},
        {rootWithLayout(R"(<collectionViewFlowLayout key="collectionViewLayout" id="l" sectionInsetReference="contentInset"/>)"),
         {},
         {"Unable to encode \"SectionInsetReferenceProperty\" from value: \"contentInset\"."}},
        {rootWithLayout(R"(<collectionViewFlowLayout key="collectionViewLayout" id="l" automaticEstimatedItemSize="YES">)"
                        R"(<size key="estimatedItemSize" width="128" height="128"/></collectionViewFlowLayout>)"),
         {"customCollectionViewLayout.estimatedItemSize = CGSize(width: 128, height: 128)",
          "customCollectionViewLayout.estimatedItemSize = UICollectionViewFlowLayout.automaticSize"}},
        {rootWithLayout(R"(<collectionViewFlowLayout key="collectionViewLayout" id="l" automaticEstimatedItemSize="NO" )"
                        R"(sectionHeadersPinToVisibleBounds="YES" sectionFootersPinToVisibleBounds="NO"/>)"),
         {"customCollectionViewLayout.estimatedItemSize = UICollectionViewFlowLayout.automaticSize",
          "customCollectionViewLayout.sectionFootersPinToVisibleBounds = false",
          "customCollectionViewLayout.sectionHeadersPinToVisibleBounds = true"}},
        {rootWithLayout(R"(<collectionViewFlowLayout key="collectionViewLayout" id="l"><size key="headerReferenceSize" )"
                        R"(width="0.0" height="40"/><size key="cellSize" width="1" height="1"/></collectionViewFlowLayout>)"),
         {"customCollectionViewLayout.headerReferenceSize = CGSize(width: 0, height: 40)"},
         {"Unknown elements(s) \"[cellSize]size\" for \"collectionViewFlowLayout\"."}},
        {rootWithLayout(R"(<collectionViewLayout key="collectionViewLayout" id="l" customClass="MosaicLayout"/>)"), {}},
    };
    for (const auto& c : cases)
        expectSetup(c);
}

TEST_F(CollectionViewTest, ACustomLayoutIsMadeWithItsOwnClass)
{
    const auto nested = test::generatedObject(
        "iOS.CocoaTouch", R"(<view id="r"><subviews><collectionView id="cv"><collectionViewLayout key="collectionViewLayout" )"
                          R"(id="l" customClass="MosaicLayout"/></collectionView></subviews></view>)");
    // The custom class replaces the class name in the member's initializer, and Swift infers the
    // member's type from it.
    EXPECT_TRUE(containsLine(nested.lines, "   private lazy var collectionViewLayout = MosaicLayout()")) << nested.text;

    // The layout made before the super call must be of the class its variable holds.
    const auto own = test::generatedObject(
        "iOS.CocoaTouch",
        R"(<collectionView id="cv"><collectionViewLayout key="collectionViewLayout" id="l" customClass="MosaicLayout"/></collectionView>)");
    EXPECT_TRUE(containsLine(own.lines, "      let customCollectionViewLayout = MosaicLayout()")) << own.text;
    // The member has to name the same class as the local constant above, or the assignment after
    // the super call would not type-check.
    EXPECT_TRUE(containsLine(own.lines, "   private lazy var customCollectionViewLayout = MosaicLayout()")) << own.text;
}

TEST_F(CollectionViewTest, TheLastOfTwoLayoutsIsTheOneUsed)
{
    // The first layout is a flow layout with a spacing and the second has a custom class, so the
    // class in the output tells which of them was taken.
    const auto nested = test::generatedObject(
        "iOS.CocoaTouch", R"(<view id="r"><subviews><collectionView id="cv">)"
                          R"(<collectionViewFlowLayout key="collectionViewLayout" id="a" minimumLineSpacing="1"/>)"
                          R"(<collectionViewLayout key="collectionViewLayout" id="b" customClass="MosaicLayout"/>)"
                          R"(</collectionView></subviews></view>)");
    // The name has no number at the end, so the layout that lost has not used up the plain name.
    EXPECT_TRUE(anyLineContains(nested.lines, "collectionViewLayout: collectionViewLayout)")) << nested.text;
    EXPECT_TRUE(containsLine(nested.lines, "   private lazy var collectionViewLayout = MosaicLayout()")) << nested.text;
}

// The constraint is declared on the cell but its first item is a label inside the content view, so
// resolving it means looking below the content view. The frames, the reuse identifier and the
// custom size are there to show that they leave no trace in the output. The content view has no id
// of its own.
constexpr const char* cellWithContent =
    R"(<collectionViewCell opaque="NO" contentMode="center" reuseIdentifier="TextCell" id="cell">)"
    R"(<rect key="frame" x="0" y="0" width="300" height="50"/>)"
    R"(<size key="customSize" width="300" height="50"/>)"
    R"(<view key="contentView" opaque="NO" contentMode="center">)"
    R"(<rect key="frame" x="0.0" y="0.0" width="300" height="50"/>)"
    R"(<color key="backgroundColor" white="0" alpha="1" colorSpace="calibratedWhite"/>)"
    R"(<subviews><label translatesAutoresizingMaskIntoConstraints="NO" id="lbl"/></subviews>)"
    R"(</view>)"
    R"(<constraints><constraint firstItem="lbl" firstAttribute="leading" secondItem="cell" secondAttribute="leading" )"
    R"(constant="10" id="k1"/></constraints>)"
    R"(</collectionViewCell>)";

TEST_F(CollectionViewTest, CellsAreClassesOfTheirOwnWrittenOnTheirContentView)
{
    const auto result = test::generatedObjects(
        "iOS.CocoaTouch", std::string(R"(<view id="r"><subviews><collectionView id="cv"><cells>)") + cellWithContent +
                              R"(<collectionViewCell id="second" customClass="PhotoCell"/></cells></collectionView></subviews></view>)");
    // One file for the root view and one for each cell. The size is asserted before files are
    // looked up by name.
    ASSERT_EQ(result.files.size(), 3u);
    const auto* view = fileNamed(result, "View.swift");
    const auto* cell = fileNamed(result, "CollectionViewCell.swift");
    const auto* photo = fileNamed(result, "PhotoCell.swift");
    // Stops the test when a file is missing, since the lines below dereference all three pointers.
    ASSERT_TRUE(view && cell && photo);
    // The class that holds the collection view must not mention the cell class: a cell is a file
    // of its own and not a member.
    EXPECT_EQ(view->text().find("UICollectionViewCell"), std::string::npos) << view->text();

    const auto lines = test::linesOf(*cell);
    EXPECT_TRUE(containsLine(lines, "class CollectionViewCell: UICollectionViewCell {")) << cell->text();
    // Cells are created through init(frame:), so the setup has to hang on that initializer and not
    // on a plain init().
    EXPECT_TRUE(containsLine(lines, "   override init(frame: CGRect) {")) << cell->text();
    EXPECT_TRUE(containsLine(lines, "   required init?(coder: NSCoder) {")) << cell->text();
    const auto setup = test::methodBody(*cell, "func setupUI()");
    // contentView is inherited from UICollectionViewCell. Its settings and subviews are written on
    // that property, and no member is declared for it.
    EXPECT_TRUE(containsLine(setup, "contentView.backgroundColor = UIColor(white: 0, alpha: 1)")) << cell->text();
    EXPECT_TRUE(containsLine(setup, "contentView.addSubview(label)")) << cell->text();
    EXPECT_FALSE(anyLineContains(lines, "var contentView")) << cell->text();
    EXPECT_FALSE(anyLineContains(lines, "reuseIdentifier")) << cell->text();
    EXPECT_FALSE(anyLineContains(lines, "customSize")) << cell->text();
    // The constraint's item inside the content view is found from the cell.
    EXPECT_TRUE(anyLineContains(lines, "label.leadingAnchor.constraint(equalTo: leadingAnchor, constant: 10)"))
        << cell->text();
    // The custom class names both the file and the class, while the superclass still comes from
    // the element.
    EXPECT_TRUE(containsLine(test::linesOf(*photo), "class PhotoCell: UICollectionViewCell {")) << photo->text();
    EXPECT_TRUE(test::errorMessages(result).empty()) << test::errorMessages(result).front();
}

TEST_F(CollectionViewTest, EveryContentViewOfACellIsTheCellsContentView)
{
    // The cell has two view children with different element names and keys, and the statements of
    // both are expected on the single inherited contentView. The setup therefore holds the colour
    // of one and the alpha of the other.
    const auto generated = test::generatedObject(
        "iOS.CocoaTouch",
        std::string(R"(<collectionViewCell id="cell"><collectionViewCellContentView key="contentView" id="a">)") +
            blackColor("backgroundColor") + R"(<subviews><view id="inner"/></subviews></collectionViewCellContentView>)" +
            R"(<view key="backgroundView" id="b" alpha="0.5"/></collectionViewCell>)");
    EXPECT_TRUE(containsLine(generated.setup, "contentView.backgroundColor = UIColor(white: 0, alpha: 1)")) << generated.text;
    EXPECT_TRUE(containsLine(generated.setup, "contentView.alpha = 0.5")) << generated.text;
    EXPECT_TRUE(containsLine(generated.setup, "contentView.addSubview(view)")) << generated.text;
    EXPECT_TRUE(containsLine(generated.lines, "   private lazy var view = UIView()")) << generated.text;
    // The inner view gets the plain name view. Had either content view been given a member name of
    // its own, the inner one would have been numbered.
    EXPECT_FALSE(anyLineContains(generated.lines, "view1")) << generated.text;
}

TEST_F(CollectionViewTest, OnlyCellsAreReadInsideCells)
{
    // The label is reported against the cells container and skipped, while the cell next to it
    // still gives its file: one for the collection view and one for the cell.
    const auto result = test::generatedObjects(
        "iOS.CocoaTouch", R"(<collectionView id="cv"><cells><collectionViewCell id="a"/><label id="x"/></cells></collectionView>)");
    EXPECT_EQ(result.files.size(), 2u);
    EXPECT_EQ(test::errorMessages(result),
              (std::vector<std::string>{"Unknown elements(s) \"label\" for \"cells\"."}));
}

TEST_F(CollectionViewTest, ReusableViews)
{
    // As the root object a reusable view becomes a class with the frame initializer. Its reuse
    // identifier is not written anywhere.
    const auto own = test::generatedObject("iOS.CocoaTouch",
                                           R"(<collectionReusableView id="h" reuseIdentifier="Header"/>)");
    EXPECT_TRUE(containsLine(own.lines, "class CollectionReusableView: UICollectionReusableView {")) << own.text;
    EXPECT_TRUE(containsLine(own.lines, "   override init(frame: CGRect) {")) << own.text;
    EXPECT_FALSE(anyLineContains(own.lines, "reuseIdentifier")) << own.text;

    // Inside a collection view it is an ordinary member of the enclosing class, unlike a cell,
    // which gets a file of its own.
    const auto nested = test::generatedObject(
        "iOS.CocoaTouch", R"(<view id="r"><subviews><collectionView id="cv"><collectionReusableView id="h" )"
                          R"(reuseIdentifier="Header"/></collectionView></subviews></view>)");
    EXPECT_TRUE(containsLine(nested.lines, "   private lazy var collectionReusableView = UICollectionReusableView()"))
        << nested.text;
    EXPECT_TRUE(nested.errors.empty());
}

// The collection view is the controller's main view. It has settings of its own, a frame that
// should not be written and a flow layout with one attribute, so a single fragment covers the
// controller, its view and the layout.
constexpr const char* controllerWithLayout =
    R"(<collectionViewController id="vc" clearsSelectionOnViewWillAppear="NO">)"
    R"(<collectionView key="view" clipsSubviews="YES" prefetchingEnabled="NO" id="cv">)"
    R"(<rect key="frame" x="0.0" y="0.0" width="414" height="896"/>)"
    R"(<color key="backgroundColor" white="0" alpha="1" colorSpace="calibratedWhite"/>)"
    R"(<collectionViewFlowLayout key="collectionViewLayout" minimumLineSpacing="10" id="fl"/>)"
    R"(</collectionView></collectionViewController>)";

TEST_F(CollectionViewTest, TheControllerMakesTheLayoutAndWritesItsOwnCollectionView)
{
    const auto result = test::generatedObjects("iOS.CocoaTouch", controllerWithLayout);
    ASSERT_EQ(result.files.size(), 1u);
    const auto& file = result.files[0];
    const auto lines = test::linesOf(file);
    // Follows the same pattern as the root collection view, but UICollectionViewController takes
    // only the layout, so no frame is passed. The local constant is again needed because self is
    // not available before the super call.
    const std::vector<std::string> init{
        "   init() {",
        "      let customCollectionViewLayout = UICollectionViewFlowLayout()",
        "      super.init(collectionViewLayout: customCollectionViewLayout)",
        "      self.customCollectionViewLayout = customCollectionViewLayout",
    };
    EXPECT_EQ(linesFrom(lines, "   init() {", init.size()), init) << file.text();
    EXPECT_TRUE(containsLine(lines, "class CollectionViewController: UICollectionViewController {")) << file.text();
    const auto setup = test::methodBody(file, "func setupUI()");
    // Settings of the controller itself have no receiver. Those of the view go through the
    // inherited collectionView, which UIKit declares as an optional, hence the question mark.
    // Those of the layout go through the member.
    for (const char* statement : {"clearsSelectionOnViewWillAppear = false",
                                  "collectionView?.backgroundColor = UIColor(white: 0, alpha: 1)",
                                  "collectionView?.clipsToBounds = true", "collectionView?.isPrefetchingEnabled = false",
                                  "customCollectionViewLayout.minimumLineSpacing = 10"})
        EXPECT_TRUE(containsLine(setup, statement)) << statement << "\n" << file.text();
    // The controller already owns its collection view. A member of that name would clash with the
    // inherited property.
    EXPECT_FALSE(anyLineContains(lines, "var collectionView")) << file.text();
    EXPECT_FALSE(anyLineContains(lines, "frame = ")) << file.text();

    // All three lines belong to the layout's tag.
    const auto declaration = lineContaining(file, "let customCollectionViewLayout");
    const auto superCall = lineContaining(file, "super.init(collectionViewLayout:");
    const auto assignment = lineContaining(file, "self.customCollectionViewLayout");
    ASSERT_TRUE(declaration && superCall && assignment);
    EXPECT_TRUE(superCall->nodeID().starts_with("collectionViewFlowLayout")) << superCall->nodeID();
    // This differs from a root collection view, where the declaration and the assignment carry the
    // node of the view and only the super call carries that of the layout.
    EXPECT_EQ(declaration->nodeID(), superCall->nodeID());
    EXPECT_EQ(assignment->nodeID(), superCall->nodeID());
    EXPECT_TRUE(test::errorMessages(result).empty());
}

TEST_F(CollectionViewTest, AControllerWithoutLayoutUsesTheNibInitializer)
{
    // Covers both ways of lacking a layout: no collection view at all, and a collection view
    // without a layout element. Both must give the same initializer.
    for (const char* objects :
         {R"(<collectionViewController id="vc" clearsSelectionOnViewWillAppear="YES"/>)",
          R"(<collectionViewController id="vc" clearsSelectionOnViewWillAppear="YES"><collectionView key="view" id="cv"/></collectionViewController>)"}) {
        SCOPED_TRACE(objects);
        const auto generated = test::generatedObject("iOS.CocoaTouch", objects);
        EXPECT_EQ(linesFrom(generated.lines, "   init() {", 2),
                  (std::vector<std::string>{"   init() {", "      super.init(nibName: nil, bundle: nil)"}))
            << generated.text;
        // A constant here would mean that a layout was made although the nib initializer has no
        // argument to take it.
        EXPECT_FALSE(anyLineContains(generated.lines, "let ")) << generated.text;
        EXPECT_TRUE(containsLine(generated.setup, "clearsSelectionOnViewWillAppear = true")) << generated.text;
    }
}

TEST_F(CollectionViewTest, TheControllerTakesItsLastCollectionView)
{
    // The first view has a flow layout and the second a custom one, so the class named in the
    // initializer shows which view supplied it.
    const auto generated = test::generatedObject(
        "iOS.CocoaTouch", R"(<collectionViewController id="vc">)"
                          R"(<collectionView key="view" id="a"><collectionViewFlowLayout key="collectionViewLayout" id="fa"/></collectionView>)"
                          R"(<collectionView key="view" id="b"><collectionViewLayout key="collectionViewLayout" id="fb" )"
                          R"(customClass="MosaicLayout"/></collectionView></collectionViewController>)");
    EXPECT_TRUE(containsLine(generated.lines, "      let customCollectionViewLayout = MosaicLayout()")) << generated.text;
}

TEST_F(CollectionViewTest, AppKitCollectionViews)
{
    const auto primary = R"(<color key="primaryBackgroundColor" white="1" alpha="1" colorSpace="calibratedWhite"/>)";
    const auto secondary = R"(<color key="secondaryBackgroundColor" white="0" alpha="1" colorSpace="calibratedWhite"/>)";
    // The first case puts the secondary colour ahead of the primary one, and the array must still
    // begin with the primary. With only a secondary colour the array has one entry. The edge
    // insets come as left, right, top, bottom and are written in the argument order of
    // NSEdgeInsets. selectable is accepted here and prefetchingEnabled is reported, the reverse of
    // UIKit.
    const Case cases[] = {
        {std::string(R"(<collectionView id="c" selectable="YES" allowsEmptySelection="YES" allowsMultipleSelection="NO">)") +
             secondary + primary + "</collectionView>",
         {"allowsEmptySelection = true", "allowsMultipleSelection = false",
          "backgroundColors = [NSColor.white, NSColor(white: 0, alpha: 1)]", "isSelectable = true"}},
        {std::string(R"(<collectionView id="c">)") + secondary + "</collectionView>",
         {"backgroundColors = [NSColor(white: 0, alpha: 1)]"}},
        {R"(<collectionView id="c"><collectionViewFlowLayout key="collectionViewLayout" id="l" minimumLineSpacing="4">)"
         R"(<edgeInsets key="sectionInset" left="1" right="2" top="3" bottom="4"/></collectionViewFlowLayout></collectionView>)",
         {"collectionViewLayout = customCollectionViewLayout", "customCollectionViewLayout.minimumLineSpacing = 4",
          "customCollectionViewLayout.sectionInset = NSEdgeInsets(top: 3, left: 1, bottom: 4, right: 2)"}},
        {R"(<collectionView id="c"><collectionViewGridLayout key="collectionViewLayout" id="g" maximumNumberOfColumns="3">)"
         R"(<size key="minimumItemSize" width="10" height="20"/></collectionViewGridLayout></collectionView>)",
         {"collectionViewLayout = customCollectionViewLayout", "customCollectionViewLayout.maximumNumberOfColumns = 3",
          "customCollectionViewLayout.minimumItemSize = CGSize(width: 10, height: 20)"}},
        {R"(<collectionView id="c" prefetchingEnabled="NO"/>)",
         {},
         {"Unknown attribute(s): \"prefetchingEnabled\" for element \"collectionView\" type of \"AKCollectionViewElement\"."}},
    };
    // The second argument selects the AppKit elements; without it the same element name would be
    // read as the UIKit one.
    for (const auto& c : cases)
        expectSetup(c, "MacOSX.Cocoa");
}

TEST_F(CollectionViewTest, AppKitLayoutsAreAppKitClassesAndSetOnTheView)
{
    const auto nested = test::generatedObject(
        "MacOSX.Cocoa", R"(<view id="r"><subviews><collectionView id="cv">)"
                        R"(<collectionViewFlowLayout key="collectionViewLayout" id="l"/></collectionView></subviews></view>)");
    EXPECT_TRUE(containsLine(nested.lines, "   private lazy var collectionViewLayout = NSCollectionViewFlowLayout()"))
        << nested.text;
    // NSCollectionView is made without arguments, so the layout does not have to exist first and
    // is set by a statement in the setup.
    EXPECT_TRUE(containsLine(nested.lines, "   private lazy var collectionView = NSCollectionView()")) << nested.text;
    EXPECT_TRUE(containsLine(nested.setup, "collectionView.collectionViewLayout = collectionViewLayout")) << nested.text;

    const auto grid = test::generatedObject(
        "MacOSX.Cocoa", R"(<view id="r"><subviews><collectionView id="cv">)"
                        R"(<collectionViewGridLayout key="collectionViewLayout" id="l"/></collectionView></subviews></view>)");
    EXPECT_TRUE(containsLine(grid.lines, "   private lazy var collectionViewLayout = NSCollectionViewGridLayout()"))
        << grid.text;
}

TEST_F(CollectionViewTest, AGridLayoutOutsideAppKitIsReportedNotMade)
{
    const auto generated = test::generatedObject(
        "iOS.CocoaTouch", R"(<collectionView id="cv"><collectionViewGridLayout key="collectionViewLayout" id="g"/></collectionView>)");
    // The element has no class on this platform. It must not end up as a placeholder object in the
    // code, and the view falls back to a new flow layout as if none had been given.
    EXPECT_FALSE(anyLineContains(generated.lines, "Any()")) << generated.text;
    EXPECT_TRUE(anyLineContains(generated.lines, "collectionViewLayout: UICollectionViewFlowLayout())")) << generated.text;
    // The size is asserted because the next check reads the first error. The message gives the
    // element with its key in brackets and names the parent that did not accept it.
    ASSERT_EQ(generated.errors.size(), 1u);
    EXPECT_EQ(generated.errors[0],
              "Unknown elements(s) \"[collectionViewLayout]collectionViewGridLayout\" for \"collectionView\".");
}

TEST_F(CollectionViewTest, CollectionViewItemsPassTheirNibToTheirInitializer)
{
    // The nib name and bundle identifier are arguments of the super call. When they are absent,
    // both arguments are nil.
    const struct {
        const char* objects;
        const char* superCall;
    } cases[] = {
        {R"(<collectionViewItem id="i" nibName="Item" nibBundleIdentifier="com.example.items"/>)",
         "      super.init(nibName: \"Item\", bundle: Bundle(identifier: \"com.example.items\"))"},
        {R"(<collectionViewItem id="i"/>)", "      super.init(nibName: nil, bundle: nil)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.objects);
        const auto generated = test::generatedObject("MacOSX.Cocoa", c.objects);
        EXPECT_TRUE(containsLine(generated.lines, "class CollectionViewItem: NSCollectionViewItem {")) << generated.text;
        EXPECT_EQ(linesFrom(generated.lines, "   init() {", 2), (std::vector<std::string>{"   init() {", c.superCall}))
            << generated.text;
        // The nib attributes are used up by the initializer, so they must not turn up again as
        // setup statements.
        EXPECT_FALSE(anyLineContains(generated.setup, "nibName")) << generated.text;
        EXPECT_TRUE(generated.errors.empty());
    }
}

TEST_F(CollectionViewTest, ACustomRootViewOfAnItemIsNotNamedAfterTheItemsView)
{
    const auto result =
        test::generatedObjects("MacOSX.Cocoa", R"(<collectionViewItem id="i"><customView key="view" id="v"/></collectionViewItem>)");
    ASSERT_EQ(result.files.size(), 1u);
    const auto lines = test::linesOf(result.files[0]);
    // The view controller class already has a view property, so the root view's member takes its
    // name from the element and not from the key.
    EXPECT_TRUE(containsLine(lines, "   private lazy var customView = NSView()")) << result.files[0].text();
    EXPECT_FALSE(anyLineContains(lines, "var view ")) << result.files[0].text();
    // AppKit expects loadView() to set the controller's view. One assignment does that, and the
    // exact comparison rules out any further statement.
    EXPECT_EQ(test::methodBody(result.files[0], "func loadView()"), (std::vector<std::string>{"view = customView"}));
}

TEST(CollectionViewConstructors, TheSuperCallCarriesTheLayoutsNode)
{
    test::TestEncodingContext context;
    // The layout line and the statement have different nodes, so the output shows which of them
    // each generated line was taken from.
    const auto layout = SourceIdentity::make("layout-node", SourceCode::variableName("customCollectionViewLayout"));
    const auto statement = SourceIdentity::make("view-node", SourceCode::expand("[*]()", {SourceCode::methodName("prepare")}));
    // The flag is set on the input so that the loop below can prove that encoded lines do not
    // carry it over.
    statement->setHasErrors(true);

    CollectionViewConstructor view(context, layout);
    // The second argument decides the place of the statement: true puts it before the super call
    // and false after it, as the expected lines below show.
    view.addStatement(statement, true);
    CollectionViewControllerConstructor controller(context, layout);
    controller.addStatement(statement, false);
    // The cases refer to the constructors through a reference to their common base, so one loop
    // handles both types and neither object is copied or sliced.
    const struct {
        const FixedArgumentsConstructor& constructor;
        std::vector<std::string> lines;
        std::vector<std::string> nodes;
    } cases[] = {
        {view,
         {"   init() {", "      prepare()", "      super.init(frame: CGRect(), collectionViewLayout: customCollectionViewLayout)", "   }"},
         {"", "view-node", "layout-node", ""}},
        {controller,
         {"   init() {", "      super.init(collectionViewLayout: customCollectionViewLayout)", "      prepare()", "   }"},
         {"", "layout-node", "view-node", ""}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines;
        std::vector<std::string> nodes;
        // The lines that open and close the initializer belong to no node, so their ids are
        // expected to be empty.
        for (const auto& line : c.constructor.encode()) {
            lines.push_back(line->code().string());
            nodes.push_back(line->nodeID());
            EXPECT_FALSE(line->hasErrors());
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(nodes, c.nodes);
    }
}

}  // namespace
}  // namespace ondrix
