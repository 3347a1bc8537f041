/*
 * Exercises how an interface object gets its type name, variable name, errors and code from its
 * node, from the outlets that point at it and from the generator context. Tests build small trees
 * with tag(), turn them into elements inside a ScopedContext and read the results back. The
 * context is the shared state: outlets are indexed there by destination, and an object with the
 * matching id can take its name from them. Where code is generated, prepare runs on the root
 * before variables are read or an encoder is made.
 */
#include "Support/ModelTestSupport.h"

#include "OndrixKit/Generation/Context/UnitGeneratorContext.h"

#include "OndrixKit/Parsing/Elements/Base/Module.h"
#include "OndrixKit/Parsing/Elements/Connections/ConnectionsElement.h"
#include "OndrixKit/Parsing/Elements/Connections/OutletProperty.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Encoding/Encoders/ElementEncoderType.h"
#include "OndrixKit/Parsing/Properties/Complex/Elements/RectElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/IntProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

#include "Foundation/Date.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ondrix {
namespace {

using test::tag;

// An object kind with its own type word, as the families declare them.
class WordObject : public ObjectElement {
public:
    WordObject(NodeRef node, ContextRef context, std::string word)
        : ObjectElement(std::move(node), std::move(context)), word_(std::move(word)) {}

    // Virtual, so a call from the base constructor would not reach this version; the word counts
    // only once the WordObject part exists. With the word "Button" the two overrides give "Button"
    // and "UIButton".
    std::string defaultTypeID() const override { return word_; }
    std::string systemClassName() const override { return "UI" + word_; }

    // What the passes saw, to show that the names are formed after them.
    std::string typeIDDuringPasses = "unset";

    // Records the type ID at the moment an attribute is handled, overwriting what an earlier
    // attribute left. The member stays "unset" if no attribute arrives, which keeps "not called"
    // apart from "called while the ID was still empty".
    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override
    {
        typeIDDuringPasses = typeID();
        if (attribute.attributeName() == "tag")
            return std::make_shared<IntProperty>(*this, value, attribute);
        return ObjectElement::propertyForAttribute(attribute, value);
    }
    std::shared_ptr<Element> elementForKeyedNode(const NodeRef& node, const std::string& key) override
    {
        if (node->tag().name() == "rect")
            return makeElement<RectElement>(key, node, context());
        return ObjectElement::elementForKeyedNode(node, key);
    }
    // Makes a nested button another WordObject, so children in a parsed tree get the same
    // overrides as their parent.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override
    {
        if (node->tag().name() == "button")
            return makeElement<WordObject>(node, context(), "Button");
        return ObjectElement::elementForNode(node);
    }

private:
    std::string word_;
};

// An object owning outlets to the given destinations, each as (property, destination).
std::shared_ptr<ObjectElement> outletOwner(const test::ScopedContext& scope,
                                           const std::vector<std::pair<std::string, std::string>>& outlets)
{
    // The outlets share the id "o", so property and destination are what tell them apart. An empty
    // list still gives an owner with an empty connections element. Callers drop the returned
    // pointer and still expect names from the outlets, so they rely on the context to keep them
    // reachable.
    std::vector<std::shared_ptr<qo::Node>> children;
    for (const auto& [property, destination] : outlets)
        children.push_back(tag("outlet", {{"property", property}, {"destination", destination}, {"id", "o"}}));
    return makeElement<ObjectElement>(tag("owner", {{"id", "owner"}}, {tag("connections", {}, children)}),
                                      scope.context);
}

TEST(Module, EqualAndHashedByName)
{
    // The constant and the module built from the same string count as one entry, so three
    // initialisers leave two. That needs hash and equality to agree on the name.
    std::unordered_set<Module> modules{Module::MetalKit, Module{"MetalKit"}, Module::UIKit};
    EXPECT_EQ(modules.size(), 2u);
    EXPECT_EQ(Module::TVUIKit.name, "TVUIKit");
    EXPECT_EQ(Module::PDFKit.name, "PDFKit");
}

TEST(ObjectElement, PlainObjectFallsBackToItsTypeWord)
{
    test::ScopedContext scope;
    auto object = makeElement<ObjectElement>(tag("customObject"), scope.context);
    EXPECT_EQ(object->superClass(), "NSObject");
    EXPECT_EQ(object->typeID(), "Object");
    EXPECT_EQ(object->typeName(), "Object");
    EXPECT_EQ(object->defaultVariableID(), "object");
    EXPECT_EQ(object->customizedVariableID(), "customObject");
    EXPECT_EQ(object->objectID(), "");
    EXPECT_EQ(object->accessLevel(), AccessLevel::private_);
    // 0x1d is 1 + 4 + 8 + 16, so bits 0, 2, 3 and 4 are set, and a change to the default traits
    // changes this number.
    EXPECT_EQ(object->traits().rawValue(), 0x1d);
    EXPECT_EQ(object->resolvedVariableName(), std::nullopt);
    EXPECT_EQ(object->outletName(), ObjectElement::OutletName{});
}

TEST(ObjectElement, NamesFollowClassLabelAndOutlets)
{
    struct Case {
        std::string word;
        qo::NodeAttributes attributes;
        std::vector<std::string> outlets;  // property names of outlets that point at the object
        std::string typeName;
        // Empty when neither class, label nor outlet offers a name.
        std::optional<std::string> variableName;
        // The flag is true for a name composed with the type word and false for a property name
        // used as it stands.
        ObjectElement::OutletName outletName;
    };
    // The type name is the cleaned custom class if there is one, else the label followed by the
    // word: "Main Menu" and "Menu" give "MainMenuMenu". The variable name puts the word first,
    // giving "menuMainMenu". A class beats a label, as "Panel" beats "Main Menu". "delegate" on a
    // Button composes to "buttonDelegate" and loses to the class, while "titleLabel" on a Label is
    // taken as is and wins over "MyLabel".
    const std::vector<Case> cases = {
        {"Object", {}, {}, "Object", std::nullopt, {}},
        {"Button", {{"customClass", "MyButton"}}, {}, "MyButton", "buttonMyButton", {}},
        {"Menu", {{"userLabel", "Main Menu"}}, {}, "MainMenuMenu", "menuMainMenu", {}},
        {"View", {{"userLabel", "settings panel"}}, {}, "settingsPanelView", "viewSettingsPanel", {}},
        // A custom class with nothing usable in it counts as absent, so no class or file goes without a name.
        {"View", {{"customClass", ""}}, {}, "View", std::nullopt, {}},
        {"View", {{"customClass", "\"../\""}}, {}, "View", std::nullopt, {}},
        {"View", {{"customClass", "Inner View\\(x)"}}, {}, "InnerViewx", "viewInnerViewx", {}},
        {"Object", {}, {"delegate"}, "Object", "objectDelegate", {"objectDelegate", true}},
        {"TextField", {}, {"initialFirstResponder"}, "TextField", "textFieldInitialFirstResponder",
         {"textFieldInitialFirstResponder", true}},
        {"Button", {{"customClass", "MyButton"}}, {"delegate"}, "MyButton", "buttonMyButton",
         {"buttonDelegate", true}},
        {"Label", {{"customClass", "MyLabel"}}, {"titleLabel", "other"}, "MyLabel", "titleLabel", {"titleLabel", false}},
        {"View", {{"userLabel", "Main Menu"}, {"customClass", "Panel"}}, {}, "Panel", "viewPanel", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typeName + " / " + c.word);
        test::ScopedContext scope;
        std::vector<std::pair<std::string, std::string>> outlets;
        for (const auto& property : c.outlets)
            outlets.emplace_back(property, "target");
        // The outlets go into the context before the object is made, so they are there whenever
        // its names are formed. They point at "target", the id the object is given below.
        outletOwner(scope, outlets);
        auto attributes = c.attributes;
        attributes.set("id", "target");
        auto object = makeElement<WordObject>(tag("object", attributes), scope.context, c.word);
        // An empty string instead of "unset" shows that the override ran, so attributes are read
        // after construction, and that the type ID was still empty then. Code in the passes can't
        // depend on it.
        EXPECT_EQ(object->typeIDDuringPasses, "");
        EXPECT_EQ(object->typeName(), c.typeName);
        EXPECT_EQ(object->superClass(), "UI" + c.word);
        EXPECT_EQ(object->outletName(), c.outletName);
        EXPECT_EQ(object->resolvedVariableName(), c.variableName);
    }
}

TEST(ObjectElement, WritingTypeIDOrSuperClassRecomputesTypeName)
{
    test::ScopedContext scope;
    auto object = makeElement<ObjectElement>(tag("object", {{"userLabel", "Main"}}), scope.context);
    EXPECT_EQ(object->typeName(), "MainObject");
    object->setTypeID("Menu");
    EXPECT_EQ(object->typeName(), "MainMenu");
    // A type name written by hand lasts only until the type ID or superclass is written again.
    // "Other" gives way to the label "Main" plus the type ID "Menu", and "NSMenu" itself doesn't
    // show in the result. A caller that wants its own type name has to set it last.
    object->setTypeName("Other");
    object->setSuperClass("NSMenu");
    EXPECT_EQ(object->typeName(), "MainMenu");
}

TEST(ObjectElement, IdentityAttributesAreKeptWithoutCode)
{
    test::ScopedContext scope;
    auto object = makeElement<ObjectElement>(
        tag("object", {{"id", "x-1"}, {"userLabel", "L"}, {"customClass", "C"}, {"customModule", "M"},
                       {"customModuleProvider", "target"}}),
        scope.context);
    EXPECT_TRUE(object->processingErrors().empty());
    ASSERT_EQ(object->properties().size(), 5u);
    // Properties whose traits are just this one bit stay on the object but are left out of
    // encodableProperties.
    for (const auto& property : object->properties())
        EXPECT_EQ(property->traits().rawValue(), 0x20) << *property->attributeID();
    EXPECT_TRUE(object->encodableProperties().empty());
    EXPECT_EQ(object->objectID(), "x-1");
    EXPECT_EQ(object->userLabel(), "L");
    EXPECT_EQ(object->customClass(), "C");
    ASSERT_TRUE(object->customModule());
    EXPECT_EQ(object->customModule()->value(), "M");
    EXPECT_EQ(object->customModuleProvider()->value(), "target");
}

TEST(ObjectElement, ReadsConnectionsAndReportsOtherChildren)
{
    test::ScopedContext scope;
    auto object = makeElement<ObjectElement>(
        tag("object", {{"id", "a"}},
            {tag("connections", {}, {tag("outlet", {{"property", "view"}, {"destination", "b"}, {"id", "c"}})}),
             tag("unknownChild")}),
        scope.context);
    ASSERT_TRUE(object->connections());
    EXPECT_EQ(object->connections()->parent(), object);
    auto outlets = object->connections()->propertiesFor<OutletProperty>();
    ASSERT_EQ(outlets.size(), 1u);
    EXPECT_EQ(outlets[0]->parent(), object->connections());
    EXPECT_EQ(outlets[0]->traits().rawValue(), 0x20);
    // connections is taken as a known child, so the single error is for unknownChild.
    ASSERT_EQ(object->processingErrors().size(), 1u);
    EXPECT_NE(object->processingErrors()[0].kind().as<OndrixError::Kind::UnknownElements>(), nullptr);
    // Outlets are looked up by the id they point at. "b" finds the outlet, although no element
    // with that id exists, while "a" is the object holding it and nothing points there.
    EXPECT_EQ(scope.context->destination("b"), outlets[0]);
    EXPECT_TRUE(scope.context->destinations("a").empty());
}

TEST(ObjectElement, PreparationStartsNamesFromOutletsClassesAndTypeWords)
{
    test::ScopedContext scope;
    outletOwner(scope, {{"titleLabel", "t"}});
    auto root = makeElement<WordObject>(tag("view", {{"id", "root"}}), scope.context, "View");
    auto first = makeElement<WordObject>(tag("button", {{"id", "b1"}}), scope.context, "Button");
    auto second = makeElement<WordObject>(tag("button", {{"id", "b2"}}), scope.context, "Button");
    auto outlet = makeElement<WordObject>(tag("label", {{"id", "t"}}), scope.context, "Label");
    auto custom = makeElement<WordObject>(tag("button", {{"id", "c"}, {"customClass", "MyButton"}}), scope.context,
                                          "Button");
    // The children are attached by hand, so the test keeps a pointer to each, and prepare on the
    // root reaches them through this list.
    root->elements() = {first, second, outlet, custom};
    UnitGeneratorContext context(root, EncodingSettings("A", "C", "Project", Date(0), "en_GB", "Europe/London"));

    // Preparing twice must restart the numbering. Both plain buttons want "button" and become
    // "button1" and "button2"; if names from the first run still counted, the second couldn't give
    // the same ones. Names without a rival, such as "titleLabel", get no number.
    for (int run = 0; run < 2; ++run) {
        root->prepare(context);
        EXPECT_EQ(first->defaultVariableName(), "button");
        EXPECT_EQ(first->variable().text(), "button1");
        EXPECT_EQ(second->variable().text(), "button2");
        EXPECT_EQ(outlet->variable().text(), "titleLabel");
        EXPECT_EQ(custom->variable().text(), "buttonMyButton");
    }
    // The alias pairs the custom class with the superclass, so a button without a custom class has
    // none.
    EXPECT_EQ(custom->aliases(), (std::vector<TypeAlias>{{"MyButton", "UIButton"}}));
    EXPECT_TRUE(first->aliases().empty());
}

TEST(ObjectElement, GeneratingTwiceGivesTheSameCodeAndErrors)
{
    test::ScopedContext scope;
    // Some values here can't be encoded: 3.5 is not an integer, and the rect has no y or height.
    // Both runs therefore go through the error paths too.
    auto root = makeElement<WordObject>(
        tag("view", {{"id", "root"}},
            {tag("button", {{"id", "b"}, {"tag", "3.5"}}, {tag("rect", {{"key", "frame"}, {"x", "0.0"}, {"width", "5"}})})}),
        scope.context, "View");
    root->setTraits(root->traits() | ElementTraits::isRoot);

    struct Run {
        std::vector<std::string> lines;
        std::vector<std::string> errors;
        // Counted over the whole tree, so properties added to elements while encoding show up as a
        // difference between runs.
        std::size_t properties = 0;
        bool operator==(const Run&) const = default;
    };
    auto generate = [&] {
        // The generator context is new for each run while the tree is shared, so the comparison
        // exposes state that a run leaves on the elements.
        UnitGeneratorContext context(root, EncodingSettings("A", "C", "Project", Date(0), "en_GB", "Europe/London"));
        root->prepare(context);
        root->makeElementEncoder(context)->encode();
        Run run;
        // Statements come in groups, then units, then lines. The " !" suffix marks a line with
        // errors, so a lost error flag changes the compared text.
        for (const auto& group : context.setupUI().statements())
            for (const auto& unit : group.statements())
                for (const auto& line : unit->identities())
                    run.lines.push_back(line->code().string() + (line->hasErrors() ? " !" : ""));
        for (const auto& error : root->recursiveAllEncodingErrors())
            run.errors.push_back(error.description());
        for (const auto& element : root->recursiveElements())
            run.properties += element->properties().size();
        return run;
    };
    const auto first = generate();
    // The x and width that were given are still written, with "0.0" shortened to 0, and the failed
    // tag leaves its right side empty.
    EXPECT_EQ(first.lines, (std::vector<std::string>{"button.frame = CGRect(x: 0, width: 5) !", "button.tag =  !"}));
    EXPECT_EQ(first.errors.size(), 3u);
    EXPECT_EQ(generate(), first);
}

TEST(Outlets, RecordUnknownAndMissingAttributes)
{
    test::ScopedContext scope;
    auto connections = makeElement<ConnectionsElement>(
        tag("connections", {},
            {tag("outlet", {{"property", "p"}, {"destination", "d"}, {"id", "i"}, {"appends", "YES"}}),
             tag("outletCollection", {{"property", "gestureRecognizers"}, {"destination", "g"}}),
             tag("outletCollection", {{"property", "p"}, {"destination", "d"}, {"id", "i"},
                                      {"collectionClass", "NSMutableArray"}, {"appends", "YES"}})}),
        scope.context);
    const auto& properties = connections->properties();
    // A child with an error still becomes a property, and the order follows the document, so the
    // indexes below match the children. appends is unknown on the plain outlet but is read on the
    // collection.
    ASSERT_EQ(properties.size(), 3u);
    ASSERT_EQ(properties[0]->processingErrors().size(), 1u);
    EXPECT_EQ(properties[0]->processingErrors()[0].kind().as<OndrixError::Kind::UnknownAttributes>()->names,
              std::vector<std::string>{"appends"});
    ASSERT_EQ(properties[1]->processingErrors().size(), 1u);
    EXPECT_EQ(properties[1]->processingErrors()[0].kind().as<OndrixError::Kind::MissedKey>()->value, "id");
    EXPECT_EQ(properties[1]->processingErrors()[0].line(), 34);
    auto full = std::dynamic_pointer_cast<OutletCollectionProperty>(properties[2]);
    EXPECT_TRUE(full->processingErrors().empty());
    EXPECT_EQ(full->collectionClass(), "NSMutableArray");
    EXPECT_EQ(full->appends(), "YES");
}

}  // namespace
}  // namespace ondrix
