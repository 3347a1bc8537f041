/*
 * Writes initializers whose super call takes a list of labelled values, and pairs such a
 * constructor with the archiving one. encode builds the header, superCall joins the arguments and
 * ties the line to its node and attribute, and linesAround from the base puts the added statements
 * around it.
 */
#include "OndrixKit/Parsing/Encoding/Constructors/FixedArgumentsConstructor.h"

#include "OndrixKit/Parsing/Elements/Base/Element.h"
#include "OndrixKit/Parsing/Encoding/Constructors/CodingConstructor.h"

namespace ondrix {

SourceCode superArgumentList(const std::vector<SuperArgument>& arguments)
{
    auto code = SourceCode::empty();
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // The separator goes before each argument but the first, so none trails: two arguments
        // give "a: x, b: y" and one gives "a: x". An empty list gives no text, which leaves
        // "super.init()".
        if (i > 0)
            code = code + SourceCode::comma() + SourceCode::space();
        code = code + SourceCode::methodParameter(arguments[i].label, arguments[i].value);
    }
    return code;
}

FixedArgumentsConstructor::FixedArgumentsConstructor(const EncodingContext& context, std::vector<SuperArgument> arguments,
                                                     std::string superNodeID,
                                                     std::optional<std::string> superAttributeID)
    : Constructor(Configuration::custom, context),
      arguments_(std::move(arguments)),
      superNodeID_(std::move(superNodeID)),
      superAttributeID_(std::move(superAttributeID))
{
}

SourceIdentityPtr FixedArgumentsConstructor::superCall() const
{
    auto code = indent(2) + SourceCode::keyword("super") + SourceCode::dot() + SourceCode::keyword("init") +
                SourceCode::leftParenthesis() + superArgumentList(arguments_) + SourceCode::rightParenthesis();
    // Made directly rather than with unlinkedLine, which would drop the node and attribute.
    return SourceIdentity::make(superNodeID_, superAttributeID_, std::move(code));
}

std::vector<SourceIdentityPtr> FixedArgumentsConstructor::encode() const
{
    return linesAround(SourceCode::keyword("init") + SourceCode::parentheses() + SourceCode::space() +
                           SourceCode::leftCurlyBracket(),
                       superCall());
}

std::vector<std::shared_ptr<ConstructorType>> withCodingConstructor(std::shared_ptr<Constructor> constructor,
                                                                    const Element& element,
                                                                    const EncodingContext& context)
{
    auto coding = std::make_shared<CodingConstructor>(
        context, element.traits().contains(ElementTraits::hasFailableCodingInitializer));
    // Independent of the given constructor's level: even if that one is private_, the archiving
    // initializer gets no access keyword.
    coding->setAccessLevel(AccessLevel::internal);
    return {std::move(constructor), std::move(coding)};
}

}  // namespace ondrix
