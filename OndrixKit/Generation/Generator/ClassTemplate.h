#pragma once
// Everything one generated file holds: the class and its superclass, the modules to import, type
// aliases, variables, constructors and methods. Generator::render writes it out.

#include "OndrixKit/Generation/Context/MethodTemplate.h"
#include "OndrixKit/Generation/Context/VariableTemplate.h"
#include "OndrixKit/Parsing/Elements/Base/Module.h"
#include "OndrixKit/Parsing/Elements/Base/TargetRuntime.h"
#include "OndrixKit/Parsing/Encoding/Context/TypeAlias.h"

#include <memory>
#include <string>
#include <vector>

namespace ondrix {

class ConstructorType;
class EncodingSettings;

class ClassTemplate {
public:
    // Starts with the runtime's own module: AppKit, UIKit or WatchKit.
    ClassTemplate(std::string name, std::string superClass, TargetRuntime runtime);

    std::vector<MethodTemplate>& methods() { return methods_; }
    const std::vector<MethodTemplate>& methods() const { return methods_; }
    // Not de-duplicated: a module added twice is imported twice.
    std::vector<Module>& modules() { return modules_; }
    const std::vector<Module>& modules() const { return modules_; }
    std::vector<VariableTemplate>& variables() { return variables_; }
    const std::vector<VariableTemplate>& variables() const { return variables_; }
    std::vector<std::shared_ptr<ConstructorType>>& constructors() { return constructors_; }
    const std::vector<std::shared_ptr<ConstructorType>>& constructors() const { return constructors_; }
    std::vector<TypeAlias>& aliases() { return aliases_; }
    const std::vector<TypeAlias>& aliases() const { return aliases_; }
    const std::string& name() const { return name_; }
    const std::string& superClass() const { return superClass_; }
    void setSuperClass(std::string superClass) { superClass_ = std::move(superClass); }
    // Written after the superclass: "class Name: Superclass, Protocol {".
    std::vector<std::string>& protocols() { return protocols_; }
    const std::vector<std::string>& protocols() const { return protocols_; }
    TargetRuntime runtime() const { return runtime_; }

    // The seven comment lines of the header, for the file named after the class.
    std::vector<SourceIdentityPtr> headerLines(const EncodingSettings& settings) const;
    // "import <Module>", sorted by module name.
    std::vector<SourceIdentityPtr> importLines() const;
    // The type-alias lines and the blank line after them, only inside a unit-test host.
    std::vector<SourceIdentityPtr> typeAliasLines() const;

private:
    std::vector<MethodTemplate> methods_;
    std::vector<Module> modules_;
    std::vector<VariableTemplate> variables_;
    std::vector<std::shared_ptr<ConstructorType>> constructors_;
    std::vector<TypeAlias> aliases_;
    const std::string name_;
    std::string superClass_;
    std::vector<std::string> protocols_;
    const TargetRuntime runtime_;
};

}  // namespace ondrix
