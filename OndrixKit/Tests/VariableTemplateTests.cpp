/*
 * Renders the Swift declaration of a button's variable and compares the lines with expected text.
 * Fixture builds the button, unit() wraps it in a VariableTpl with an access level, and
 * variableUnit turns that into lines. A test first gives the button its variable, and perhaps an
 * availability, and only then asks for the unit. The availability travels through the initializer
 * that the button makes, which is why Button and GuardedInitializer exist here.
 */
#include "Support/ContextTestSupport.h"
#include "Support/ModelTestSupport.h"

#include "OndrixKit/Generation/Context/VariableTemplate.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectInitializer.h"
#include "Support/TokenInvariant.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using test::textsOf;

// "UIButton()" of the object, guarded by the availability when there is one.
class GuardedInitializer : public ObjectInitializer {
public:
    GuardedInitializer(std::shared_ptr<ObjectElement> element, const EncodingContext& context, AvailabilityPtr availability)
        : ObjectInitializer(std::move(element), context), availability_(std::move(availability)) {}
    AvailabilityPtr availability() const override { return availability_; }

private:
    AvailabilityPtr availability_;
};

class Button : public ObjectElement {
public:
    using ObjectElement::ObjectElement;
    std::string systemClassName() const override { return "UIButton"; }
    // Copies the availability held at this moment, so a later change to the button's field does
    // not reach an initializer made earlier. shared_from_this() needs the button to be owned by a
    // shared_ptr, which makeElement provides.
    std::shared_ptr<InitializerType> makeInitializer(const EncodingContext& context) override {
        return std::make_shared<GuardedInitializer>(std::static_pointer_cast<ObjectElement>(shared_from_this()), context,
                                                    availability);
    }
    // Null until a test sets it; null gives the single lazy line, a value gives the optional store
    // with a computed property.
    AvailabilityPtr availability;
};

struct Fixture {
    // Must stay above button: members are initialized in declaration order, and the button's
    // initializer reads scope.context.
    test::ScopedContext scope;
    test::ThreeSpaces settings;
    std::shared_ptr<Button> button = makeElement<Button>(tag(), scope.context);

    static std::shared_ptr<qo::TagNode> tag() { return test::tag("button", {{"id", "b1"}}, {}, {3, 4}); }
    CodeUnitPtr unit(AccessLevel level) {
        return variableUnit(VariableTemplate(std::make_shared<VariableTpl>(button, level)), settings);
    }
};

TEST(VariableUnit, OneLazyLineWithTheAccessPrefix) {
    const struct {
        AccessLevel level;
        const char* line;
    } cases[] = {
        {AccessLevel::internal, "lazy var okButton = UIButton()"},
        {AccessLevel::private_, "private lazy var okButton = UIButton()"},
        {AccessLevel::privateSet, "private(set) lazy var okButton = UIButton()"},
    };
    for (const auto& c : cases) {
        // A fresh fixture for each case, so no variable or unit carries over between access
        // levels.
        Fixture f;
        f.button->setVariable(Variable::value("okButton"));
        const auto unit = f.unit(c.level);
        ASSERT_EQ(unit->identities().size(), 1u);
        const auto& line = unit->identities().front();
        EXPECT_EQ(line->code().string(), c.line);
        EXPECT_EQ(line->nodeID(), f.button->nodeID());
        EXPECT_FALSE(line->hasErrors());
        EXPECT_TRUE(testing::tokensAreWellFormed(line->code()));
    }
}

TEST(VariableUnit, AnExpressionVariableIsDeclaredUnderItsText) {
    Fixture f;
    // An expression has no plain name of its own, so its text "shared" becomes the declared name.
    f.button->setVariable(Variable::expression(SourceCode::variableName("shared")));
    EXPECT_EQ(textsOf(f.unit(AccessLevel::private_)->identities()),
              (std::vector<std::string>{"private lazy var shared = UIButton()"}));
}

TEST(VariableUnit, AvailabilityDeclaresAnOptionalStoreBehindAComputedProperty) {
    Fixture f;
    f.button->setVariable(Variable::value("button"));
    f.button->availability = std::make_shared<Availability>(std::vector<AvailabilitySpec>{AvailabilitySpec::iOS_15_0});
    const auto unit = f.unit(AccessLevel::privateSet);
    // Swift does not allow a stored property to carry a potential-unavailability attribute, so the
    // store is typed Any? and stays outside @available, and the typed property casts it back. The
    // privateSet level comes out as plain "private" on both declarations.
    EXPECT_EQ(textsOf(unit->identities()), (std::vector<std::string>{
                                               "private var _button: Any?",
                                               "@available(iOS 15.0, *)",
                                               "private var button: UIButton {",
                                               "   if _button == nil {",
                                               "      _button = UIButton()",
                                               "   }",
                                               "   return _button as! UIButton",
                                               "}",
                                           }));
    for (const auto& line : unit->identities()) {
        EXPECT_EQ(line->nodeID(), f.button->nodeID());
        EXPECT_EQ(line->attributeID(), std::nullopt);
        EXPECT_TRUE(testing::tokensAreWellFormed(line->code()));
    }
    // Index 6 is the return line: store, attribute, header, if, assignment and closing brace take
    // 0 to 5.
    EXPECT_EQ(test::tokensOf(unit->identities()[6]->code()).front(), "return:keyword");

    // Index 2 is the property header; with internal access it has no prefix at all.
    EXPECT_EQ(textsOf(f.unit(AccessLevel::internal)->identities())[2], "var button: UIButton {");
}

}  // namespace
}  // namespace ondrix
