#pragma once
// Everything collected for one generated file: modules, constructors, variable declarations, the
// set-up methods and extra methods, the registered objects by type and the views whose constraints
// are encoded. Filled while the file's element tree prepares and encodes, then read back once.

#include "OndrixKit/Generation/Context/MethodTemplate.h"
#include "OndrixKit/Generation/Context/VariableTemplate.h"
#include "OndrixKit/Generation/EncodingSettings.h"
#include "OndrixKit/Parsing/Elements/Base/Module.h"
#include "OndrixKit/Parsing/Encoding/Context/FileUnitContext.h"
#include "OndrixKit/Parsing/Encoding/Context/GeneratorContext.h"
#include "OndrixKit/Parsing/Encoding/Context/TypeAlias.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ondrix {

class UnitGeneratorContext : public GeneratorContext, public FileUnitContext {
public:
    UnitGeneratorContext(std::shared_ptr<ObjectElement> element, EncodingSettings settings);

    // GeneratorContext
    void addStatements(std::vector<CodeUnitPtr> statements) override;
    void addTopStatements(std::vector<CodeUnitPtr> statements) override;
    void addConstructors(std::vector<ConstructorTypePtr> constructors) override;
    void addVariables(std::vector<VariableTplPtr> variables) override;
    void addMethods(std::vector<MethodTplPtr> methods) override;
    void addVariationGroups(std::vector<StatementsGroup> groups) override;
    const EncodingSettings& settings() const override { return settings_; }

    // FileUnitContext
    void registerElement(const std::shared_ptr<ObjectElement>& element) override;
    void registerConstraintsOf(const std::shared_ptr<ViewElement>& view) override;
    void addModule(const std::string& name) override;

    const std::shared_ptr<ObjectElement>& element() const override { return element_; }
    const std::unordered_set<Module>& modules() const { return modules_; }
    std::unordered_set<Module>& modules() { return modules_; }
    const std::vector<ConstructorTypePtr>& constructors() const { return constructors_; }
    std::vector<ConstructorTypePtr>& constructors() { return constructors_; }
    MethodTpl& setupUI() { return *setupUI_; }
    const MethodTpl& setupUI() const { return *setupUI_; }
    MethodTpl& setupLayout() { return *setupLayout_; }
    const MethodTpl& setupLayout() const { return *setupLayout_; }
    // "traitCollectionDidChange", made for every file; written only when it receives statements.
    MethodTpl& setupVariationsMethod() { return *setupVariationsMethod_; }
    const MethodTpl& setupVariationsMethod() const { return *setupVariationsMethod_; }
    const std::vector<VariableTplPtr>& variables() const { return variables_; }
    std::vector<VariableTplPtr>& variables() { return variables_; }
    const std::vector<MethodTplPtr>& methods() const { return methods_; }
    std::vector<MethodTplPtr>& methods() { return methods_; }
    using TypeIDs = std::map<std::string, std::vector<std::shared_ptr<ObjectElement>>>;
    const TypeIDs& typeIDs() const { return typeIDs_; }
    const std::vector<std::shared_ptr<ViewElement>>& constraints() const { return constraints_; }
    std::vector<std::shared_ptr<ViewElement>>& constraints() { return constraints_; }

    // After preparation: a registered variable named like a Swift keyword, a member the file's class
    // inherits from its framework class or one of the class's set-up methods would not compile; it takes
    // the first free number from 2 ("menu2").
    void renameReservedVariables();

    // Read-back, after encoding, in this order:
    // "setupUI()" after the super call of every constructor that calls the set-up methods, unless
    // setupUI is empty.
    void addSetupUICall();
    // The encoded constraints: the layout groups go to setupLayout, whose call then follows the
    // setupUI call unless setupLayout is empty; the variation groups go to the trait-collection method.
    void addLayoutGroups(const std::vector<StatementsGroup>& layout, const std::vector<StatementsGroup>& variations);
    // The extra methods, then the trait-collection method, setupUI and setupLayout.
    std::vector<MethodTemplate> methodTemplates() const;
    std::vector<VariableTemplate> variableTemplates() const;
    // The element's aliases, then those of each declared variable's element, without repeats.
    std::vector<TypeAlias> typeAliases() const;

private:
    void addSetupCall(const MethodTpl& method);
    // The registered elements' names, all computed again.
    void computeNames();
    // Names the element just registered without computing the others again, where its name leaves theirs as
    // they are; false where it cannot.
    bool appendName(ObjectElement& element);
    // Whether the names computed last hold the first `count` registered elements, with the stems they had.
    bool namesFollowStems(std::size_t count);

    EncodingSettings settings_;
    std::shared_ptr<ObjectElement> element_;
    std::unordered_set<Module> modules_;
    std::vector<ConstructorTypePtr> constructors_;
    MethodTplPtr setupUI_;
    MethodTplPtr setupLayout_;
    MethodTplPtr setupVariationsMethod_;
    std::vector<VariableTplPtr> variables_;
    std::vector<MethodTplPtr> methods_;
    TypeIDs typeIDs_;
    // Every registered element once, in registration order.
    std::vector<std::shared_ptr<ObjectElement>> registered_;
    // Where each is in `registered_`: its first place, for an element listed under two types.
    std::unordered_map<const Element*, std::size_t> positions_;
    // Per type, the listed elements and their ids.
    struct Listed {
        std::unordered_set<const ObjectElement*> elements;
        std::unordered_set<std::string> ids;
    };
    std::unordered_map<std::string, Listed> listed_;
    std::vector<std::shared_ptr<ViewElement>> constraints_;
    // The names last computed for `registered_`, and what computing them again would start from.
    struct Naming {
        bool isValid = false;
        std::vector<std::string> stems;
        // Each element's stemChanges() when its stem was read.
        std::vector<std::uint64_t> stemsReadAt;
        std::vector<std::string> names;
        // Per type, how many registered elements have each stem.
        std::unordered_map<std::string, std::unordered_map<std::string, int>> counts;
        // Every name given or taken by numbering within a type.
        std::unordered_set<std::string> used;
        // Element::threadStemChanges() when the stems were last read or found unchanged.
        std::uint64_t stemsCheckedAt = 0;
    };
    Naming naming_;
    // Each registered element's variableChanges() when its variable was last made its computed name;
    // notNamed where the computed name may differ from it.
    static constexpr std::uint64_t notNamed = ~std::uint64_t(0);
    std::vector<std::uint64_t> namedAt_;
    // Element::threadVariableChanges() when the last registration had named every registered element.
    std::uint64_t variablesNamedAt_ = ~std::uint64_t(0);
};

}  // namespace ondrix
