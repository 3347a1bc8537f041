/*
 * Finds Swift that would not compile by reading its text, without running a compiler. Each line is
 * first stripped of literals and comments, then matched against patterns, while a brace count and
 * a stack of open classes tell which class a property belongs to. The superclass named on the
 * class line selects the member names that the properties of that class may not reuse. Lines must
 * be read in order, because the depth and the stack carry over from one to the next.
 */
#include "CompilableSwift.h"

#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace ondrix::test {
namespace {

// The line without its string literals and its comment.
std::string codeOnly(const std::string& line)
{
    // String state starts afresh on each line, so a literal is expected to close on the line where
    // it opens. The text a("x\"y") // z becomes a("") followed by a space.
    std::string code;
    bool inString = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inString) {
            // Skips the escaped character too, so an escaped quote does not end the literal.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false, code += "\"\"";
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        // Reached only outside a literal, so two slashes within a string do not cut the line. A
        // single slash, as in 1 / 3, is kept.
        if (c == '/' && i + 1 < line.size() && line[i + 1] == '/')
            break;
        code += c;
    }
    return code;
}

// Members a generated subclass must not declare again, by the kind of its superclass.
const std::set<std::string>& inheritedMembers(const std::string& superclass)
{
    static const std::set<std::string> controller = {"view", "title", "tabBarItem", "navigationItem", "toolbarItems",
                                                     "parent", "children", "storyboard"};
    static const std::set<std::string> window = {"title", "toolbar", "contentView", "windowController", "frame"};
    static const std::set<std::string> view = {"window", "superview", "subviews", "layer", "frame", "bounds"};
    static const std::set<std::string> windowController = {"window", "document", "owner", "contentViewController",
                                                           "storyboard"};
    // The result is a reference, so "no members" needs a lasting object of its own.
    static const std::set<std::string> none;
    static const std::regex controllers("(UI|NS|AV|GLK|SK|MTK)\\w*Controller");
    static const std::regex windows("(NS|UI)(Window|Panel)");
    static const std::regex views("(UI|NS)\\w*(View|Button|Label|Control|Field|Bar|Switch|Slider|Stepper|Picker|Box)");
    // Must come before the controller pattern, which matches this name too and would give it the
    // members of a view controller.
    if (superclass == "NSWindowController")
        return windowController;
    if (std::regex_match(superclass, controllers))
        return controller;
    if (std::regex_match(superclass, windows))
        return window;
    // The whole name has to match: UITableViewCell contains "View" but ends in none of the listed
    // words and gets the empty set.
    if (std::regex_match(superclass, views))
        return view;
    return none;
}

struct ClassScope {
    std::string name;
    std::string superclass;
    // Brace depth outside the class, taken before its own brace is counted. The members stand one
    // level deeper.
    int depth = 0;
    std::map<std::string, int> properties;
};

}  // namespace

std::vector<std::string> compileFaults(const std::string& swift)
{
    // A dot with no receiver before it and no name after it, as in "weight: .)". The excluded
    // characters keep "view.frame", ".bold" and ranges such as 0..<3 from matching.
    static const std::regex bareCase(R"((^|[^\w\)\]\?!.])\.($|[^\w.]))");
    static const std::regex classLine(R"(\bclass\s+(\w+)\s*:\s*([\w.]+))");
    static const std::regex stored(R"(^\s*((?:private(?:\(set\))?|fileprivate|public|internal|lazy|weak|unowned|static|final|@\w+)\s+)*(var|let)\s+(\w+))");
    static const std::regex anyValue(R"(\bAny\(\))");
    static const std::regex nsFont(R"(\bNSFont\b)");
    // Decided from the whole text before the loop. A file that imports both toolkits counts as
    // UIKit, so its UIKit classes are not reported.
    const bool importsUIKit = swift.find("import UIKit") != std::string::npos;
    const bool importsAppKitOnly = !importsUIKit && swift.find("import AppKit") != std::string::npos;
    static const std::regex uiKitClass(R"(\bUI[A-Z]\w*)");

    std::vector<std::string> faults;
    std::vector<ClassScope> classes;
    int depth = 0;
    std::istringstream lines(swift);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const auto code = codeOnly(line);
        // Patterns see the stripped code, but the message shows the line as written, with its
        // number counted from 1.
        const auto at = [&](const std::string& what) {
            faults.push_back(std::to_string(number) + ": " + what + ": " + line);
        };
        if (std::regex_search(code, bareCase))
            at("bare case");
        if (std::regex_search(code, anyValue))
            at("Any()");
        if (importsUIKit && std::regex_search(code, nsFont))
            at("NSFont under UIKit");
        if (importsAppKitOnly && std::regex_search(code, uiKitClass))
            at("UIKit class under AppKit");
        std::smatch match;
        if (std::regex_search(code, match, classLine)) {
            // The superclass is captured with its dots, so a class Cell that inherits from
            // App.Cell does not count as inheriting from itself.
            if (match[1] == match[2])
                at("class inherits from its own name");
            classes.push_back({match[1], match[2], depth, {}});
        } else if (!classes.empty() && depth == classes.back().depth + 1 && std::regex_search(code, match, stored) &&
                   code.find("override") == std::string::npos) {
            // Only lines directly in the class body get here. For a class at depth 0 that is depth
            // 1; locals of its methods stand at depth 2 and may repeat names freely.
            auto& scope = classes.back();
            const std::string name = match[3];
            // The count is read before it grows: 0 at the first declaration, 1 at the second, 2 at
            // the third. Only the second is reported, so a name used three times gives one fault.
            if (scope.properties[name]++ == 1)
                at("two stored properties named " + name + " in " + scope.name);
            if (inheritedMembers(scope.superclass).count(name))
                at("redeclares " + scope.superclass + "." + name);
        }
        // Braces are counted after the checks, so a line is judged at the depth where it starts.
        // When a closing brace brings the depth back to that of the innermost class, that class is
        // done and the enclosing one is current again.
        for (const char c : code) {
            if (c == '{')
                ++depth;
            else if (c == '}' && --depth == (classes.empty() ? -1 : classes.back().depth))
                classes.pop_back();
        }
    }
    return faults;
}

}  // namespace ondrix::test
