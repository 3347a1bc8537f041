/*
 * Checks the Swift text that window properties write and the errors they gather, with tags built
 * in memory instead of read from a document. The fixture sets up a macOS context and makes one
 * window element on first demand; `keyed` hangs a property on that window, while the border
 * thickness is made straight from the context. Problems with a tag's attributes are looked up in
 * `processingErrors`, and a value that cannot be written as Swift in `encodingErrors`, which the
 * test reads after asking for the statements.
 */
#include "Support/ContextTestSupport.h"
#include "Support/DocumentFixtures.h"
#include "Support/ModelTestSupport.h"

#include "OndrixKit/Parsing/Elements/View/Properties/AppearanceTypeProperty.h"
#include "OndrixKit/Parsing/Elements/Windows/AKWindowElement.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using Window = AKWindowElement;

class WindowPropertyTest : public ::testing::Test {
protected:
    WindowPropertyTest() { scope.context = std::make_shared<DocumentContext>(TargetRuntime::macOS); }

    // The key goes in twice, as the tag's "key" attribute and as the argument of `makeProperty`,
    // so the two cannot differ. The attributes are taken by value, so setting the key leaves the
    // caller's set alone, and it must happen before they are moved into the tag.
    template <class T>
    std::shared_ptr<T> keyed(std::string tag, std::string key, qo::NodeAttributes attributes)
    {
        attributes.set("key", key);
        return makeProperty<T>(*window(), test::tag(std::move(tag), std::move(attributes)), key);
    }

    const std::shared_ptr<Window>& window()
    {
        if (!window_)
            window_ = makeElement<Window>(test::tag("window", {{"id", "w"}}), scope.context);
        return window_;
    }

    test::ScopedContext scope;
    test::TestEncodingContext encoding;

private:
    // Declared after `scope`, so it is destroyed before the context it was made in.
    std::shared_ptr<Window> window_;
};

TEST_F(WindowPropertyTest, StyleMaskListsItsOptionsInFieldOrderWithTheirSwiftNames)
{
    // The attributes are given out of order on purpose: documentModal comes first here and last in
    // the expected text. "Yes" counts for resizable, while titled, given as "true", is absent from
    // the list and yet adds no error.
    const auto mask = keyed<Window::WindowStyleMaskProperty>(
        "windowStyleMask", "styleMask",
        {{"documentModal", "YES"}, {"resizable", "Yes"}, {"HUD", "YES"}, {"utility", "YES"}, {"titled", "true"},
         {"closable", "YES"}});
    EXPECT_EQ(mask->value(encoding).string(), "[.closable, .resizable, .utilityWindow, .hudWindow, .docModalWindow]");
    EXPECT_TRUE(mask->processingErrors().empty());

    const auto none = keyed<Window::WindowStyleMaskProperty>("windowStyleMask", "styleMask",
                                                             {{"titled", "NO"}, {"shadowed", "YES"}});
    EXPECT_EQ(none->value(encoding).string(), "[]");
    // An unknown name is reported without spoiling the value, which is still "[]". The size is
    // asserted, not just expected, because the next line reads element 0.
    ASSERT_EQ(none->processingErrors().size(), 1u);
    const auto* unknown = none->processingErrors()[0].kind().as<OndrixError::Kind::UnknownAttributes>();
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->names, (std::vector<std::string>{"shadowed"}));
}

TEST_F(WindowPropertyTest, CollectionBehaviorIsOneStatementAlsoWhenEmpty)
{
    const auto behavior = keyed<Window::WindowCollectionBehavior>(
        "windowCollectionBehavior", "collectionBehavior", {{"fullScreenPrimary", "YES"}, {"managed", "YES"}});
    EXPECT_EQ(behavior->statement(encoding).string(),
              "collectionBehavior = NSWindow.CollectionBehavior([.managed, .fullScreenPrimary])");
    // The tag still carries its key, which `keyed` adds; only the options are missing.
    const auto empty = keyed<Window::WindowCollectionBehavior>("windowCollectionBehavior", "collectionBehavior", {});
    EXPECT_EQ(empty->statement(encoding).string(), "collectionBehavior = NSWindow.CollectionBehavior([])");
}

TEST_F(WindowPropertyTest, PositionMaskIsReadAndChecked)
{
    // "middle" accounts for the single error, and the two struts beside it are still read.
    const auto mask = keyed<Window::WindowPositionMaskProperty>(
        "windowPositionMask", "initialPositionMask", {{"leftStrut", "YES"}, {"topStrut", "YES"}, {"middle", "YES"}});
    EXPECT_TRUE(mask->contains("leftStrut"));
    EXPECT_TRUE(mask->contains("topStrut"));
    EXPECT_FALSE(mask->contains("rightStrut"));
    EXPECT_EQ(mask->processingErrors().size(), 1u);
}

TEST_F(WindowPropertyTest, ContentBorderThicknessWritesOneCallPerEdgeAndRefusesWhatIsNotANumber)
{
    // Not made with `keyed`, whose added "key" attribute would itself count as an error here, as
    // the second case shows.
    const auto both = makeProperty<Window::ContentBorderThickness>(
        test::tag("contentBorderThickness", {{"minY", "32"}, {"maxY", "22.5"}}), scope.context);
    std::vector<std::string> texts;
    for (const auto& statement : both->statements(encoding))
        texts.push_back(statement.string());
    EXPECT_EQ(texts, (std::vector<std::string>{"setContentBorderThickness(32, for: NSRectEdge.minY)",
                                               "setContentBorderThickness(22.5, for: NSRectEdge.maxY)"}));

    // The key is not one of its attributes.
    const auto keyedTag = makeProperty<Window::ContentBorderThickness>(
        test::tag("contentBorderThickness", {{"key", "k"}, {"maxY", "1"}}), scope.context);
    EXPECT_EQ(keyedTag->processingErrors().size(), 1u);
    EXPECT_EQ(keyedTag->statements(encoding).size(), 1u);

    // Copied as it stands, this value would close the call's parenthesis and add code of its own
    // to the generated Swift. No statement may come out, not even a partial one.
    const auto injected = makeProperty<Window::ContentBorderThickness>(
        test::tag("contentBorderThickness", {{"minY", "1); evil("}}), scope.context);
    EXPECT_TRUE(injected->statements(encoding).empty());
    ASSERT_EQ(injected->encodingErrors().size(), 1u);
    EXPECT_TRUE(injected->encodingErrors()[0].kind().as<OndrixError::Kind::UnableToEncode>());
}

TEST_F(WindowPropertyTest, AppearanceAndAutosaveName)
{
    AppearanceTypeProperty appearance(*window(), "aqua", AttributeType("appearanceType"));
    EXPECT_EQ(appearance.statement(encoding).string(), "appearance = NSAppearance(named: .aqua)");

    // The quotes inside the name must come out with a backslash before each, or they would end the
    // Swift literal early.
    Window::FrameAutosaveNameProperty name(*window(), "Main \"A\"", AttributeType("frameAutosaveName"));
    EXPECT_EQ(name.statement(encoding).string(),
              "setFrameAutosaveName(NSWindow.FrameAutosaveName(\"Main \\\"A\\\"\"))");
}

}  // namespace
}  // namespace ondrix
