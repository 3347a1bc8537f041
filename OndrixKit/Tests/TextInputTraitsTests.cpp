/*
 * Checks how the textInputTraits tag is turned into assignments on the object that owns it. A
 * helper parses one tag, collects the code units of its properties, puts a receiver in front of
 * each, sorts them and returns the written lines together with the error messages. A table of
 * attributes is run through this helper, and the remaining tests look at the parsed element
 * directly. They cover children, which the tag does not accept, and the variable of the owner,
 * which has to be set from outside.
 */
#include "Support/TextTestSupport.h"

#include "OndrixKit/Parsing/Elements/ATS/TextInputTraitsElement.h"
#include "OndrixKit/Parsing/Encoding/Encoders/ElementEncoder.h"
#include "OndrixKit/Parsing/Properties/Base/Property.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using Lines = std::vector<std::string>;

// Statements and errors are kept side by side because a refused word is expected to give both.
struct Traits {
    Lines statements;
    Lines errors;
};

// The sorted statements and the errors of a traits tag with the attributes.
Traits traitsOf(std::string_view attributes)
{
    // The caller's attributes are pasted in after the key, so a row can set several at once.
    const auto made = test::madeFromXML<TextInputTraitsElement>(
        std::string(R"(<textInputTraits key="textInputTraits" )") + std::string(attributes) + "/>");
    const test::VersionContext context;
    std::vector<CodeUnitPtr> units;
    for (const auto& property : made.element->encodableProperties()) {
        // A property that holds its default value adds no statement:
        // autocapitalizationType="sentences" ends with both lists empty.
        if (property->traits().contains(PropertyTraits::isDefaultProperty))
            continue;
        // The units come without an owner, so the receiver is added here: "autocorrectionType =
        // .no" becomes "textField.autocorrectionType = .no". The name textField is chosen by the
        // test.
        for (auto& unit : property->codeUnits(context))
            units.push_back(unit->prepending(SourceCode::variableName("textField") + SourceCode::dot()));
    }
    // Sorting has to follow the collecting, because the table lists statements alphabetically:
    // smartInsertDeleteType is expected before smartQuotesType although its attribute comes later.
    sortCodeUnits(units);
    return {test::writtenLines(units, context), test::messagesOf(made.element->allProcessingErrors())};
}

TEST(TextInputTraits, EachAttributeAssignsItsMember)
{
    // The words of the markup are not always those of Swift: keyboardAppearance "alert" becomes
    // .dark, while "dark" itself is refused. A refused word gives an error and a statement that
    // ends at the dot, whereas an unknown attribute gives only the error. Booleans are read in
    // upper and lower case, so secureTextEntry="no" gives false, and
    // enablesReturnKeyAutomatically="NO" adds no line.
    const struct {
        const char* attributes;
        Lines statements;
        Lines errors;
    } cases[] = {
        {R"(autocapitalizationType="sentences")", {}, {}},
        {R"(autocapitalizationType="words")", {"textField.autocapitalizationType = .words"}, {}},
        {R"(autocapitalizationType="none")", {"textField.autocapitalizationType = ."},
         {"Unable to encode \"AutocapitalizationTypeProperty\" from value: \"none\"."}},
        {R"(autocorrectionType="no" spellCheckingType="yes")",
         {"textField.autocorrectionType = .no", "textField.spellCheckingType = .yes"}, {}},
        {R"(smartDashesType="yes" smartQuotesType="no" smartInsertDeleteType="yes")",
         {"textField.smartDashesType = .yes", "textField.smartInsertDeleteType = .yes",
          "textField.smartQuotesType = .no"},
         {}},
        {R"(smartDashesType="maybe")", {"textField.smartDashesType = ."},
         {"Unable to encode \"SmartDashesTypeProperty\" from value: \"maybe\"."}},
        {R"(keyboardAppearance="alert")", {"textField.keyboardAppearance = .dark"}, {}},
        {R"(keyboardAppearance="dark")", {"textField.keyboardAppearance = ."},
         {"Unable to encode \"KeyboardAppearanceProperty\" from value: \"dark\"."}},
        {R"(keyboardType="alphabet" returnKeyType="emergencyCall")",
         {"textField.keyboardType = .asciiCapable", "textField.returnKeyType = .emergencyCall"}, {}},
        {R"(keyboardType="URL")", {"textField.keyboardType = .URL"}, {}},
        {R"(keyboardType="asciiCapableNumberPad")", {"textField.keyboardType = ."},
         {"Unable to encode \"KeyboardTypeProperty\" from value: \"asciiCapableNumberPad\"."}},
        {R"(textContentType="url")", {"textField.textContentType = .URL"}, {}},
        {R"(textContentType="address-level1+2")", {"textField.textContentType = .addressCityAndState"}, {}},
        {R"(textContentType="tel")", {"textField.textContentType = .telephoneNumber"}, {}},
        {R"(textContentType="one-time-code")", {"textField.textContentType = ."},
         {"Unable to encode \"TextContentTypeProperty\" from value: \"one-time-code\"."}},
        {R"(secureTextEntry="YES" enablesReturnKeyAutomatically="NO")", {"textField.isSecureTextEntry = true"}, {}},
        {R"(secureTextEntry="no" enablesReturnKeyAutomatically="yes")",
         {"textField.enablesReturnKeyAutomatically = true", "textField.isSecureTextEntry = false"}, {}},
        {R"(textAlignment="left")", {}, 
         {"Unknown attribute(s): \"textAlignment\" for element \"textInputTraits\" type of \"TextInputTraitsElement\"."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        const auto traits = traitsOf(c.attributes);
        EXPECT_EQ(traits.statements, c.statements);
        EXPECT_EQ(traits.errors, c.errors);
    }
}

TEST(TextInputTraits, ChildTagsAreUnknown)
{
    // Even a plain keyed string is refused as a child. The error belongs to the traits element
    // itself, which stays encodable all the same.
    const auto made = test::madeFromXML<TextInputTraitsElement>(
        R"(<textInputTraits key="textInputTraits"><string key="x">y</string></textInputTraits>)");
    ASSERT_EQ(made.element->processingErrors().size(), 1u);
    EXPECT_NE(made.element->processingErrors()[0].kind().as<OndrixError::Kind::UnknownElements>(), nullptr);
    EXPECT_TRUE(made.element->traits().contains(ElementTraits::isEncodableElement));
}

TEST(TextInputTraits, TheOwnersVariableBecomesAPlainNameEvenWhenItIsAnExpression)
{
    // The owner is not part of the tag, so the test sets it after parsing, as a plain value first.
    const auto made = test::madeFromXML<TextInputTraitsElement>(R"(<textInputTraits key="textInputTraits"/>)");
    made.element->setOwnerVariable(Variable::value("notes"));
    EXPECT_EQ(made.element->variable(), Variable::value("notes"));
    // The second call replaces the first owner. The expression is flattened to its text, so the
    // result equals a plain value named "box.contentView".
    made.element->setOwnerVariable(Variable::expression(SourceCode::variableName("box") + SourceCode::dot() +
                                                        SourceCode::propertyName("contentView")));
    EXPECT_EQ(made.element->variable(), Variable::value("box.contentView"));
}

}  // namespace
}  // namespace ondrix
