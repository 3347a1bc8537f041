#pragma once
// The root of the interface document model: one object per understood tag, holding its node, its child
// elements and typed properties, the problems found on it, and the traits that steer the encoders.
//
// Elements are made in two phases by makeElement(): the constructor sets members only; initialize()
// then registers the element and runs the processing passes, which reach the subclasses' hooks.

#include "OndrixKit/Parsing/Elements/Base/ElementTraits.h"
#include "OndrixKit/Parsing/Elements/Base/ErrorLists.h"
#include "OndrixKit/Parsing/Elements/Base/ModelCast.h"
#include "OndrixKit/Parsing/Elements/Base/Module.h"
#include "OndrixKit/Parsing/Elements/Base/OndrixError.h"
#include "OndrixKit/Parsing/Encoding/Context/TypeAlias.h"
#include "OndrixKit/Parsing/Encoding/Context/Variable.h"

#include "vynFoundationTypes/TagNode.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ondrix {

class CodeUnit;
class ConstructorType;
class ElementContext;
class ElementEncoderType;
class EncodingContext;
class FileUnitContext;
class GeneratorContext;
class InitializerType;
class Property;
class PropertyEncoderType;
class PropertyInfo;
using CodeUnitPtr = std::shared_ptr<CodeUnit>;

class Element : public std::enable_shared_from_this<Element> {
public:
    using NodeRef = std::shared_ptr<qo::TagNode>;
    using ContextRef = std::shared_ptr<ElementContext>;

    Element(NodeRef node, ContextRef context, ElementTraits traits);
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    // The second phase of construction; makeElement() calls it once.
    virtual void initialize() {}

    const std::string& superClass() const { return superClass_; }
    virtual void setSuperClass(std::string superClass) { superClass_ = std::move(superClass); }
    // "" until something sets it.
    const std::string& defaultVariableName();
    void setDefaultVariableName(std::string name)
    {
        defaultVariableName_ = std::move(name);
        ++stemChanges_;
        noteStemChange();
    }
    // The empty name until something sets it; the file context names registered objects.
    const Variable& variable() const;
    void setVariable(Variable variable)
    {
        variable_ = std::move(variable);
        ++variableChanges_;
        ++threadVariableChanges_;
    }
    // How many times each of the two was set: the file context looks again only at the names of the
    // elements whose names were set since it last named them.
    std::uint64_t stemChanges() const { return stemChanges_; }
    std::uint64_t variableChanges() const { return variableChanges_; }
    // The same over every element of the calling thread: where neither changed since the context last
    // looked, no element's name was set in between.
    static std::uint64_t threadStemChanges() { return threadStemChanges_; }
    static std::uint64_t threadVariableChanges() { return threadVariableChanges_; }
    // The element whose stem the thread's change numbered `change` set (threadStemChanges() just after it),
    // for the changes the thread still keeps: only to compare, as the element may be gone since.
    static const Element* stemChangedBy(std::uint64_t change);
    // Whether the thread keeps every change after the one numbered `change`.
    static bool keepsStemChangesAfter(std::uint64_t change);
    // Keeps at least the last `count` changes from now on; fewer are kept while no one asks.
    static void keepStemChanges(std::size_t count);
    // Empty for the generated class itself, otherwise the variable followed by ".".
    SourceCode variableExpression() const;
    // Type aliases of the generated class; none by default.
    virtual std::vector<TypeAlias> aliases() const { return {}; }
    // Clears the encoding errors, hands the modules to the file, registers a named object and
    // prepares the encodable children, parents first.
    virtual void prepare(FileUnitContext& context);
    // Files the element in the file context while it prepares, before its children; objects do, other
    // elements not.
    virtual void registerWith(FileUnitContext&) {}

    const std::vector<std::shared_ptr<Element>>& elements() const { return elements_; }
    std::vector<std::shared_ptr<Element>>& elements() { return elements_; }
    const std::vector<std::shared_ptr<Property>>& properties() const { return properties_; }
    std::vector<std::shared_ptr<Property>>& properties() { return properties_; }
    const std::vector<OndrixError>& processingErrors() const { return errors_.processing(); }
    const std::vector<OndrixError>& encodingErrors() const { return errors_.encoding(); }
    void clearEncodingErrors() { errors_.clearEncoding(); }
    ElementTraits traits() const { return traits_; }
    void setTraits(ElementTraits traits) { traits_ = traits; }
    // Frameworks the element's code needs imported; preparation hands them to the file.
    const std::vector<Module>& modules() const { return modules_; }
    std::vector<Module>& modules() { return modules_; }

    const NodeRef& node() const { return node_; }
    const ContextRef& context() const { return context_; }
    std::string nodeID() const;

    // Properties that produce code: traits masked with 0x27 equal 0x21.
    std::vector<std::shared_ptr<Property>> encodableProperties() const;
    // Children emitted as properties of this element: traits masked with 0x1a4 equal 0x84.
    std::vector<std::shared_ptr<Element>> encodablePropertyElements() const;
    // Children encoded on their own: traits masked with 0x1a4 equal 0x04.
    std::vector<std::shared_ptr<Element>> encodableElements() const;
    std::vector<std::shared_ptr<Element>> transientElements() const;
    std::vector<std::shared_ptr<const PropertyInfo>> propertiesInfos() const;

    template <class T>
    std::vector<std::shared_ptr<T>> elementsFor() const { return filtered<T>(elements_); }
    template <class T>
    std::vector<std::shared_ptr<T>> propertiesFor() const { return filtered<T>(properties_); }
    template <class T>
    std::shared_ptr<T> elementFor() const { return firstOf<T>(elements_); }
    template <class T>
    std::shared_ptr<T> propertyFor() const { return firstOf<T>(properties_); }

    // The children, then each child's own recursiveElements in turn: siblings before grandchildren.
    std::vector<std::shared_ptr<Element>> recursiveElements() const;
    std::vector<std::shared_ptr<Element>> childrens() const { return recursiveElements(); }

    void addProcessingError(OndrixError::Kind kind, std::string file, int line);
    void addEncodingError(OndrixError::Kind kind, std::string file, int line);
    // The element's own errors, then those of its properties in property order.
    std::vector<OndrixError> allProcessingErrors() const;
    std::vector<OndrixError> allEncodingErrors() const;
    // allProcessingErrors of every element of recursiveElements, then of the element itself.
    std::vector<OndrixError> recursiveAllProcessingErrors() const;
    std::vector<OndrixError> recursiveAllEncodingErrors() const;
    bool hasErrors() const;
    bool isNotProcessible() const { return traits_.contains(ElementTraits::isNotProcessible); }

    // The code-side helpers; subclasses hand out their own classes. The contexts outlive what is made. The
    // defaults make the generic pieces of Encoding/ and are defined there (Encoders/ElementDefaultHooks.cpp).
    // A PropertyEncoder of this element: one unit of empty code in the base.
    virtual std::shared_ptr<PropertyEncoderType> makeEncoder(const EncodingContext& context);
    // An Initializer of this element: an empty line in the base.
    virtual std::shared_ptr<InitializerType> makeInitializer(const EncodingContext& context);
    // None in the base.
    virtual std::vector<std::shared_ptr<ConstructorType>> makeConstructors(const EncodingContext& context);
    // An ElementEncoder of this element.
    virtual std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context);
    // Run by the element encoder before it encodes the element; nothing in the base.
    virtual void prepareVariable() {}
    // Units sorted together with the property units; none in the base.
    virtual std::vector<CodeUnitPtr> additionalCodeUnits();
    // Units put, unsorted, before the sorted property units; none in the base.
    virtual std::vector<CodeUnitPtr> leadingCodeUnits();

private:
    // Its own encoding errors and its properties'.
    void clearAllEncodingErrors();
    OndrixError makeError(OndrixError::Kind kind, std::string file, int line) const;
    std::vector<OndrixError> collectedOverTree(std::vector<OndrixError> (Element::*collect)() const) const;
    void appendRecursiveElements(std::vector<std::shared_ptr<Element>>& result) const;

    template <class T, class U>
    static std::vector<std::shared_ptr<T>> filtered(const std::vector<std::shared_ptr<U>>& list)
    {
        std::vector<std::shared_ptr<T>> result;
        for (const auto& item : list) {
            if (auto typed = modelCast<T>(item))
                result.push_back(std::move(typed));
        }
        return result;
    }
    template <class T, class U>
    static std::shared_ptr<T> firstOf(const std::vector<std::shared_ptr<U>>& list)
    {
        for (const auto& item : list) {
            if (auto typed = modelCast<T>(item))
                return typed;
        }
        return nullptr;
    }

    void noteStemChange();

    std::string superClass_ = "Any";
    std::optional<std::string> defaultVariableName_;
    mutable std::optional<Variable> variable_;
    std::uint64_t stemChanges_ = 0;
    std::uint64_t variableChanges_ = 0;
    static inline thread_local std::uint64_t threadStemChanges_ = 0;
    static inline thread_local std::uint64_t threadVariableChanges_ = 0;
    std::vector<std::shared_ptr<Element>> elements_;
    std::vector<std::shared_ptr<Property>> properties_;
    std::vector<Module> modules_;
    ErrorLists errors_;
    ElementTraits traits_;
    const NodeRef node_;
    const ContextRef context_;
};

// Constructs an element and runs its second phase (registration, passes, post-processing).
template <class T, class... Arguments>
std::shared_ptr<T> makeElement(Arguments&&... arguments)
{
    auto element = std::make_shared<T>(std::forward<Arguments>(arguments)...);
    static_cast<Element&>(*element).initialize();
    return element;
}

}  // namespace ondrix
