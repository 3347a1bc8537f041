/*
 * Supplies the parts of a generated class file that stand above the class itself: header comment,
 * imports and type aliases. Each part is built on request from the stored name, superclass,
 * modules and aliases, so changes made through the accessors show up in the next call.
 */
#include "OndrixKit/Generation/Generator/ClassTemplate.h"

#include "OndrixKit/Generation/EncodingSettings.h"

#include <algorithm>

namespace ondrix {
namespace {

const Module& platformModule(TargetRuntime runtime)
{
    // iOS and tvOS leave the switch by break and share the return below it, which also gives a
    // value outside the enumeration a module.
    switch (runtime) {
    case TargetRuntime::macOS:
        return Module::AppKit;
    case TargetRuntime::wOS:
        return Module::WatchKit;
    case TargetRuntime::iOS:
    case TargetRuntime::tvOS:
        break;
    }
    return Module::UIKit;
}

SourceIdentityPtr line(SourceCode code)
{
    return SourceIdentity::make("", std::move(code));
}

}  // namespace

ClassTemplate::ClassTemplate(std::string name, std::string superClass, TargetRuntime runtime)
    : modules_{platformModule(runtime)}, name_(std::move(name)), superClass_(std::move(superClass)), runtime_(runtime)
{
}

std::vector<SourceIdentityPtr> ClassTemplate::headerLines(const EncodingSettings& settings) const
{
    const HeaderTemplate header(name_ + ".swift", settings.project(), settings.author(), settings.date(),
                                settings.copyright());
    std::vector<SourceIdentityPtr> lines;
    for (auto& code : header.code())
        lines.push_back(line(std::move(code)));
    return lines;
}

std::vector<SourceIdentityPtr> ClassTemplate::importLines() const
{
    // Sorts a copy, so the stored modules keep the order in which they were added.
    auto modules = modules_;
    std::stable_sort(modules.begin(), modules.end(),
                     [](const Module& a, const Module& b) { return a.name < b.name; });
    std::vector<SourceIdentityPtr> lines;
    for (const auto& module : modules) {
        lines.push_back(line(SourceCode::token("import", SourceCode::ID::keywordImport) + SourceCode::space() +
                             SourceCode::token(module.name, SourceCode::ID::moduleName)));
    }
    return lines;
}

std::vector<SourceIdentityPtr> ClassTemplate::typeAliasLines() const
{
    // The qualifier is needed: inside the class the plain name finds this member, not the free
    // function.
    return ondrix::typeAliasLines(aliases_, name_, superClass_);
}

}  // namespace ondrix
