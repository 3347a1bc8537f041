#pragma once
// Turns a parsed document into Swift source files: one file per top-level object (cells, views,
// windows and view controllers of the document, and every object that asks for a file of its own).

#include "OndrixKit/Generation/Generator/GeneratorFile.h"
#include "OndrixKit/Parsing/Elements/Base/Module.h"
#include "OndrixKit/Parsing/Encoding/AccessLevel.h"

#include "vynFoundationTypes/Node.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ondrix {

class ClassTemplate;
class DocumentElement;
class EncodingSettings;
class ObjectElement;

// Restricts a generation to the top-level objects with a user label or an identifier.
class GeneratorUnit {
public:
    enum class Kind { userLabel, id };

    static GeneratorUnit userLabel(std::string label) { return {Kind::userLabel, std::move(label)}; }
    // An object without an "id" attribute has the identifier "".
    static GeneratorUnit id(std::string identifier) { return {Kind::id, std::move(identifier)}; }

    Kind kind() const { return kind_; }
    const std::string& value() const { return value_; }
    bool selects(const ObjectElement& object) const;

private:
    GeneratorUnit(Kind kind, std::string value) : kind_(kind), value_(std::move(value)) {}

    Kind kind_;
    std::string value_;
};

class Generator {
public:
    // Thrown by strict generation of a document with processing errors.
    class Error : public std::exception {
    public:
        explicit Error(std::vector<OndrixError> processingErrors);
        const std::vector<OndrixError>& processingErrors() const { return processingErrors_; }
        const char* what() const noexcept override { return description_.c_str(); }

    private:
        std::vector<OndrixError> processingErrors_;
        std::string description_;
    };

    // Parses the root node first; what the parse entry throws passes on.
    explicit Generator(const std::shared_ptr<qo::Node>& node);
    explicit Generator(std::shared_ptr<DocumentElement> document);

    const std::vector<Module>& modules() const { return modules_; }
    std::vector<Module>& modules() { return modules_; }
    const std::vector<Class>& classes() const { return classes_; }
    std::vector<Class>& classes() { return classes_; }
    const std::shared_ptr<qo::Node>& node() const { return node_; }
    const std::shared_ptr<DocumentElement>& document() const { return document_; }

    // Throws Error only when strict and the document has processing errors; otherwise reports them
    // once and generates whatever the document holds. A unit that selects nothing selects everything.
    // The top-level objects keep the isRoot trait afterwards. Each file passes through onFile, when given.
    GeneratorResult generate(const EncodingSettings& settings, bool shouldThrowOnProcessingErrors,
                             const std::optional<GeneratorUnit>& unit = std::nullopt,
                             const GeneratedFileHandler& onFile = {});

    // The document's top-level objects in file order.
    std::vector<std::shared_ptr<ObjectElement>> topLevelObjects() const;

    // The lines of a class file, without line feeds.
    static std::vector<SourceIdentityPtr> render(const ClassTemplate& classTemplate, const EncodingSettings& settings);
    // The same lines, each ending with a line feed, as the file holds them.
    static std::vector<SourceIdentityPtr> renderFile(const ClassTemplate& classTemplate,
                                                     const EncodingSettings& settings);
    // The file renderFile writes, laid out: its lines are written when they are first asked for.
    static GeneratorFile laidOutFile(const ClassTemplate& classTemplate, const EncodingSettings& settings);
    // A method's lines one indentation step deeper; blank lines stay as they are.
    static std::vector<SourceIdentityPtr> memberLines(const std::vector<SourceIdentityPtr>& lines,
                                                      const EncodingSettings& settings);

private:
    std::optional<GeneratorFile> generateFile(const std::shared_ptr<ObjectElement>& object,
                                              const EncodingSettings& settings) const;

    std::vector<Module> modules_;
    std::vector<Class> classes_;
    std::shared_ptr<qo::Node> node_;
    std::shared_ptr<DocumentElement> document_;
};

}  // namespace ondrix
