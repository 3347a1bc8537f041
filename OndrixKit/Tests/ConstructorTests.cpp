/*
 * Checks the initializers that the constructor classes write into generated Swift classes: their
 * text, token kinds, origin and error marks. A test creates a constructor with an encoding
 * context, sets its options, adds statements for either side of the super call and then calls
 * encode, which returns the lines from the header to the closing brace. Options and statements
 * must be in place before encode, since it reads them. Expected headers are indented by three
 * spaces and body lines by six. The last test covers ObjectInitializer, which writes the creation
 * call of a single element.
 */
#include "Support/ContextTestSupport.h"
#include "Support/ModelTestSupport.h"

#include "OndrixKit/Parsing/Elements/Base/EncodableElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectInitializer.h"
#include "OndrixKit/Parsing/Encoding/Constructors/CodingConstructor.h"
#include "OndrixKit/Parsing/Encoding/Constructors/ConvenienceConstructor.h"
#include "OndrixKit/Parsing/Encoding/Constructors/FixedArgumentsConstructor.h"
#include "OndrixKit/Parsing/Encoding/Constructors/ObjectConstructor.h"
#include "OndrixKit/Parsing/Encoding/Constructors/ViewConstructor.h"
#include "OndrixKit/Parsing/Encoding/Constructors/ViewControllerConstructor.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using test::textsOf;
using test::tokensOf;
using Lines = std::vector<std::string>;

// An element whose initializer writes "NSWindow()" on its own node, marked as erroneous when asked.
class WindowElement : public EncodableElement {
public:
    using EncodableElement::EncodableElement;
    // makeInitializer copies this value into the initializer it creates, so a later change does
    // not reach an initializer that already exists.
    bool initializerHasErrors = false;

    // shared_from_this needs the element to be owned by a shared_ptr already, which is why the
    // fixture creates it through makeElement.
    std::shared_ptr<InitializerType> makeInitializer(const EncodingContext& context) override
    {
        struct WindowInitializer : Initializer {
            using Initializer::Initializer;
            bool hasErrors = false;
            SourceIdentityPtr id() const override
            {
                // The [*] is filled with the class name token, giving "NSWindow()". The line
                // carries the element's node and the attribute "frame", so tests can tell whether
                // a constructor keeps the origin of its super call.
                auto line = SourceIdentity::make(element()->nodeID(), "frame",
                                                 SourceCode::expand("[*]()", {SourceCode::systemClassName("NSWindow")}));
                line->setHasErrors(hasErrors);
                return line;
            }
        };
        auto initializer = std::make_shared<WindowInitializer>(shared_from_this(), context);
        initializer->hasErrors = initializerHasErrors;
        return initializer;
    }
};

class ConstructorTest : public ::testing::Test {
protected:
    // The whole text becomes one propertyName token, even for "setupUI()". The fixed node and
    // attribute let a test see that an encoded line still points to where its statement came from.
    SourceIdentityPtr statement(const std::string& text, bool hasErrors = false)
    {
        auto line = SourceIdentity::make("button:{(4:2)}", "title", SourceCode::propertyName(text));
        line->setHasErrors(hasErrors);
        return line;
    }

    // This context goes to the constructors and sets the indentation, while the one inside scope
    // is for creating elements.
    test::ThreeSpaces context;
    test::ScopedContext scope;
    // Members are initialized in the order they are declared, so scope must stay above window,
    // whose initializer uses scope.context.
    std::shared_ptr<WindowElement> window =
        makeElement<WindowElement>(test::tag("window", {}, {}, {2, 5}), scope.context);
};

TEST_F(ConstructorTest, EmptyObjectConstructorRendersHeaderSuperCallAndClosingBrace)
{
    // The element's initializer line fills the place of the super call here, so "NSWindow()"
    // stands in the body without a "super." in front.
    const ObjectConstructor constructor(window, context);
    const auto lines = constructor.encode();
    EXPECT_EQ(textsOf(lines), (Lines{"   init() {", "      NSWindow()", "   }"}));
    // The header and the closing brace belong to no element and have an empty node id. The line
    // between them keeps the window's node and attribute.
    EXPECT_EQ(lines[0]->nodeID(), "");
    EXPECT_EQ(lines[2]->nodeID(), "");
    EXPECT_EQ(lines[1]->nodeID(), window->nodeID());
    EXPECT_EQ(lines[1]->attributeID(), "frame");
    // Token lists leave out indentation and spaces, so the header starts with the init keyword.
    EXPECT_EQ(tokensOf(lines[0]->code()), (Lines{"init:keyword", "(:symbol", "):symbol", "{:symbol"}));
    EXPECT_EQ(tokensOf(lines[1]->code()), (Lines{"NSWindow:systemClassName", "(:symbol", "):symbol"}));
    EXPECT_TRUE(constructor.shouldIncludeSetupMethods());
    EXPECT_EQ(constructor.configuration(), Constructor::Configuration::custom);
}

TEST_F(ConstructorTest, StatementsKeepTheirSideOfTheSuperCallAndLoseTheirErrorMark)
{
    // Set before the constructor is created, so that the initializer it asks for carries the mark.
    window->initializerHasErrors = true;
    ObjectConstructor constructor(window, context);
    // The second argument is true for statements before the super call. The two sides are added in
    // turn to show that each keeps its own order: first, second, then the super call, then
    // setupUI(), setupLayout().
    constructor.addStatement(statement("first", true), true);
    constructor.addStatement(statement("setupUI()"), false);
    constructor.addStatement(statement("second"), true);
    constructor.addStatement(statement("setupLayout()"), false);

    const auto lines = constructor.encode();
    EXPECT_EQ(textsOf(lines), (Lines{"   init() {", "      first", "      second", "      NSWindow()", "      setupUI()",
                                   "      setupLayout()", "   }"}));
    // Only the error mark is dropped from a written statement; its node, attribute and tokens stay
    // as they were added.
    EXPECT_FALSE(lines[1]->hasErrors());
    EXPECT_EQ(lines[1]->nodeID(), "button:{(4:2)}");
    EXPECT_EQ(lines[1]->attributeID(), "title");
    EXPECT_EQ(tokensOf(lines[1]->code()), (Lines{"first:propertyName"}));
    EXPECT_TRUE(lines[3]->hasErrors()) << "the super call keeps its initializer's mark";
    EXPECT_TRUE(constructor.statementsBeforeSuper()[0]->hasErrors()) << "the stored statement is unchanged";
}

TEST_F(ConstructorTest, CodingConstructorIsFailableExactlyWhenAsked)
{
    const std::vector<std::pair<bool, std::string>> cases = {{false, "   required init(coder: NSCoder) {"},
                                                             {true, "   required init?(coder: NSCoder) {"}};
    for (const auto& [isFailable, header] : cases) {
        SCOPED_TRACE(header);
        CodingConstructor constructor(context, isFailable);
        // One statement is added for each side, yet neither is written: the body stays a single
        // fatalError line for both headers.
        constructor.addStatement(statement("setupUI()"), false);
        constructor.addStatement(statement("before"), true);
        const auto lines = constructor.encode();
        EXPECT_EQ(textsOf(lines), (Lines{header, "      fatalError(\"Please use this class from code.\")", "   }"}));
        for (const auto& line : lines) {
            // No line of this initializer comes from an element, so node, attribute and error mark
            // are all empty.
            EXPECT_EQ(line->nodeID(), "");
            EXPECT_FALSE(line->attributeID());
            EXPECT_FALSE(line->hasErrors());
        }
        // The answer stays true even though the constructor leaves out the statements it is given,
        // so it does not tell whether they will be written.
        EXPECT_TRUE(constructor.shouldIncludeSetupMethods());
    }
    const auto failable = CodingConstructor(context, true).encode();
    // The question mark is a symbol token of its own between init and the parenthesis, not part of
    // the keyword.
    EXPECT_EQ(tokensOf(failable[0]->code()),
              (Lines{"required:keyword", "init:keyword", "?:symbol", "(:symbol", "coder:argumentLabel", "::symbol", "NSCoder:systemClassName",
                     "):symbol", "{:symbol"}));
    // The quotes are separate symbol tokens around the string value.
    EXPECT_EQ(tokensOf(failable[1]->code()),
              (Lines{"fatalError:keyword", "(:symbol", "\":symbol", "Please use this class from code.:stringValue", "\":symbol", "):symbol"}));
}

TEST_F(ConstructorTest, ConvenienceConstructorKeepsNoStatementsAndGetsNoSetupCalls)
{
    // The access level is passed on creation here, where the other constructors in these tests get
    // it through setAccessLevel.
    ConvenienceViewControllerConstructor constructor(context, AccessLevel::internal);
    constructor.addStatement(statement("setupUI()"), false);
    constructor.addStatement(statement("before"), true);
    const auto lines = constructor.encode();
    EXPECT_EQ(textsOf(lines), (Lines{"   convenience init() {", "      self.init(nibName: nil, bundle: nil)", "   }"}));
    // The body only forwards to self.init(nibName:bundle:). If that initializer makes the setup
    // calls, making them here as well would run them twice.
    EXPECT_FALSE(constructor.shouldIncludeSetupMethods());
    for (const auto& line : lines) {
        EXPECT_EQ(line->nodeID(), "");
        EXPECT_FALSE(line->hasErrors());
    }
    EXPECT_EQ(tokensOf(lines[1]->code()),
              (Lines{"self:keyword", ".:symbol", "init:keyword", "(:symbol", "nibName:argumentLabel", "::symbol", "nil:keyword", ",:symbol",
                     "bundle:argumentLabel", "::symbol", "nil:keyword", "):symbol"}));
}

TEST_F(ConstructorTest, ViewConstructorWritesEitherHeaderWithTheSameSuperCall)
{
    // The header takes no parameter, but the super call still goes to UIView's frame initializer
    // with an empty CGRect().
    ViewConstructor plain(Constructor::Configuration::custom, context);
    plain.addStatement(statement("setupUI()"), false);
    EXPECT_EQ(textsOf(plain.encode()),
              (Lines{"   init() {", "      super.init(frame: CGRect())", "      setupUI()", "   }"}));

    ViewConstructor overriding(Constructor::Configuration::custom, context);
    // The flag alone selects the overriding header; the configuration passed on creation is still
    // custom. The super call does not depend on it.
    overriding.setUsesOverridenDesignatedInitializer(true);
    const auto lines = overriding.encode();
    EXPECT_EQ(textsOf(lines), (Lines{"   override init(frame: CGRect) {", "      super.init(frame: CGRect())", "   }"}));
    EXPECT_EQ(tokensOf(lines[0]->code()), (Lines{"override:keyword", "init:keyword", "(:symbol", "frame:argumentLabel",
                                                    "::symbol", "CGRect:systemClassName", "):symbol", "{:symbol"}));
    EXPECT_EQ(tokensOf(lines[1]->code()), (Lines{"super:keyword", ".:symbol", "init:keyword", "(:symbol", "frame:argumentLabel",
                                                    "::symbol", "CGRect:systemClassName", "(:symbol", "):symbol", "):symbol"}));
    EXPECT_EQ(lines[1]->nodeID(), "");
    // superCall returns the line on its own, already indented for the body.
    EXPECT_EQ(overriding.superCall()->code().string(), "      super.init(frame: CGRect())");
}

TEST_F(ConstructorTest, FixedArgumentsConstructorPassesItsArgumentsAndCarriesTheSuperLineOrigin)
{
    // The enumeration value is written with its leading dot, so the argument reads "style:
    // .grouped".
    const auto style = SourceCode::enumerationValue("grouped");
    FixedArgumentsConstructor one(context, {{"style", style}}, "table:{(3:1)}", "style");
    one.addStatement(statement("before()"), true);
    one.addStatement(statement("setupUI()", true), false);
    const auto lines = one.encode();
    EXPECT_EQ(textsOf(lines), (Lines{"   init() {", "      before()", "      super.init(style: .grouped)", "      setupUI()", "   }"}));
    // The node and attribute given on creation go to the super line, so that line can be traced
    // back to the attribute its argument came from.
    EXPECT_EQ(lines[2]->nodeID(), "table:{(3:1)}");
    EXPECT_EQ(lines[2]->attributeID(), std::optional<std::string>("style"));
    // The statement was added with an error mark; as in ObjectConstructor, the written line loses
    // it.
    EXPECT_FALSE(lines[3]->hasErrors());

    // Several arguments are joined by ", " in the given order. Without an origin, the super line
    // has an empty node id and no attribute.
    const FixedArgumentsConstructor two(
        context, {{"frame", SourceCode::systemClassName("CGRect") + SourceCode::parentheses()}, {"device", SourceCode::nil()}});
    const auto twoLines = two.encode();
    EXPECT_EQ(textsOf(twoLines), (Lines{"   init() {", "      super.init(frame: CGRect(), device: nil)", "   }"}));
    EXPECT_EQ(twoLines[1]->nodeID(), "");
    EXPECT_EQ(twoLines[1]->attributeID(), std::nullopt);
}

// A setter's access level has no meaning on an initializer, so it is written like internal.
TEST_F(ConstructorTest, AccessPrefixIsPrivateOrNothing)
{
    // Only private_ changes the header. For example, privateSet gives "   init() {" and not "
    // private init() {".
    const std::vector<std::pair<AccessLevel, std::string>> cases = {
        {AccessLevel::internal, "   "}, {AccessLevel::private_, "   private "}, {AccessLevel::privateSet, "   "}};
    for (const auto& [level, start] : cases) {
        SCOPED_TRACE(rawValue(level));
        ViewConstructor view(Constructor::Configuration::custom, context);
        view.setAccessLevel(level);
        EXPECT_EQ(view.encode()[0]->code().string(), start + "init() {");
        ObjectConstructor object(window, context);
        object.setAccessLevel(level);
        EXPECT_EQ(object.encode()[0]->code().string(), start + "init() {");
        CodingConstructor coding(context, false);
        coding.setAccessLevel(level);
        EXPECT_EQ(coding.encode()[0]->code().string(), start + "required init(coder: NSCoder) {");
        const ConvenienceViewControllerConstructor convenience(context, level);
        EXPECT_EQ(convenience.encode()[0]->code().string(), start + "convenience init() {");
    }
    ViewConstructor view(Constructor::Configuration::custom, context);
    view.setAccessLevel(AccessLevel::private_);
    // The prefix must be a keyword token of its own and not plain text glued to init.
    EXPECT_EQ(tokensOf(view.encode()[0]->code())[0], "private:keyword");
}

TEST_F(ConstructorTest, ViewControllerConstructorPassesTheNibAndBundleOrItsOwnParameters)
{
    // Each property belongs to the window and is called "nibName", even when it serves as the
    // bundle identifier; the cases compare only how its value is written.
    const auto literal = [&](std::string text) { return std::make_shared<StringProperty>(*window, std::move(text), "nibName"); };
    struct Case {
        Constructor::Configuration configuration;
        std::shared_ptr<StringProperty> nibName, bundle;
        Lines lines;
    };
    // A missing value is written as nil, and a bundle identifier is wrapped in
    // Bundle(identifier:). Quotes inside a name are escaped, so Main "A" becomes "Main \"A\"" in
    // the Swift text. In the overridden form the super call passes on the initializer's own
    // parameters, so the nib name "ignored" must not appear.
    const std::vector<Case> cases = {
        {Constructor::Configuration::custom, nullptr, nullptr,
         {"   init() {", "      super.init(nibName: nil, bundle: nil)", "      setupUI()", "   }"}},
        {Constructor::Configuration::custom, nullptr, literal("com.example.app"),
         {"   init() {", "      super.init(nibName: nil, bundle: Bundle(identifier: \"com.example.app\"))", "      setupUI()",
          "   }"}},
        {Constructor::Configuration::custom, literal("Main \"A\""), literal("b"),
         {"   init() {", "      super.init(nibName: \"Main \\\"A\\\"\", bundle: Bundle(identifier: \"b\"))",
          "      setupUI()", "   }"}},
        {Constructor::Configuration::overridden, literal("ignored"), nullptr,
         {"   override init(nibName: String?, bundle: Bundle?) {", "      super.init(nibName: nibName, bundle: bundle)",
          "      setupUI()", "   }"}},
    };
    for (const auto& testCase : cases) {
        // The super line names the case because the header is the same in the first three.
        SCOPED_TRACE(testCase.lines[1]);
        ViewControllerConstructor constructor(testCase.configuration, context);
        // Some cases pass null here, which must give the same result as no value: nil in the super
        // call.
        constructor.setNibName(testCase.nibName);
        constructor.setNibBundleIdentifier(testCase.bundle);
        constructor.addStatement(statement("setupUI()"), false);
        EXPECT_EQ(textsOf(constructor.encode()), testCase.lines);
        EXPECT_TRUE(constructor.shouldIncludeSetupMethods());
    }

    ViewControllerConstructor overriding(Constructor::Configuration::overridden, context);
    const auto lines = overriding.encode();
    EXPECT_EQ(tokensOf(lines[0]->code()),
              (Lines{"override:keyword", "init:keyword", "(:symbol", "nibName:argumentLabel", "::symbol", "String:systemClassName",
                     "?:symbol", ",:symbol", "bundle:argumentLabel", "::symbol", "Bundle:systemClassName", "?:symbol", "):symbol",
                     "{:symbol"}));
    // The same word has two kinds: nibName before the colon is an argument label, and after it a
    // variable, the parameter from the header.
    EXPECT_EQ(tokensOf(lines[1]->code()),
              (Lines{"super:keyword", ".:symbol", "init:keyword", "(:symbol", "nibName:argumentLabel", "::symbol",
                     "nibName:variableName", ",:symbol", "bundle:argumentLabel", "::symbol", "bundle:variableName", "):symbol"}));
}

TEST_F(ConstructorTest, NavigationViewControllerConstructorWritesTheOverridingFormWithoutSetupCalls)
{
    // The text equals the overridden form of ViewControllerConstructor; the difference is that
    // this class asks for no setup calls.
    const NavigationViewControllerConstructor constructor(Constructor::Configuration::overridden, context);
    EXPECT_FALSE(constructor.shouldIncludeSetupMethods());
    EXPECT_EQ(textsOf(constructor.encode()), (Lines{"   override init(nibName: String?, bundle: Bundle?) {",
                                                    "      super.init(nibName: nibName, bundle: bundle)", "   }"}));
}

// A small concrete element that supplies only the platform class and type name, so the test below
// depends on no real view element.
class ViewObject : public ObjectElement {
public:
    using ObjectElement::ObjectElement;
    std::string systemClassName() const override { return "UIView"; }
    std::string defaultTypeID() const override { return "View"; }
};

TEST_F(ConstructorTest, ObjectInitializerNamesTheCustomClassOrElseThePlatformClass)
{
    const auto plain = makeElement<ViewObject>(test::tag("view", {{"id", "a"}}, {}, {3, 1}), scope.context);
    const auto custom =
        makeElement<ViewObject>(test::tag("view", {{"id", "b"}, {"customClass", "MyView"}}, {}, {4, 1}), scope.context);
    // The name token's kind must follow the source of the name: a class from customClass is a
    // className, the platform fallback a systemClassName.
    const std::vector<std::tuple<std::shared_ptr<ViewObject>, std::string, std::string>> cases = {
        {plain, "UIView()", "UIView:systemClassName"}, {custom, "MyView()", "MyView:className"}};
    for (const auto& [element, text, nameToken] : cases) {
        SCOPED_TRACE(text);
        const ObjectInitializer initializer(element, context);
        const auto id = initializer.id();
        EXPECT_EQ(id->code().string(), text);
        EXPECT_EQ(tokensOf(id->code()), (Lines{nameToken, "(:symbol", "):symbol"}));
        EXPECT_EQ(id->nodeID(), element->nodeID());
        // The line stands for the element as a whole, so it has a node but no attribute.
        EXPECT_FALSE(id->attributeID());
        EXPECT_FALSE(id->hasErrors());
        EXPECT_FALSE(initializer.availability());
    }
    // The flag in the pair is true because the name comes from the customClass attribute.
    EXPECT_EQ(ObjectInitializer(custom, context).className(), (std::pair<std::string, bool>{"MyView", true}));
}

}  // namespace
}  // namespace ondrix
