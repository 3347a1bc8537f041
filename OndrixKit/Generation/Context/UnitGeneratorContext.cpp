#include "OndrixKit/Generation/Context/UnitGeneratorContext.h"

#include "OndrixKit/Parsing/Elements/Base/SwiftNames.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Encoding/Constructors/ConstructorType.h"

#include <algorithm>
#include <set>

namespace ondrix {
namespace {

MethodTplPtr traitCollectionMethod() {
    auto method = std::make_shared<MethodTpl>(
        "traitCollectionDidChange",
        SourceCode::expand("_ [*]: [*]?", {SourceCode::argumentLabel("previousTraitCollection"),
                                           SourceCode::systemClassName("UITraitCollection")}),
        AccessLevel::internal);
    method->setOverride(true);
    method->setSuperCall(SourceCode::expand("super.[*]([*])", {SourceCode::methodName("traitCollectionDidChange"),
                                                               SourceCode::variableName("previousTraitCollection")}));
    return method;
}

// Replaces an expression or a different name; an equal name stays as it is.
void name(ObjectElement& element, const std::string& text) {
    const auto& variable = element.variable();
    if (!variable.isValue() || variable.text() != text) element.setVariable(Variable::value(text));
}

}  // namespace

UnitGeneratorContext::UnitGeneratorContext(std::shared_ptr<ObjectElement> element, EncodingSettings settings)
    : settings_(std::move(settings)), element_(std::move(element)),
      setupUI_(std::make_shared<MethodTpl>("setupUI", std::nullopt, AccessLevel::private_)),
      setupLayout_(std::make_shared<MethodTpl>("setupLayout", std::nullopt, AccessLevel::private_)),
      setupVariationsMethod_(traitCollectionMethod()) {}

void UnitGeneratorContext::addStatements(std::vector<CodeUnitPtr> statements) {
    setupUI_->addStatements(std::move(statements));
}

void UnitGeneratorContext::addTopStatements(std::vector<CodeUnitPtr> statements) {
    auto& top = setupUI_->statementsTop();
    top.insert(top.end(), statements.begin(), statements.end());
}

void UnitGeneratorContext::addConstructors(std::vector<ConstructorTypePtr> constructors) {
    constructors_.insert(constructors_.end(), constructors.begin(), constructors.end());
}

void UnitGeneratorContext::addVariables(std::vector<VariableTplPtr> variables) {
    variables_.insert(variables_.end(), variables.begin(), variables.end());
}

void UnitGeneratorContext::addMethods(std::vector<MethodTplPtr> methods) {
    methods_.insert(methods_.end(), methods.begin(), methods.end());
}

void UnitGeneratorContext::addVariationGroups(std::vector<StatementsGroup> groups) {
    setupVariationsMethod_->addStatements(groups);
}

void UnitGeneratorContext::registerElement(const std::shared_ptr<ObjectElement>& element) {
    // Whether an element's variable was set by anything else since the last registration named them all.
    const bool renamedSince = Element::threadVariableChanges() != variablesNamedAt_;
    const auto namedBefore = namedAt_.size();
    const auto& typeID = element->typeID();
    auto& list = typeIDs_[typeID];
    const auto id = element->objectID();
    // Objects without an id are told apart by identity, so that each gets a variable of its own.
    auto& listed = listed_[typeID];
    const bool isListed = listed.elements.count(element.get()) || (!id.empty() && listed.ids.count(id));
    bool computed = false;
    if (!isListed) {
        // An element listed under another type too is named by the whole computation only.
        if (!positions_.emplace(element.get(), registered_.size()).second) naming_.isValid = false;
        listed.elements.insert(element.get());
        if (!id.empty()) listed.ids.insert(id);
        list.push_back(element);
        registered_.push_back(element);
        // Enough of the thread's stem changes to look at those since the last registration rather than at all
        // the registered elements, unless there were more of them than there are elements.
        Element::keepStemChanges(registered_.size());
        element->setVariable(Variable::value(element->defaultVariableName()));
        if (!appendName(*element)) {
            computeNames();
            computed = true;
        }
    } else if (!namesFollowStems(registered_.size())) {
        computeNames();
        computed = true;
    }
    // Preparing an element may set the variables of elements registered before it; the computed names
    // are put back, and only an element whose variable was set since it was named can differ from its name.
    // Where no variable was set since the last registration and no name was computed again, only the
    // elements registered now can.
    const auto first = computed || renamedSince ? 0 : std::min(namedBefore, registered_.size());
    namedAt_.resize(registered_.size(), notNamed);
    for (std::size_t i = first; i < registered_.size(); ++i) {
        auto& one = *registered_[i];
        if (one.variableChanges() == namedAt_[i]) continue;
        name(one, naming_.names[i]);
        namedAt_[i] = one.variableChanges();
    }
    variablesNamedAt_ = Element::threadVariableChanges();
}

void UnitGeneratorContext::renameReservedVariables() {
    const auto runtime = element_->context()->runtime();
    const auto& frameworkClass = element_->superClass();
    const auto isReserved = [&](const std::string& name) {
        static const std::set<std::string> methods = {"setupUI", "setupLayout", "traitCollectionDidChange", "loadView"};
        return isSwiftKeyword(name) || methods.count(name) || isInheritedMember(runtime, frameworkClass, name);
    };
    std::set<std::string> used;
    for (const auto& one : registered_) used.insert(one->variable().text());
    for (const auto& one : registered_) {
        const auto& variable = one->variable();
        if (one == element_ || !variable.isValue() || !one->traits().contains(ElementTraits::definesVariable)) continue;
        auto stem = variable.text();
        if (!isReserved(stem)) continue;
        // A type word that is a keyword ("switch") has its own customized name ("switchControl").
        if (stem == one->defaultVariableID() && !isReserved(one->customizedVariableID()) &&
            !used.count(one->customizedVariableID())) {
            stem = one->customizedVariableID();
            used.insert(stem);
            one->setDefaultVariableName(stem);
            one->setVariable(Variable::value(stem));
            continue;
        }
        int number = 2;
        while (used.count(stem + std::to_string(number)) || isReserved(stem + std::to_string(number))) ++number;
        const auto text = stem + std::to_string(number);
        used.insert(text);
        one->setVariable(Variable::value(text));
    }
}

bool UnitGeneratorContext::namesFollowStems(std::size_t count) {
    if (!naming_.isValid || naming_.names.size() != count) return false;
    // No stem set anywhere since they were last found to follow: they still do.
    const auto now = Element::threadStemChanges();
    if (now == naming_.stemsCheckedAt) return true;
    const auto follows = [&](std::size_t i) {
        auto& one = *registered_[i];
        return one.stemChanges() == naming_.stemsReadAt[i] || one.defaultVariableName() == naming_.stems[i];
    };
    if (Element::keepsStemChangesAfter(naming_.stemsCheckedAt)) {
        // Every stem was found to follow then: only those set since can have left it.
        for (auto change = naming_.stemsCheckedAt + 1; change <= now; ++change) {
            const auto found = positions_.find(Element::stemChangedBy(change));
            if (found != positions_.end() && found->second < count && !follows(found->second)) return false;
        }
    } else {
        for (std::size_t i = 0; i < count; ++i)
            if (!follows(i)) return false;
    }
    naming_.stemsCheckedAt = now;
    return true;
}

bool UnitGeneratorContext::appendName(ObjectElement& element) {
    if (!namesFollowStems(registered_.size() - 1)) return false;
    const auto& stem = element.defaultVariableName();
    auto& count = naming_.counts[element.typeID()][stem];
    // A second element of a stem renumbers the first; a name already used may move earlier choices.
    if (count == 1) return false;
    auto text = count == 0 ? stem : stem + std::to_string(count + 1);
    if (naming_.used.count(text)) return false;
    ++count;
    naming_.used.insert(text);
    naming_.stems.push_back(stem);
    naming_.stemsReadAt.push_back(element.stemChanges());
    naming_.names.push_back(std::move(text));
    return true;
}

void UnitGeneratorContext::computeNames() {
    naming_ = Naming();
    naming_.stemsCheckedAt = Element::threadStemChanges();
    namedAt_.assign(registered_.size(), notNamed);
    // Within a type, shared names are numbered from 1 in registration order; unique names stay bare.
    std::unordered_map<const ObjectElement*, std::string> names;
    names.reserve(registered_.size());
    for (const auto& [typeID, listed] : typeIDs_) {
        auto& counts = naming_.counts[typeID];
        for (const auto& one : listed) ++counts[one->defaultVariableName()];
        std::unordered_map<std::string, int> positions;
        for (const auto& one : listed) {
            const auto& base = one->defaultVariableName();
            auto& text = names[one.get()];
            text = counts[base] > 1 ? base + std::to_string(++positions[base]) : base;
            naming_.used.insert(text);
        }
    }
    // Across types, a name already given makes the later element's name numbered from 2 on a free number.
    std::unordered_set<std::string> given;
    given.reserve(registered_.size());
    naming_.isValid = true;
    naming_.stems.reserve(registered_.size());
    naming_.stemsReadAt.reserve(registered_.size());
    naming_.names.reserve(registered_.size());
    for (const auto& one : registered_) {
        auto text = std::move(names[one.get()]);
        if (given.count(text)) {
            const auto& stem = one->defaultVariableName();
            int number = 2;
            while (naming_.used.count(stem + std::to_string(number))) ++number;
            text = stem + std::to_string(number);
            naming_.used.insert(text);
        }
        given.insert(text);
        naming_.stems.push_back(one->defaultVariableName());
        naming_.stemsReadAt.push_back(one->stemChanges());
        naming_.names.push_back(std::move(text));
    }
    // The same element under two types keeps whichever name the computation gives last; no shortcut applies.
    if (names.size() != registered_.size()) naming_.isValid = false;
}

void UnitGeneratorContext::registerConstraintsOf(const std::shared_ptr<ViewElement>& view) {
    constraints_.push_back(view);
}

void UnitGeneratorContext::addSetupCall(const MethodTpl& method) {
    if (method.isEmpty()) return;
    for (const auto& constructor : constructors_) {
        if (!constructor->shouldIncludeSetupMethods()) continue;
        auto call = SourceIdentity::make(element_->nodeID(), std::nullopt,
                                         SourceCode::expand("[*]()", {SourceCode::methodName(method.name())}));
        constructor->addStatement(std::move(call), false);
    }
}

void UnitGeneratorContext::addSetupUICall() { addSetupCall(*setupUI_); }

void UnitGeneratorContext::addLayoutGroups(const std::vector<StatementsGroup>& layout,
                                           const std::vector<StatementsGroup>& variations) {
    if (!layout.empty()) {
        // Methods write their groups last-added-first; setupLayout keeps the encoder's order instead.
        setupLayout_->addStatements(std::vector<StatementsGroup>(layout.rbegin(), layout.rend()));
        addSetupCall(*setupLayout_);
    }
    setupVariationsMethod_->addStatements(variations);
}

std::vector<MethodTemplate> UnitGeneratorContext::methodTemplates() const {
    std::vector<MethodTemplate> result;
    result.reserve(methods_.size() + 3);
    for (const auto& method : methods_) result.emplace_back(*method);
    for (const auto& method : {setupVariationsMethod_, setupUI_, setupLayout_}) result.emplace_back(*method);
    return result;
}

std::vector<VariableTemplate> UnitGeneratorContext::variableTemplates() const {
    return {variables_.begin(), variables_.end()};
}

std::vector<TypeAlias> UnitGeneratorContext::typeAliases() const {
    auto aliases = element_->aliases();
    for (const auto& variable : variables_) {
        const auto more = variable->element()->aliases();
        aliases.insert(aliases.end(), more.begin(), more.end());
    }
    return distinctTypeAliases(aliases);
}

void UnitGeneratorContext::addModule(const std::string& name) { modules_.insert(Module{name}); }

}  // namespace ondrix
