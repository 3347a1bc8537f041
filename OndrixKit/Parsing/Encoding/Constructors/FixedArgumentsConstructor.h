#pragma once
// A parameterless "init() {" whose super call passes fixed arguments: the initializer of generated
// subclasses that the framework can only make with values taken from the document (a table view's style,
// a collection view's layout, a Metal view's device, a web view's configuration, …).

#include "OndrixKit/Parsing/Encoding/Constructors/Constructor.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ondrix {

class Element;

// One "label: value" of the super call.
struct SuperArgument {
    std::string label;
    SourceCode value;
};

class FixedArgumentsConstructor : public Constructor {
public:
    // Custom, access internal. The super line carries the given node and attribute (none by default).
    FixedArgumentsConstructor(const EncodingContext& context, std::vector<SuperArgument> arguments,
                              std::string superNodeID = "", std::optional<std::string> superAttributeID = std::nullopt);

    const std::vector<SuperArgument>& arguments() const { return arguments_; }

    // "super.init(<label>: <value>, …)" two indents deep, on the super line's node and attribute.
    SourceIdentityPtr superCall() const;
    std::vector<SourceIdentityPtr> encode() const override;

private:
    std::vector<SuperArgument> arguments_;
    std::string superNodeID_;
    std::optional<std::string> superAttributeID_;
};

// "label: value, label: value" with label tokens.
SourceCode superArgumentList(const std::vector<SuperArgument>& arguments);

// The constructor list of such a class: the given constructor, then the archiving one, failable when the
// element's traits hold hasFailableCodingInitializer.
std::vector<std::shared_ptr<ConstructorType>> withCodingConstructor(std::shared_ptr<Constructor> constructor,
                                                                    const Element& element,
                                                                    const EncodingContext& context);

}  // namespace ondrix
