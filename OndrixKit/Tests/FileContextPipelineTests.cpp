// The per-file context driven by the real preparation and object encoders.

#include "Support/ContextTestSupport.h"
#include "Support/ModelTestSupport.h"

#include "OndrixKit/Generation/Context/UnitGeneratorContext.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Encoding/Encoders/ElementEncoderType.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"

#include "Foundation/Date.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using test::textsOf;

// An object of one type word, created with "UI<word>()".
class Widget : public ObjectElement {
public:
    // The word comes after node and context because makeElement is called with it as an extra
    // argument.
    Widget(NodeRef node, ContextRef context, std::string word)
        : ObjectElement(std::move(node), std::move(context)), word_(std::move(word)) {}
    // The word feeds both names: "Button" gives the type id "Button" and the class "UIButton".
    std::string defaultTypeID() const override { return word_; }
    std::string systemClassName() const override { return "UI" + word_; }

private:
    std::string word_;
};

TEST(FileContextPipeline, ParentGroupsStandAboveChildrenSharedNamesAreNumberedOutletNamesKept) {
    test::ScopedContext scope;
    // The attributes are taken by value, so the id can be added without touching the caller's set.
    const auto widget = [&](const std::string& id, const std::string& word, qo::NodeAttributes more = {}) {
        more.set("id", id);
        auto element = makeElement<Widget>(test::tag("widget", more), scope.context, word);
        // Gives each widget one property to set, so each should leave a line in setupUI.
        element->properties().push_back(std::make_shared<BoolProperty>(*element, "YES", "hidden", "isHidden"));
        return element;
    };
    auto root = widget("root", "View");
    auto first = widget("b1", "Button");
    auto second = widget("b2", "Button");
    auto labelled = widget("b3", "Button", {{"userLabel", "ok"}});
    auto outlet = widget("b4", "Button");
    root->elements() = {first, second, labelled, outlet};
    // An outlet elsewhere in the document names its destination.
    makeElement<ObjectElement>(
        test::tag("owner", {{"id", "owner"}},
                  {test::tag("connections", {},
                             {test::tag("outlet", {{"property", "cancelButton"}, {"destination", "b4"}, {"id", "o"}})})}),
        scope.context);

    UnitGeneratorContext context(root, EncodingSettings("A", "C", "P", Date(0), "en_GB", "Europe/London"));
    // Set before prepare, and combined with the existing traits so that these are kept.
    root->setTraits(root->traits() | ElementTraits::isRoot);
    // Preparation has to come before encoding; the templates read below are filled in the context
    // by these steps.
    root->prepare(context);
    root->makeElementEncoder(context)->encode();

    std::vector<std::string> declared;
    for (const auto& variable : context.variableTemplates()) {
        const auto unit = variableUnit(variable, context.settings());
        declared.push_back(unit->identities().front()->code().string());
    }
    // "b1" and "b2" share the name "button" and get numbers. "b3" takes its label "ok" as a
    // suffix, and "b4" takes the outlet's property name unchanged; neither uses up a number.
    EXPECT_EQ(declared, (std::vector<std::string>{"private lazy var button1 = UIButton()",
                                                  "private lazy var button2 = UIButton()",
                                                  "private lazy var buttonOk = UIButton()",
                                                  "private lazy var cancelButton = UIButton()"}));

    // The second method is the one expected to be setupUI; at() throws if there are fewer than
    // two.
    const auto setupUI = context.methodTemplates().at(1);
    // The root's own line comes first and has no receiver. The children follow in reverse of their
    // declared order, from cancelButton back to button1.
    EXPECT_EQ(textsOf(methodLines(setupUI, context.settings())),
              (std::vector<std::string>{"private func setupUI() {", "", "   isHidden = true", "",
                                        "   cancelButton.isHidden = true", "", "   buttonOk.isHidden = true", "", "   button2.isHidden = true", "",
                                        "   button1.isHidden = true", "}"}));
}

}  // namespace
}  // namespace ondrix
