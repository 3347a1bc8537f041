#include "Support/CompilableSwift.h"

#include "OndrixKit/Parsing/Elements/Base/SwiftNames.h"
#include "OndrixKit/Parsing/Elements/Base/TargetRuntime.h"

#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace ondrix::test {
namespace {

// The line without its string literals and its comment.
std::string codeOnly(const std::string& line)
{
    std::string code;
    bool inString = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inString) {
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
        if (c == '/' && i + 1 < line.size() && line[i + 1] == '/')
            break;
        code += c;
    }
    return code;
}

struct ClassScope {
    std::string name;
    std::string superclass;
    int depth = 0;
    std::map<std::string, int> properties;
    // The class each stored property is made with ("clipView" -> "NSClipView").
    std::map<std::string, std::string> classes;
};

}  // namespace

std::vector<std::string> compileFaults(const std::string& swift)
{
    static const std::regex bareCase(R"((^|[^\w\)\]\?!.])\.($|[^\w.]))");
    static const std::regex classLine(R"(\bclass\s+(\w+)\s*:\s*([\w.]+))");
    static const std::regex stored(R"(^\s*((?:private(?:\(set\))?|fileprivate|public|internal|lazy|weak|unowned|static|final|@\w+)\s+)*(var|let)\s+(\w+))");
    static const std::regex anyValue(R"(\bAny\(\))");
    static const std::regex nsFont(R"(\bNSFont\b)");
    const bool importsUIKit = swift.find("import UIKit") != std::string::npos;
    const bool importsAppKitOnly = !importsUIKit && swift.find("import AppKit") != std::string::npos;
    const auto runtime = importsAppKitOnly ? TargetRuntime::macOS : TargetRuntime::iOS;
    static const std::regex uiKitClass(R"(\bUI[A-Z]\w*)");
    static const std::regex emptyName(R"(\b(var|let)\s*=|\b(addSubview|addArrangedSubview)\(\)|^\s*\.\w+\s*(=|\())");
    static const std::regex placeholderClass(R"(\bNSCustomView\b)");
    static const std::regex madeWith(R"(\b(?:var|let)\s+(\w+)\s*=\s*([A-Z]\w*)\()");
    static const std::regex namedColor(R"(^\s*(?:(\w+)\.)?(\w+) = (?:NS|UI)Color\(named: ""\)\s*$)");

    std::vector<std::string> faults;
    std::vector<ClassScope> classes;
    int depth = 0;
    std::istringstream lines(swift);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const auto code = codeOnly(line);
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
        if (std::regex_search(code, emptyName))
            at("empty name");
        if (std::regex_search(code, placeholderClass))
            at("NSCustomView as a class");
        std::smatch match;
        if (!classes.empty() && std::regex_search(code, match, namedColor)) {
            const auto& scope = classes.back();
            const auto made = match[1].matched ? scope.classes.find(match[1]) : scope.classes.end();
            const std::string owner = match[1].matched ? (made == scope.classes.end() ? "" : made->second) : scope.superclass;
            if (isNonOptionalColorMember(runtime, owner, match[2].str()))
                at("optional colour into " + owner + "." + match[2].str());
        }
        if (std::regex_search(code, match, classLine)) {
            if (match[1] == match[2])
                at("class inherits from its own name");
            if (isSwiftKeyword(match[1].str()))
                at("keyword name " + match[1].str());
            classes.push_back({match[1], match[2], depth, {}, {}});
        } else if (!classes.empty() && depth == classes.back().depth + 1 && std::regex_search(code, match, stored) &&
                   code.find("override") == std::string::npos) {
            auto& scope = classes.back();
            const std::string name = match[3];
            if (scope.properties[name]++ == 1)
                at("two stored properties named " + name + " in " + scope.name);
            if (isInheritedMember(runtime, scope.superclass, name))
                at("redeclares " + scope.superclass + "." + name);
            if (isSwiftKeyword(name))
                at("keyword name " + name);
            if (std::regex_search(code, match, madeWith))
                scope.classes[match[1]] = match[2];
        }
        for (const char c : code) {
            if (c == '{')
                ++depth;
            else if (c == '}' && --depth == (classes.empty() ? -1 : classes.back().depth))
                classes.pop_back();
        }
    }
    return faults;
}

std::vector<std::string> documentFaults(const std::vector<std::pair<std::string, std::string>>& files)
{
    static const std::regex classLine(R"((?:^|\n)\s*(?:(?:final|public|open|internal)\s+)*class\s+(\w+))");
    std::map<std::string, std::string> declaredIn;
    std::vector<std::string> faults;
    for (const auto& [fileName, swift] : files) {
        for (std::sregex_iterator match(swift.begin(), swift.end(), classLine), end; match != end; ++match) {
            const std::string name = (*match)[1];
            const auto [first, isNew] = declaredIn.emplace(name, fileName);
            if (!isNew)
                faults.push_back("class " + name + " declared in " + first->second + " and in " + fileName);
        }
        for (const auto& fault : compileFaults(swift))
            faults.push_back(fileName + ":" + fault);
    }
    return faults;
}

}  // namespace ondrix::test
