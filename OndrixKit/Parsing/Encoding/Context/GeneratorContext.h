#pragma once
// What element encoders hand over for the file being generated: statements, constructors, variable
// declarations, extra methods and trait-variation groups.

#include "OndrixKit/Parsing/Encoding/Context/MethodTpl.h"
#include "OndrixKit/Parsing/Encoding/Context/StatementsGroup.h"
#include "OndrixKit/Parsing/Encoding/Context/VariableTpl.h"

#include <memory>
#include <vector>

namespace ondrix {

class ConstructorType;
class EncodingContext;
class ObjectElement;
using ConstructorTypePtr = std::shared_ptr<ConstructorType>;

class GeneratorContext {
public:
    virtual ~GeneratorContext() = default;

    // One unconditional group of setupUI; nothing for an empty list.
    virtual void addStatements(std::vector<CodeUnitPtr> statements) = 0;
    // Units written at the top of setupUI, before its groups.
    virtual void addTopStatements(std::vector<CodeUnitPtr> statements) = 0;
    virtual void addConstructors(std::vector<ConstructorTypePtr> constructors) = 0;
    virtual void addVariables(std::vector<VariableTplPtr> variables) = 0;
    virtual void addMethods(std::vector<MethodTplPtr> methods) = 0;
    // Groups of the trait-collection method.
    virtual void addVariationGroups(std::vector<StatementsGroup> groups) = 0;
    // The run's indentation and Swift version.
    virtual const EncodingContext& settings() const = 0;
    // The object the file generates: the class of the file.
    virtual const std::shared_ptr<ObjectElement>& element() const = 0;
};

}  // namespace ondrix
