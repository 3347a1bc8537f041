/*
 * Renders initializers of views, view controllers and a window into three Swift classes and has
 * swiftc parse them. Each constructor is given its options and statements, encoded to lines and
 * wrapped in a class text, with one source file for each class. The check is about syntax: the
 * calls name methods that none of these classes declares, so it does not rest on names being
 * resolved.
 */
#include "Support/ContextTestSupport.h"
#include "Support/ModelTestSupport.h"

#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Encoding/Constructors/CodingConstructor.h"
#include "OndrixKit/Parsing/Encoding/Constructors/ConvenienceConstructor.h"
#include "OndrixKit/Parsing/Encoding/Constructors/ObjectConstructor.h"
#include "OndrixKit/Parsing/Encoding/Constructors/ViewConstructor.h"
#include "OndrixKit/Parsing/Encoding/Constructors/ViewControllerConstructor.h"
#include "OndrixKit/Parsing/Encoding/Initializers/Initializer.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

#include "TestSupport/SwiftParse.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

class WindowObject : public ObjectElement {
public:
    using ObjectElement::ObjectElement;
    // The class name and type ID are fixed here and do not depend on the tag the element is made
    // from.
    std::string systemClassName() const override { return "NSWindow"; }
    std::string defaultTypeID() const override { return "Window"; }
};

// A class of the given constructors, each followed by a blank line as the class template writes them.
std::string classText(const std::string& head, const std::vector<ConstructorTypePtr>& constructors)
{
    std::string text = head + " {\n";
    for (const auto& constructor : constructors) {
        text += "\n";
        // Lines are joined as they come, without a class-level indent, which Swift's grammar does
        // not need.
        for (const auto& line : constructor->encode())
            text += line->code().string() + "\n";
    }
    return text + "}\n";
}

SourceIdentityPtr call(const std::string& method)
{
    // The placeholder takes the method name, so call("prepare") writes prepare(). The identity
    // name is "n" for every call.
    return SourceIdentity::make("n", SourceCode::expand("[*]()", {SourceCode::methodName(method)}));
}

TEST(ConstructorSwiftParse, GeneratedInitializersParseAsSwift)
{
    ONDRIX_NEED_SWIFTC();
    // The encoding context and the scope are declared first and so destroyed last, after the
    // window and the constructors made with them.
    test::ThreeSpaces context;
    test::ScopedContext scope;
    const auto window = makeElement<WindowObject>(
        test::tag("window", {{"id", "w"}, {"customClass", "MainWindow"}}), scope.context);

    auto view = std::make_shared<ViewConstructor>(Constructor::Configuration::custom, context);
    // This call is added with true and the two set-up calls with false, so one initializer covers
    // both values of the flag.
    view->addStatement(call("prepare"), true);
    view->addStatement(call("setupUI"), false);
    view->addStatement(call("setupLayout"), false);
    auto overriding = std::make_shared<ViewConstructor>(Constructor::Configuration::custom, context);
    overriding->setUsesOverridenDesignatedInitializer(true);
    // Pairs the overriding form with privateSet, a level that Swift has for properties and
    // subscripts but not for initializers.
    overriding->setAccessLevel(AccessLevel::privateSet);
    auto privateView = std::make_shared<ViewConstructor>(Constructor::Configuration::custom, context);
    privateView->setAccessLevel(AccessLevel::private_);

    auto controller = std::make_shared<ViewControllerConstructor>(Constructor::Configuration::custom, context);
    // Document text that would break out of a literal or interpolate if it were not escaped.
    controller->setNibName(std::make_shared<StringProperty>(*window, "Main\") \\(x)\n", "nibName"));
    // The text ends in one backslash, which would escape the closing quote of the literal if it
    // were written unchanged.
    controller->setNibBundleIdentifier(std::make_shared<StringProperty>(*window, "com.example\\", "bundle"));
    controller->addStatement(call("setupUI"), false);
    auto navigation = std::make_shared<NavigationViewControllerConstructor>(Constructor::Configuration::overridden, context);

    auto object = std::make_shared<ObjectConstructor>(window, context);
    object->addStatement(call("setupUI"), false);

    const auto viewClass = classText("class GeneratedView: UIView",
                                     {view, overriding, privateView, std::make_shared<CodingConstructor>(context, true)});
    const auto controllerClass =
        classText("class GeneratedController: UIViewController",
                  {std::make_shared<ConvenienceViewControllerConstructor>(context, AccessLevel::internal), controller,
                   navigation, std::make_shared<CodingConstructor>(context, false)});
    const auto windowClass = classText("class GeneratedWindow: NSWindow", {object});

    // The window class needs AppKit while the other two import UIKit, so each class gets its own
    // source with its own import.
    const auto result = testsupport::swiftParseSources(
        {{"GeneratedView.swift", "import UIKit\n\n" + viewClass},
         {"GeneratedController.swift", "import UIKit\n\n" + controllerClass},
         {"GeneratedWindow.swift", "import AppKit\n\n" + windowClass}});
    // A failure prints the compiler's messages together with the three class texts they refer to.
    EXPECT_TRUE(result.ok) << result.diagnostics << "\n" << viewClass << controllerClass << windowClass;
}

}  // namespace
}  // namespace ondrix
