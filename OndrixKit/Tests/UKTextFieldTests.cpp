/*
 * Checks how text fields in iOS documents become Swift setup lines: plain attributes, keyed
 * children such as colours, images, fonts and input traits, and the overrides inside variations.
 * Simple inputs run as tables of cases through expectSetup, which compares lines and errors. The
 * other tests generate one object and look separately at its setup, its trait changes and its
 * errors, because a variation's values must land among the trait changes.
 */
#include "Support/UKControlTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrix {
namespace {

using test::blackColor;
using test::containsLine;
using test::expectSetup;
using Case = test::SetupCase;

class UKTextFieldTest : public test::UIKitGenerationTest {};

// Some values count as defaults and write nothing, but this is decided per attribute:
// adjustsFontSizeToFit="NO" is dropped, whereas allowsEditingTextAttributes="NO" is written as
// false.
TEST_F(UKTextFieldTest, TextFieldAttributes)
{
    // Quotes pass through two notations: &quot; is read as a plain quote and then escaped again
    // for the Swift string literal. Words that stand for the default, such as
    // clearButtonMode="never" or borderStyle="none", are refused with an error instead of being
    // skipped. Image names without a catalog become UIImage(named:).
    const Case cases[] = {
        {R"(<textField id="t" textAlignment="left"/>)", {}},
        {R"(<textField id="t" textAlignment="natural"/>)", {"textAlignment = .natural"}},
        {R"(<textField id="t" adjustsFontSizeToFit="YES"/>)", {"adjustsFontSizeToFitWidth = true"}},
        {R"(<textField id="t" adjustsFontSizeToFit="NO"/>)", {}},
        {R"(<textField id="t" usesAttributedText="YES"/>)", {}},
        {R"(<textField id="t" text="Name" placeholder="Your &quot;name&quot;" minimumFontSize="17"/>)",
         {"minimumFontSize = 17", "placeholder = \"Your \\\"name\\\"\"", "text = \"Name\""}},
        {R"(<textField id="t" borderStyle="roundedRect" clearButtonMode="whileEditing" clearsOnBeginEditing="YES"/>)",
         {"borderStyle = .roundedRect", "clearButtonMode = .whileEditing", "clearsOnBeginEditing = true"}},
        {R"(<textField id="t" adjustsFontForContentSizeCategory="YES" allowsEditingTextAttributes="NO"/>)",
         {"adjustsFontForContentSizeCategory = true", "allowsEditingTextAttributes = false"}},
        {R"(<textField id="t" clearButtonMode="never"/>)",
         {},
         {"Unable to encode \"ClearButtonModeProperty\" from value: \"never\"."}},
        {R"(<textField id="t" borderStyle="none"/>)", {}, {"Unable to encode \"BorderStyleProperty\" from value: \"none\"."}},
        {R"(<textField id="t" background="field" disabledBackground="field.off"/>)",
         {"background = UIImage(named: \"field\")", "disabledBackground = UIImage(named: \"field.off\")"}},
    };
    for (const auto& c : cases)
        expectSetup(c);
}

// The key decides which property a child sets. An image reference with catalog="system" is written
// with systemName, and one that has no image attribute writes nothing and reports nothing.
TEST_F(UKTextFieldTest, TextFieldChildren)
{
    const Case cases[] = {
        {"<textField id=\"t\">" + blackColor("textColor") + blackColor("tintColor") + "</textField>",
         {"textColor = UIColor(white: 0, alpha: 1)", "tintColor = UIColor(white: 0, alpha: 1)"}},
        {R"(<textField id="t"><imageReference key="disabledBackground" image="xmark" catalog="system"/></textField>)",
         {"disabledBackground = UIImage(systemName: \"xmark\")"}},
        {R"(<textField id="t"><imageReference key="background" catalog="system"/></textField>)", {}},
    };
    for (const auto& c : cases)
        expectSetup(c);
}

// The catalog stands on the variation itself and applies to the image named beside it, so "moon"
// becomes a system image.
TEST_F(UKTextFieldTest, AVariationTakesItsImagesFromItsOwnCatalog)
{
    const auto generated = test::generatedObject(
        "iOS.CocoaTouch", R"(<textField id="t"><variation key="userInterfaceStyle=dark" background="moon" catalog="system">)" +
                              blackColor("textColor") + blackColor("backgroundColor") + "</variation></textField>");
    // The lines are looked up in the trait changes and not in the setup, since they hold for the
    // dark style alone.
    EXPECT_TRUE(containsLine(generated.traitChanges, "background = UIImage(systemName: \"moon\")")) << generated.text;
    EXPECT_TRUE(containsLine(generated.traitChanges, "textColor = UIColor(white: 0, alpha: 1)")) << generated.text;
    EXPECT_TRUE(containsLine(generated.traitChanges, "backgroundColor = UIColor(white: 0, alpha: 1)")) << generated.text;
    EXPECT_TRUE(generated.errors.empty());
}

// The font is compared as a complete line, but for the attributed text just the assignment is
// looked for, so the expression that builds the string may change without touching this test.
TEST_F(UKTextFieldTest, FontAndAttributedText)
{
    expectSetup({R"(<textField id="t"><fontDescription key="fontDescription" type="system" pointSize="14"/></textField>)",
                 {"font = UIFont.systemFont(ofSize: 14)"}});
    const auto generated = test::generatedObject(
        "iOS.CocoaTouch", R"(<textField id="t"><attributedString key="attributedText"><fragment content="Hi"/>)"
                          R"(</attributedString></textField>)");
    EXPECT_TRUE(std::any_of(generated.setup.begin(), generated.setup.end(), [](const std::string& line) {
        return line.find("attributedText = ") != std::string::npos;
    })) << generated.text;
    EXPECT_TRUE(generated.errors.empty());
}

// A text field that is the root object is its own class, so its traits are set without a receiver.
// Nested in a view, the same kind of child has to be written on the variable, as
// textField.returnKeyType.
TEST_F(UKTextFieldTest, InputTraitsAreWrittenOnTheFieldsVariable)
{
    // The exact comparison also shows that the traits element leaves no line besides its keyboard
    // type.
    const auto own = test::generatedObject(
        "iOS.CocoaTouch", R"(<textField id="t"><textInputTraits key="textInputTraits" keyboardType="URL"/></textField>)");
    EXPECT_EQ(own.setup, std::vector<std::string>{"keyboardType = .URL"}) << own.text;

    const auto nested = test::generatedObject(
        "iOS.CocoaTouch", R"(<view id="v"><subviews><textField id="t" text="a">)"
                          R"(<textInputTraits key="textInputTraits" returnKeyType="done"/></textField></subviews></view>)");
    EXPECT_TRUE(containsLine(nested.setup, "textField.returnKeyType = .done")) << nested.text;
    EXPECT_TRUE(containsLine(nested.setup, "textField.text = \"a\"")) << nested.text;
    EXPECT_TRUE(nested.errors.empty());
}

// Both children are accepted inside a variation. The font is checked by the start of its line,
// which leaves the size open, and the attributed string by the absence of errors.
TEST_F(UKTextFieldTest, AVariationTakesFontAndAttributedText)
{
    const auto generated = test::generatedObject(
        "iOS.CocoaTouch", R"(<textField id="t"><variation key="userInterfaceStyle=dark">)"
                          R"(<fontDescription key="fontDescription" type="boldSystem" pointSize="20"/>)"
                          R"(<attributedString key="attributedText"><fragment content="Dark"/></attributedString>)"
                          R"(</variation></textField>)");
    EXPECT_TRUE(std::any_of(generated.traitChanges.begin(), generated.traitChanges.end(),
                            [](const std::string& line) { return line.starts_with("font = UIFont.boldSystemFont"); }))
        << generated.text;
    // The streamed message is evaluated when the check fails, which means the list is not empty,
    // so front() has an element to return.
    EXPECT_TRUE(generated.errors.empty()) << generated.errors.front();
}

}  // namespace
}  // namespace ondrix
