/*
 * A UnitGeneratorContext is driven by hand here, without parsing a document: elements are
 * registered to get variable names, and modules, statements, methods, layout groups, aliases and
 * constructors are added and read back. Naming depends on an element's type ID and its default
 * variable name, the stem, and on what was registered before, so registering one element may
 * rename another. The randomised test checks this against namesFromScratch, which recomputes all
 * names without any kept state. Fixture gives each test or round a context of its own, so
 * numbering starts anew. The last test comes from the other side and lets an element tree fill the
 * context through prepare().
 */
#include "Support/ContextTestSupport.h"
#include "Support/ModelTestSupport.h"

#include "OndrixKit/Generation/Context/UnitGeneratorContext.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Encoding/Constructors/ConvenienceConstructor.h"
#include "OndrixKit/Parsing/Encoding/Constructors/ObjectConstructor.h"
#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"

#include "Foundation/Date.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

namespace ondrix {
namespace {

using test::statement;
using test::tag;
using test::textsOf;

// The date is a constant and not read from the clock, so each call gives equal settings.
EncodingSettings settings() { return EncodingSettings("A", "C", "Project", Date(0), "en_GB", "Europe/London"); }

// An object of a type with the given aliases.
class AliasedObject : public ObjectElement {
public:
    using ObjectElement::ObjectElement;
    // The list is returned as the test filled it, repeats included, which leaves dropping them to
    // the context.
    std::vector<TypeAlias> aliases() const override { return aliasList; }
    std::vector<TypeAlias> aliasList;
};

// Members are built in the order in which they are declared: object() needs scope, and context
// needs root. Moving context above root would hand it a pointer that isn't built yet.
struct Fixture {
    test::ScopedContext scope;
    std::shared_ptr<ObjectElement> root = object("root", "View", "view");
    UnitGeneratorContext context{root, settings()};

    // An object of the type with the default variable name; no id when `id` is empty.
    std::shared_ptr<AliasedObject> object(const std::string& id, const std::string& type, const std::string& name) {
        qo::NodeAttributes attributes;
        if (!id.empty()) attributes = {{"id", id}};
        auto element = makeElement<AliasedObject>(tag("object", attributes), scope.context);
        // Naming goes by these two values: elements that agree in both are numbered, and a stem
        // that occurs once in its type stays bare unless the name is taken.
        element->setTypeID(type);
        element->setDefaultVariableName(name);
        return element;
    }
};

// The names are read at the time of the call, in the order of the list given. A later registration
// can change them, so a result describes that moment only.
std::vector<std::string> variableTexts(const std::vector<std::shared_ptr<AliasedObject>>& elements) {
    std::vector<std::string> texts;
    for (const auto& element : elements) texts.push_back(element->variable().text());
    return texts;
}

TEST(UnitGeneratorContext, RegistrationNumbersSharedNamesPerType) {
    Fixture f;
    auto first = f.object("b1", "Button", "button");
    auto second = f.object("b2", "Button", "button");
    auto ok = f.object("b3", "Button", "okButton");
    auto label = f.object("l1", "Label", "button");

    f.context.registerElement(first);
    EXPECT_EQ(first->variable(), Variable::value("button"));
    f.context.registerElement(second);
    f.context.registerElement(ok);
    // The label can have the bare name because the first button became button1 and gave it up. A
    // name still held by another type would be numbered, as in the next test.
    f.context.registerElement(label);
    EXPECT_EQ(variableTexts({first, second, ok, label}),
              (std::vector<std::string>{"button1", "button2", "okButton", "button"}))
        << "a second button renames the first; an outlet name and another type stay bare";
    EXPECT_EQ(f.context.typeIDs().at("Button").size(), 3u);

    // Registering an element a second time must neither add it to its type's list nor count its
    // stem twice, which would shift the numbers.
    f.context.registerElement(second);
    EXPECT_EQ(f.context.typeIDs().at("Button").size(), 3u) << "registered once";
    EXPECT_EQ(variableTexts({first, second, ok}), (std::vector<std::string>{"button1", "button2", "okButton"}));
}

TEST(UnitGeneratorContext, ANameTakenByAnotherTypeIsNumberedOnTheLaterElement) {
    // Before: two "nextKeyView" variables, one a pop-up button and one a button, in one class.
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> objects;  // type, default name
        // In the last case the stem textField occurs twice, so those fields compute to textField1
        // and textField2. The latter is held by the first element, so the search goes on to
        // textField3. The label's stem is textField2, also taken, and appending 2 gives
        // textField22.
        std::vector<std::string> variables;
    } cases[] = {
        {"two outlets of one name", {{"PopUpButton", "nextKeyView"}, {"Button", "nextKeyView"}},
         {"nextKeyView", "nextKeyView2"}},
        {"three, the number skips what is taken",
         {{"PopUpButton", "nextKeyView"}, {"Button", "nextKeyView2"}, {"Slider", "nextKeyView"}},
         {"nextKeyView", "nextKeyView2", "nextKeyView3"}},
        {"an outlet named as a numbered default",
         {{"TextField", "textField2"}, {"TextField", "textField"}, {"TextField", "textField"}, {"Label", "textField2"}},
         {"textField2", "textField1", "textField3", "textField22"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        std::vector<std::shared_ptr<AliasedObject>> elements;
        for (const auto& [type, name] : c.objects) {
            // The size is read before the element is added, so the ids run o0, o1, o2 and differ
            // from one another.
            elements.push_back(f.object("o" + std::to_string(elements.size()), type, name));
            f.context.registerElement(elements.back());
        }
        EXPECT_EQ(variableTexts(elements), c.variables);
        for (const auto& element : elements) f.context.registerElement(element);
        EXPECT_EQ(variableTexts(elements), c.variables) << "registering again keeps the names";
    }
}

TEST(UnitGeneratorContext, RegistrationRestoresComputedNamesAndFollowsRenames) {
    Fixture f;
    auto a = f.object("s1", "Switch", "switch");
    auto b = f.object("s2", "Switch", "other");
    f.context.registerElement(a);
    f.context.registerElement(b);
    // This stands for other code that replaces a variable after registration. b isn't registered
    // again below, yet registering a has to give it back its computed name.
    b->setVariable(Variable::expression(SourceCode::variableName("self")));

    // A switch must not be called after the keyword: it takes another name and registers again.
    a->setDefaultVariableName("switchControl");
    f.context.registerElement(a);
    EXPECT_EQ(variableTexts({a, b}), (std::vector<std::string>{"switchControl", "other"}));
    // The text alone doesn't tell a plain value from an expression, so the kind of variable is
    // checked too.
    EXPECT_TRUE(b->variable().isValue());

    // Registering a new name leaves the others' computed names as they are, and still puts back a
    // variable set in between, also when a stem was set again to what it was.
    b->setVariable(Variable::value("elsewhere"));
    b->setDefaultVariableName("other");
    auto c = f.object("s3", "Label", "label");
    // The new element is a label, so a registration in one type has to restore a variable in
    // another.
    f.context.registerElement(c);
    EXPECT_EQ(variableTexts({a, b, c}), (std::vector<std::string>{"switchControl", "other", "label"}));
}

TEST(UnitGeneratorContext, AStemSetBetweenRegistrationsIsFollowedAtTheNext) {
    // However many stems are set elsewhere in between: the context keeps only so many of the latest.
    for (const int elsewhere : {0, 10, 300000}) {
        SCOPED_TRACE(std::to_string(elsewhere) + " stems set elsewhere");
        Fixture f;
        auto a = f.object("b1", "Button", "button");
        auto b = f.object("b2", "Button", "label");
        f.context.registerElement(a);
        f.context.registerElement(b);
        // The stem changes here without a registration, so a keeps its old name until c is
        // registered. Then two buttons share "label" and become label1 and label2 in the order of
        // registration, although b had the bare name before.
        a->setDefaultVariableName("label");
        auto unregistered = f.object("u", "Button", "button");
        // These changes come after the one to a, so a's is the oldest when c is registered. The
        // element is never registered, and its stems must not affect the names.
        for (int i = 0; i < elsewhere; ++i) unregistered->setDefaultVariableName(i % 2 ? "a" : "b");
        auto c = f.object("b3", "Button", "okButton");
        f.context.registerElement(c);
        EXPECT_EQ(variableTexts({a, b, c}), (std::vector<std::string>{"label1", "label2", "okButton"}));
    }
}

TEST(UnitGeneratorContext, ObjectsWithoutIDAreToldApartByIdentity) {
    // Type, stem and the missing id are the same for both, so nothing but the object itself can
    // separate them.
    Fixture f;
    auto a = f.object("", "Button", "button");
    auto b = f.object("", "Button", "button");
    f.context.registerElement(a);
    f.context.registerElement(b);
    f.context.registerElement(a);
    EXPECT_EQ(f.context.typeIDs().at("Button").size(), 2u) << "the same element registered again is listed once";
    EXPECT_EQ(a->variable().text(), "button1");
    EXPECT_EQ(b->variable().text(), "button2");
}

// The names of all registered elements computed from nothing, in registration order.
std::vector<std::string> namesFromScratch(const std::vector<std::shared_ptr<AliasedObject>>& registered) {
    // Registration order is kept within each type. Each element must be listed once, since a
    // repeated one would be counted as sharing its stem with itself.
    std::map<std::string, std::vector<AliasedObject*>> byType;
    for (const auto& one : registered) byType[one->typeID()].push_back(one.get());
    std::map<const AliasedObject*, std::string> names;
    std::set<std::string> used;
    for (const auto& [type, listed] : byType) {
        std::map<std::string, int> counts, positions;
        // The counting has to finish before numbering starts, because the first of several
        // elements gets a number too.
        for (auto* one : listed) ++counts[one->defaultVariableName()];
        for (auto* one : listed) {
            const auto& stem = one->defaultVariableName();
            // Within one type, the stems x, x and label give x1, x2 and label.
            names[one] = counts[stem] > 1 ? stem + std::to_string(++positions[stem]) : stem;
            used.insert(names[one]);
        }
    }
    // The second pass settles clashes between all elements, the earliest registered one keeping
    // its name. `given` holds the names handed out so far, while `used` also holds computed names
    // of elements still to come.
    std::set<std::string> given;
    std::vector<std::string> result;
    for (const auto& one : registered) {
        auto text = names[one.get()];
        if (given.count(text)) {
            // The search starts at 2 and avoids `used`, so a replacement can't take a name that a
            // later element computes to. For the stems x, x2 and x in three types, the third finds
            // x given and x2 used, and becomes x3.
            int number = 2;
            while (used.count(one->defaultVariableName() + std::to_string(number))) ++number;
            text = one->defaultVariableName() + std::to_string(number);
            // The replacement is reserved as well, so that a later search skips it.
            used.insert(text);
        }
        given.insert(text);
        result.push_back(text);
    }
    return result;
}

TEST(UnitGeneratorContext, NamesAfterEachRegistrationEqualThoseComputedFromScratch) {
    // Stems chosen to collide: numbered defaults, literal numbered names, the same stem in two types.
    const std::vector<std::string> types = {"Button", "Label", "Switch"};
    const std::vector<std::string> stems = {"button", "button2", "button1", "label", "label3", "x", "x2"};
    // The seed is fixed and the standard defines the generator's sequence, so a failing round can
    // be run again with the same build.
    std::mt19937 random(53);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Fixture f;
        std::vector<std::shared_ptr<AliasedObject>> registered;
        for (int step = 0; step < 30; ++step) {
            // The check for an empty list comes first, because the branch below takes a remainder
            // by the list's size, which must not be zero. After that, about one step in four is a
            // rename.
            const bool renames = !registered.empty() && random() % 4 == 0;
            if (renames) {
                // A registered element takes another stem and registers again.
                auto& one = registered[random() % registered.size()];
                one->setDefaultVariableName(stems[random() % stems.size()]);
                // Registering again leaves the element in its old place, so `registered` stays in
                // the order of first registration that namesFromScratch expects.
                f.context.registerElement(one);
            } else {
                // Something else names a registered element in between, or gives it another stem, maybe before
                // more stems set elsewhere than the context keeps track of; the next registration follows.
                if (!registered.empty() && random() % 5 == 0)
                    registered[random() % registered.size()]->setVariable(Variable::value("stray"));
                // No registration follows for this element itself; the one at the end of the step
                // has to pick up its new stem.
                if (!registered.empty() && random() % 5 == 0)
                    registered[random() % registered.size()]->setDefaultVariableName(stems[random() % stems.size()]);
                if (random() % 8 == 0) {
                    auto unregistered = f.object("", "Button", "button");
                    // The hundred changes are made on an element that isn't registered, so they
                    // push the change above further back without changing any expected name.
                    for (int i = 0; i < 100; ++i) unregistered->setDefaultVariableName(stems[random() % stems.size()]);
                }
                registered.push_back(f.object("o" + std::to_string(step), types[random() % types.size()],
                                              stems[random() % stems.size()]));
                f.context.registerElement(registered.back());
            }
            // Names are compared after each step and not just at the end, so a failure points to
            // the step that caused it. The assertion ends the whole test, since later steps would
            // build on wrong names.
            ASSERT_EQ(variableTexts(registered), namesFromScratch(registered)) << "after step " << step;
        }
    }
}

TEST(UnitGeneratorContext, CollectsModulesOnceAndListsInOrder) {
    Fixture f;
    f.context.addModule("UIKit");
    f.context.addModule("UIKit");
    f.context.addModule("MapKit");
    EXPECT_EQ(f.context.modules().size(), 2u);

    // Constraints are kept as a list and not as a set: two equal entries, even null ones, count as
    // two, whereas the repeated module above counted once.
    f.context.registerConstraintsOf(nullptr);
    f.context.registerConstraintsOf(nullptr);
    EXPECT_EQ(f.context.constraints().size(), 2u);

    f.context.addStatements({});
    EXPECT_TRUE(f.context.setupUI().statements().empty());
    f.context.addStatements({statement("a")});
    // Top statements are held apart from the ordinary ones, so the count of the latter stays at 1.
    f.context.addTopStatements({statement("top")});
    EXPECT_EQ(f.context.setupUI().statements().size(), 1u);
    EXPECT_EQ(textsOf(f.context.setupUI().statementsTop()), (std::vector<std::string>{"top"}));
    // The addresses are compared, so reading the settings through the base class must reach the
    // same object and not an equal copy.
    EXPECT_EQ(&f.context.settings(), &static_cast<const GeneratorContext&>(f.context).settings());
}

TEST(UnitGeneratorContext, MethodsComeInFileOrderAndEmptyOnesAreDropped) {
    Fixture f;
    auto loadView = std::make_shared<MethodTpl>("loadView", std::nullopt, AccessLevel::internal);
    loadView->setOverride(true);
    loadView->addStatements({statement("view = UIView()")});
    f.context.addMethods({loadView});
    // Three separate calls are made, and the expected text has C, B, A: each call puts its
    // statements in front of the earlier ones, with a blank line between the groups.
    for (const char* text : {"A", "B", "C"}) f.context.addStatements({statement(text)});
    // The group's single statement is marked as erroneous, so the layout method counts as empty
    // and isn't written.
    f.context.addLayoutGroups({StatementsGroup({statement("layout", true)})}, {});

    std::vector<std::string> heads;
    std::vector<std::string> all;
    for (const auto& method : f.context.methodTemplates()) {
        const auto lines = textsOf(methodLines(method, f.context.settings()));
        // A method with nothing to write gives no lines, so it's left out before its head would be
        // read with front().
        if (lines.empty()) continue;
        heads.push_back(lines.front());
        all.insert(all.end(), lines.begin(), lines.end());
    }
    EXPECT_EQ(heads, (std::vector<std::string>{"override func loadView() {", "private func setupUI() {"}))
        << "no trait-collection method without variations, no setupLayout with only erroneous groups";
    // Eight is the length of the expected block: the head, three statements, each after a blank
    // line, and the closing brace. It's taken from the end because setupUI comes last here.
    EXPECT_EQ(std::vector<std::string>(all.end() - 8, all.end()),
              (std::vector<std::string>{"private func setupUI() {", "", "   C", "", "   B", "", "   A", "}"}));
    EXPECT_TRUE(f.context.setupLayout().isEmpty());
}

TEST(UnitGeneratorContext, TraitCollectionMethodReadsAsAnOverrideWithItsSuperCall) {
    Fixture f;
    // The second argument is the group's condition, built from tokens that read traitCollection.c.
    // It becomes the if statement around the group's statements.
    f.context.addVariationGroups({StatementsGroup({statement("x")}, {SourceCode::variableName("traitCollection") + SourceCode::dot() + SourceCode::propertyName("c")})});
    const auto lines = textsOf(methodLines(f.context.methodTemplates().front(), f.context.settings()));
    // The super call stands outside the condition and before it, so it runs whether or not the
    // variation applies.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "override func traitCollectionDidChange(_ previousTraitCollection: UITraitCollection?) {",
                         "   super.traitCollectionDidChange(previousTraitCollection)",
                         "",
                         "   if traitCollection.c {",
                         "      x",
                         "   }",
                         "}",
                     }));
}

TEST(UnitGeneratorContext, TypeAliasesOfTheClassThenOfEachVariableWithoutRepeats) {
    Fixture f;
    auto root = f.object("r", "View", "view");
    root->aliasList = {{"MyView", "UIView"}};
    // The fixture's own context belongs to a root without aliases, so this test builds a second
    // one around its own root.
    UnitGeneratorContext context(root, settings());
    auto a = f.object("a", "Button", "button");
    a->aliasList = {{"MyButton", "UIButton"}, {"MyView", "UIView"}};
    auto b = f.object("b", "Button", "button");
    // Two aliases are the same only if both name and type agree. MyButton for UIControl is
    // therefore kept beside MyButton for UIButton, while the second UIButton pair and the MyView
    // pair from a are dropped. The order is that of first appearance, the class itself first.
    b->aliasList = {{"MyButton", "UIControl"}, {"MyButton", "UIButton"}};
    context.addVariables({std::make_shared<VariableTpl>(a, AccessLevel::private_),
                          std::make_shared<VariableTpl>(b, AccessLevel::private_)});
    const auto aliases = context.typeAliases();
    EXPECT_EQ(aliases, (std::vector<TypeAlias>{{"MyView", "UIView"}, {"MyButton", "UIButton"}, {"MyButton", "UIControl"}}));
    EXPECT_EQ(context.variableTemplates().size(), 2u);
}

// The set-up calls each constructor received, in order.
std::vector<std::string> setupCalls(const ConstructorType& constructor) {
    std::vector<std::string> calls;
    for (const auto& line : constructor.encode()) {
        const auto& text = line->code().string();
        const auto start = text.find_first_not_of(' ');
        // Blank lines have to be ruled out first, because compare() throws when its start lies
        // beyond the end of the text. The indent is cut off, so calls are compared without it.
        if (start != std::string::npos && text.compare(start, 5, "setup") == 0) calls.push_back(text.substr(start));
    }
    return calls;
}

TEST(UnitGeneratorContext, SetUpCallsFollowTheMethodsThatAreWritten) {
    // The calls depend on what will be written: statements marked as erroneous count as none, so a
    // constructor doesn't call a method that is missing from the class.
    const struct {
        const char* name;
        std::vector<CodeUnitPtr> ui;
        std::vector<StatementsGroup> layout;
        std::vector<std::string> calls;
    } cases[] = {
        {"both", {statement("a")}, {StatementsGroup({statement("c")})}, {"setupUI()", "setupLayout()"}},
        {"no statements", {}, {}, {}},
        {"only erroneous statements", {statement("a", true)}, {StatementsGroup({statement("c", true)})}, {}},
        {"layout only", {}, {StatementsGroup({statement("c")})}, {"setupLayout()"}},
    };
    for (const auto& c : cases) {
        Fixture f;
        auto plain = std::make_shared<ObjectConstructor>(f.root, f.context.settings());
        auto convenience = std::make_shared<ConvenienceViewControllerConstructor>(f.context.settings(), AccessLevel::internal);
        f.context.addConstructors({plain, convenience});
        f.context.addStatements(c.ui);

        // Constructors and statements are already in the context here, and the layout groups
        // follow. The expected calls hold for this order, with setupUI() before setupLayout().
        f.context.addSetupUICall();
        f.context.addLayoutGroups(c.layout, {});
        EXPECT_EQ(setupCalls(*plain), c.calls) << c.name;
        // A Swift convenience initialiser goes through another initialiser of its class, so calls
        // in both would run the set-up twice.
        EXPECT_TRUE(setupCalls(*convenience).empty()) << c.name;
        for (const auto& line : plain->statementsAfterSuper()) {
            EXPECT_EQ(line->nodeID(), f.root->nodeID());
            EXPECT_EQ(line->attributeID(), std::nullopt);
            // Taking two characters off the end removes the "()", so "setupUI()" is expected as
            // the token "setupUI:methodName". In cases without calls the loop has nothing to
            // check.
            EXPECT_EQ(test::tokensOf(line->code()).front(), line->code().string().substr(0, line->code().string().size() - 2) + ":methodName");
        }
    }
}

TEST(ElementPrepare, ClearsEncodingErrorsHandsOverModulesAndRegistersParentsFirst) {
    Fixture f;
    auto parent = f.object("p", "View", "view");
    auto child = f.object("c", "Button", "button");
    auto unnamed = f.object("u", "Button", "button");
    auto traits = unnamed->traits();
    traits.remove(ElementTraits::performContextRegistration);
    // `traits` is a copy, so the change takes effect only when it's set back on the element.
    unnamed->setTraits(traits);
    auto fileUnit = f.object("f", "Cell", "cell");
    fileUnit->setTraits(fileUnit->traits() | ElementTraits::definesFileUnit);
    parent->elements() = {child, unnamed, fileUnit};
    parent->modules() = {Module::MapKit};
    child->modules() = {Module::MapKit, Module::WebKit};
    // Errors are planted at three levels: on the parent, on the child and on the child's property.
    // A single prepare() on the parent has to clear them all, or errors of an earlier run would be
    // counted again.
    parent->addEncodingError(OndrixError::Kind::MissedKey{"t", "v"}, "f", 1);
    child->addEncodingError(OndrixError::Kind::MissedKey{"t", "v"}, "f", 2);
    auto property = std::make_shared<AttributeProperty>(*child, "v", "title");
    property->addEncodingError(OndrixError::Kind::MissedKey{"t", "v"}, "f", 3);
    child->properties().push_back(property);

    parent->prepare(f.context);
    EXPECT_TRUE(parent->encodingErrors().empty());
    EXPECT_TRUE(child->encodingErrors().empty());
    EXPECT_TRUE(property->encodingErrors().empty());
    EXPECT_EQ(f.context.modules(), (std::unordered_set<Module>{Module::MapKit, Module::WebKit}));
    // The two types are View and Button; Cell is missing because that child defines a file of its
    // own.
    EXPECT_EQ(f.context.typeIDs().size(), 2u) << "the file-unit child is not prepared";
    EXPECT_EQ(f.context.typeIDs().at("Button").size(), 1u) << "an element without registration is not named";
    // `unnamed` has the same type and stem but isn't registered, so it isn't counted and the child
    // keeps the bare name instead of button1.
    EXPECT_EQ(child->variable().text(), "button");
}

}  // namespace
}  // namespace ondrix
