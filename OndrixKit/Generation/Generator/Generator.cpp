/*
 * Turns the top-level objects of a document into Swift class files. generate deals with the
 * processing errors, lists the objects, settles clashing class names, narrows the list to the unit
 * and hands each object to generateFile. There a fresh UnitGeneratorContext is the shared state:
 * the element encoder and then the constraints encoder work on it, and a ClassTemplate filled from
 * it is laid out as the file. Errors are gathered after encoding, so that those recorded on the
 * way are included. Type names and the isRoot trait are set on the document's own elements and
 * outlast the run.
 */
#include "OndrixKit/Generation/Generator/Generator.h"

#include "OndrixKit/Generation/Context/UnitGeneratorContext.h"
#include "OndrixKit/Generation/EncodingSettings.h"
#include "OndrixKit/Generation/Generator/ClassTemplate.h"
#include "OndrixKit/Generation/Generator/ConstraintsEncoder.h"
#include "OndrixKit/Parsing/Elements/Base/ModelCast.h"
#include "OndrixKit/Parsing/Elements/Controls/Cells/CellElement.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentElement.h"
#include "OndrixKit/Parsing/Elements/GestureRecognizers/GestureRecognizerElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/Generic/GenericControllerElement.h"
#include "OndrixKit/Parsing/Elements/Windows/AKWindowElement.h"
#include "OndrixKit/Parsing/Encoding/Constructors/ConstructorType.h"
#include "OndrixKit/Parsing/Encoding/Encoders/ElementEncoderType.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

#include "vynRuntime/Assertion.h"

#include <set>

namespace ondrix {
namespace {

std::string idText(const ObjectElement& object)
{
    return object.id() ? object.id()->value() : std::string();
}

// Two errors give "processingErrors([a, b])", an empty list gives "processingErrors([])".
std::string describe(const std::vector<OndrixError>& errors)
{
    std::string text = "processingErrors([";
    for (std::size_t i = 0; i < errors.size(); ++i)
        text += (i ? ", " : "") + errors[i].description();
    return text + "])";
}

// Objects that define a file unit are left out, because topLevelObjects adds them in its walk of
// the whole element tree; taken here as well, they would be listed twice.
template <class List>
void appendObjectsWithoutOwnFile(std::vector<std::shared_ptr<ObjectElement>>& objects, const List& list)
{
    for (const auto& object : list) {
        if (!object->traits().contains(ElementTraits::definesFileUnit))
            objects.push_back(object);
    }
}

// While a file is generated: the objects inside its class whose custom class is the class itself are made
// as their framework class, since an instance of the class inside its own set-up would recurse without
// end. The objects are marked for the lifetime of the scope, and unmarked however it ends.
class FrameworkClassScope {
public:
    explicit FrameworkClassScope(const ObjectElement& root)
    {
        for (const auto& element : root.recursiveElements()) {
            auto inner = modelCast<ObjectElement>(element);
            // The root is excluded by address: its own custom class may equal its type name, and
            // it is the class being written, not an instance inside it.
            if (inner && inner.get() != &root && inner->customClassName() == root.typeName()) {
                inner->setMadeAsFrameworkClass(true);
                objects_.push_back(std::move(inner));
            }
        }
    }
    ~FrameworkClassScope()
    {
        for (const auto& object : objects_)
            object->setMadeAsFrameworkClass(false);
    }
    // A copy would unmark the objects when it is destroyed, while the first scope still needs them
    // marked.
    FrameworkClassScope(const FrameworkClassScope&) = delete;
    FrameworkClassScope& operator=(const FrameworkClassScope&) = delete;

private:
    std::vector<std::shared_ptr<ObjectElement>> objects_;
};

// Two objects of one document whose classes would share a name: the later ones take the first free number
// from 2 ("TableViewCell2"), so that all files of a document compile together; their files follow.
void giveClassesNamesOfTheirOwn(const std::vector<std::shared_ptr<ObjectElement>>& objects)
{
    // The names the objects bring along, gathered first so that a made-up name does not take that
    // of a later object. With TableViewCell, TableViewCell and TableViewCell2, the second becomes
    // TableViewCell3 and the third keeps its name.
    std::set<std::string> natural;
    for (const auto& object : objects)
        natural.insert(object->typeName());
    std::set<std::string> given;
    for (const auto& object : objects) {
        auto name = object->typeName();
        if (given.count(name)) {
            int number = 2;
            while (given.count(name + std::to_string(number)) || natural.count(name + std::to_string(number)))
                ++number;
            name += std::to_string(number);
            object->setTypeName(name);
        }
        given.insert(std::move(name));
    }
}

}  // namespace

// An object without a user label matches no label, not even an empty one, whereas an object
// without an id matches the id "".
bool GeneratorUnit::selects(const ObjectElement& object) const
{
    switch (kind_) {
    case Kind::userLabel:
        return object.userLabel() && *object.userLabel() == value_;
    case Kind::id:
        return idText(object) == value_;
    }
    return false;
}

// processingErrors_ is declared before description_, so the text is built from the member once the
// list has been moved into it. Keeping the text lets what() return a pointer that lives as long as
// the error.
Generator::Error::Error(std::vector<OndrixError> processingErrors)
    : processingErrors_(std::move(processingErrors)), description_(describe(processingErrors_))
{
}

Generator::Generator(const std::shared_ptr<qo::Node>& node) : Generator(DocumentElement::make(node)) {}

// node_ is declared before document_ and so is initialized first, while the parameter still holds
// the document; swapping the two members would read the node through a moved-from pointer.
Generator::Generator(std::shared_ptr<DocumentElement> document)
    : node_(document->node()), document_(std::move(document))
{
}

// The order is cells, views, windows and view controllers, then the objects with a file unit from
// any depth of the tree. It sets the order of the files and decides which of two objects with the
// same class name keeps it.
std::vector<std::shared_ptr<ObjectElement>> Generator::topLevelObjects() const
{
    std::vector<std::shared_ptr<ObjectElement>> objects;
    appendObjectsWithoutOwnFile(objects, document_->cells());
    appendObjectsWithoutOwnFile(objects, document_->views());
    appendObjectsWithoutOwnFile(objects, document_->windows());
    appendObjectsWithoutOwnFile(objects, document_->viewControllers());
    for (const auto& element : document_->recursiveElements()) {
        if (!element->traits().contains(ElementTraits::definesFileUnit))
            continue;
        if (auto object = modelCast<ObjectElement>(element))
            objects.push_back(std::move(object));
    }
    return objects;
}

GeneratorResult Generator::generate(const EncodingSettings& settings, bool shouldThrowOnProcessingErrors,
                                    const std::optional<GeneratorUnit>& unit, const GeneratedFileHandler& onFile)
{
    // Errors are recorded through the document's context, which counts them: without one, none is gathered.
    const bool mayHaveErrors = !document_->context() || document_->context()->processingErrorCount() > 0;
    // A context that has counted no error spares the walk through the whole tree.
    if (auto errors = mayHaveErrors ? document_->recursiveAllProcessingErrors() : std::vector<OndrixError>();
        !errors.empty()) {
        const Error error(std::move(errors));
        if (shouldThrowOnProcessingErrors)
            throw error;
        qo::Assertion::failure(error);
    }

    auto objects = topLevelObjects();
    std::vector<std::shared_ptr<ObjectElement>> generated;
    for (const auto& object : objects) {
        if (object->hasToolkitClass())
            generated.push_back(object);
    }
    // Names are settled over every object that can get a file, before the unit narrows the list,
    // so a class is called the same whether its file is generated alone or with the others.
    giveClassesNamesOfTheirOwn(generated);
    if (unit) {
        std::vector<std::shared_ptr<ObjectElement>> selected;
        for (const auto& object : objects) {
            if (unit->selects(*object))
                selected.push_back(object);
        }
        // With no match the list stays whole, so a unit that fits nothing generates the full
        // document.
        if (!selected.empty())
            objects = std::move(selected);
    }

    GeneratorResult result;
    result.runtime = document_->context()->runtime();
    for (const auto& object : objects) {
        if (!object->hasToolkitClass()) {
            // Without a file to carry them, the object's errors would be lost, so they go to the
            // result itself.
            const auto errors = object->allProcessingErrors();
            result.processingErrors.insert(result.processingErrors.end(), errors.begin(), errors.end());
            continue;
        }
        if (auto file = generateFile(object, settings)) {
            // The handler gets the file before it is moved into the result, so what it changes,
            // such as releasing the lines, also holds for the stored file.
            if (onFile)
                onFile(*file);
            result.files.push_back(std::move(*file));
        }
    }
    return result;
}

std::optional<GeneratorFile> Generator::generateFile(const std::shared_ptr<ObjectElement>& object,
                                                     const EncodingSettings& settings) const
{
    UnitGeneratorContext context(object, settings);
    object->setTraits(object->traits() | ElementTraits::isRoot);
    object->prepare(context);
    context.renameReservedVariables();
    // Declared before the encoder runs and alive until the return, so the marks are in place for
    // all of the encoding and are taken back on an early return or an exception too.
    const FrameworkClassScope nested(*object);
    object->makeElementEncoder(context)->encode();
    context.addSetupUICall();
    const auto constraints = ConstraintsEncoder(context.constraints(), context).encode();
    context.addLayoutGroups(constraints.layout, constraints.variations);

    ClassTemplate classTemplate(object->typeName(), object->superClass(), object->context()->runtime());
    classTemplate.protocols() = object->adoptedProtocols();
    classTemplate.methods() = context.methodTemplates();
    classTemplate.constructors() = context.constructors();
    classTemplate.variables() = context.variableTemplates();
    classTemplate.aliases() = context.typeAliases();
    classTemplate.modules().insert(classTemplate.modules().end(), context.modules().begin(), context.modules().end());

    auto file = laidOutFile(classTemplate, settings);
    // An empty file is dropped before any errors are collected, so neither the file nor its
    // object's errors reach the result.
    if (file.isEmpty())
        return std::nullopt;
    file.objectID = idText(*object);
    // The type name may have been numbered by giveClassesNamesOfTheirOwn, so a second
    // TableViewCell is written to "TableViewCell2.swift".
    file.fileName = object->typeName() + ".swift";
    const auto subtree = object->childrens();
    // An object inside the class that has a file of its own is encoded in that file, so its encoding errors
    // are that file's: here they would be those of an earlier run, or none.
    std::set<const Element*> encodedElsewhere;
    for (const auto& element : subtree) {
        if (!element->traits().contains(ElementTraits::definesFileUnit))
            continue;
        encodedElsewhere.insert(element.get());
        for (const auto& inner : element->recursiveElements())
            encodedElsewhere.insert(inner.get());
    }
    // Processing errors are added before the check, so those of an object with a file of its own
    // also appear here; the check holds back just its encoding errors.
    const auto collect = [&file, &encodedElsewhere](const Element& element) {
        const auto processing = element.allProcessingErrors();
        file.processingErrors.insert(file.processingErrors.end(), processing.begin(), processing.end());
        if (encodedElsewhere.count(&element))
            return;
        const auto encoding = element.allEncodingErrors();
        file.encodingErrors.insert(file.encodingErrors.end(), encoding.begin(), encoding.end());
    };
    for (const auto& element : subtree)
        collect(*element);
    collect(*object);
    // Recognizers stand outside the views they are added to; their errors belong to the file too.
    std::set<const Element*> collected;
    for (const auto& element : subtree)
        collected.insert(element.get());
    collected.insert(object.get());
    auto views = subtree;
    views.push_back(object);
    for (const auto& element : views) {
        const auto view = modelCast<ViewElement>(element);
        if (!view)
            continue;
        for (const auto& recognizer : view->gestureRecognizers()) {
            // A recognizer may be in the subtree already or be shared by several views; the
            // insertion succeeds once, so its errors are not listed twice.
            if (collected.insert(recognizer.get()).second)
                collect(*recognizer);
        }
    }
    return file;
}

}  // namespace ondrix
