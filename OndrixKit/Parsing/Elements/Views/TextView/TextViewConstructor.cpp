/*
 * Builds the two initializers of a generated text view: a parameterless one whose super call has
 * fixed arguments, and the coding one. Both are given internal access.
 */
#include "OndrixKit/Parsing/Elements/Views/TextView/TextViewConstructor.h"

#include "OndrixKit/Generation/Constructors/CodingConstructor.h"
#include "OndrixKit/Parsing/Elements/Base/Element.h"

namespace ondrix {

TextViewConstructor::TextViewConstructor(const EncodingContext& context) : Constructor(Configuration::custom, context)
{
    setAccessLevel(AccessLevel::internal);
}

std::vector<SourceIdentityPtr> TextViewConstructor::encode() const
{
    // Joins the two labelled arguments with a comma and a space, giving "frame: CGRect(),
    // textContainer: nil". They must stay in this order, since Swift matches the labels of an
    // initializer by position.
    const auto arguments = SourceCode::methodParameter("frame", SourceCode::systemClassName("CGRect") +
                                                                    SourceCode::parentheses()) +
                           SourceCode::comma() + SourceCode::space() +
                           SourceCode::methodParameter("textContainer", SourceCode::nil());
    const auto superCall = indent(2) + SourceCode::keyword("super") + SourceCode::dot() + SourceCode::keyword("init") +
                           SourceCode::leftParenthesis() + arguments + SourceCode::rightParenthesis();
    // The opening line is "init() {" and the super call, already indented, is passed as the body.
    return linesAround(SourceCode::keyword("init") + SourceCode::parentheses() + SourceCode::space() +
                           SourceCode::leftCurlyBracket(),
                       unlinkedLine(superCall));
}

std::vector<std::shared_ptr<ConstructorType>> textViewConstructors(const Element& element,
                                                                   const EncodingContext& context)
{
    // Whether the coding initializer is failable is read from the element's traits now, so they
    // must be settled before this call.
    auto coding = std::make_shared<CodingConstructor>(
        context, element.traits().contains(ElementTraits::hasFailableCodingInitializer));
    coding->setAccessLevel(AccessLevel::internal);
    return {std::make_shared<TextViewConstructor>(context), coding};
}

}  // namespace ondrix
