/*
 * Writes one parsed constraint as a Swift expression. encode wraps the result of code and ties it
 * to the constraint's node. code first rejects constraints with errors, without a kind or with
 * texts that are not numbers, then lets the kind choose one of three writers: one anchor against a
 * constant, two anchors, or the full initializer. The writers share the items set through
 * setItems, which replace document identifiers, so setItems has to come before encoding. They
 * dereference optional fields without checking, relying on what the kind guarantees.
 */
#include "OndrixKit/Parsing/Elements/Constraints/ConstraintEncoder.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Elements/Constraints/ConstraintElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/EncodingErrors.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/ValueText.h"

namespace ondrix {

namespace {

// The file its errors name; kept from where it was first written so that messages stay the same.
constexpr const char* encoderFile = "OndrixKit/Parsing/Encoding/Constraints/ConstraintEncoder";

using Relation = ConstraintElementRelation;

// The argument label of the anchor forms; the size form adds "Constant".
std::string anchorLabel(Relation relation)
{
    switch (relation) {
    case Relation::lessThanOrEqual: return "lessThanOrEqualTo";
    case Relation::equal: return "equalTo";
    case Relation::greaterThanOrEqual: return "greaterThanOrEqualTo";
    }
    // Reached only by a value outside the three cases; it gives the same label as equal.
    return "equalTo";
}

// A member written as one token covering the dot and the name.
SourceCode member(std::string_view name)
{
    return SourceCode::token("." + std::string(name), SourceCode::ID::enumerationValue);
}

// One argument of the full initializer, such as "multiplier: 1"; the placeholders are filled in
// list order.
SourceCode labelled(std::string label, const SourceCode& value)
{
    return SourceCode::expand("[*]: [*]", {SourceCode::argumentLabel(std::move(label)), value});
}

// A multiplier such as "0.5" or "16 / 9": numbers, joined by " / ".
bool isMultiplierText(std::string_view text)
{
    // The separator must match the one rewrittenMultiplier writes, spaces included, or ratios
    // would be refused here.
    constexpr std::string_view division = " / ";
    // Each pass checks the number before a separator and cuts both off. For "16 / 9" the separator
    // is at 2, "16" is checked, five characters go, and the "9" left over is checked by the last
    // line.
    for (auto at = text.find(division); at != std::string_view::npos; at = text.find(division)) {
        if (!isNumericText(text.substr(0, at)))
            return false;
        text.remove_prefix(at + division.size());
    }
    return isNumericText(text);
}

}  // namespace

SourceIdentityPtr ConstraintEncoder::encode(const EncodingContext& context)
{
    // Has to run before hasErrors is read below: writing the code can itself record an error on a
    // property, and the identity must show it.
    auto code = this->code(context);
    auto identity = SourceIdentity::make(element_->nodeID(), std::move(code));
    identity->setHasErrors(element_->hasErrors());
    return identity;
}

SourceCode ConstraintEncoder::code(const EncodingContext&)
{
    const auto& kind = element_->kind();
    // The order matters: the number check comes last because it records errors, and it is skipped
    // for a constraint that is already refused.
    if (element_->hasErrors() || !kind || !hasNumericTexts())
        return SourceCode::empty();
    // The branches are chosen at compile time by the payload's type, and each must return
    // SourceCode. A kind added to the variant without a branch here would end in the last one and
    // be written with the plain initializer.
    return std::visit(
        [this](const auto& payload) {
            using Case = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<Case, ConstraintElementKind::Dimension>)
                return pairedAnchorsCode(payload.multiplier);
            else if constexpr (std::is_same_v<Case, ConstraintElementKind::SimpleDimension>)
                return simpleDimensionCode(payload.constant);
            else if constexpr (std::is_same_v<Case, ConstraintElementKind::Anchored>)
                return pairedAnchorsCode(std::nullopt);
            else if constexpr (std::is_same_v<Case, ConstraintElementKind::CustomType>)
                return genericCode(payload.className);
            else
                return genericCode(std::nullopt);
        },
        kind->payload());
}

// Stops at the first text that fails, so a bad multiplier is not reported while the constant is
// bad too.
bool ConstraintEncoder::hasNumericTexts()
{
    const auto& constant = element_->constant();
    if (constant && !writtenNumbers(*constant, {constant->value()}, encoderFile, 75))
        return false;
    const auto& multiplier = element_->multiplier();
    const auto& multiplierProperty = element_->multiplierProperty();
    // The check sees the multiplier after its ratio was rewritten, so "x:2" would be reported as
    // "x / 2".
    if (multiplier && multiplierProperty && !isMultiplierText(*multiplier)) {
        addEncodingErrorOnce(*multiplierProperty,
                             OndrixError::Kind::UnableToEncode{simpleTypeNameOf(*multiplierProperty), *multiplier},
                             encoderFile, 82);
        return false;
    }
    return true;
}

// Used for initializer arguments. Unlike in receiver, a given `self` stays, because an argument
// cannot be left out the way a receiver can.
SourceCode ConstraintEncoder::itemCode(const std::optional<SourceCode>& given, const std::string& identifier)
{
    return given ? *given : SourceCode::variableName(identifier);
}

ConstraintEncoder::Receiver ConstraintEncoder::receiver(const std::optional<SourceCode>& given,
                                                        const std::string& identifier)
{
    // Starts with item and dot both empty, which is the form returned for a bare `self`.
    Receiver receiver;
    if (!given) {
        receiver.item = SourceCode::variableName(identifier);
    } else {
        const auto keywords = given->placesOf(SourceCode::ID::keyword);
        // The text alone is not enough: it must be plain tokens with a single keyword place
        // running from 0 to 4, the length of "self". A longer expression such as self.view, or a
        // "self" not marked as keyword, is kept as an item.
        const bool isSelfAlone = given->string() == "self" && given->hasPlainTokens() && keywords.size() == 1 &&
                                 keywords.front().lower == 0 && keywords.front().upper == 4;
        if (isSelfAlone)
            return receiver;
        receiver.item = *given;
    }
    // The dot is set only together with an item, so the templates give "view.leadingAnchor" or
    // "leadingAnchor" and no stray dot.
    receiver.dot = SourceCode::dot();
    return receiver;
}

// The first item decides if there is one; the owner counts only without it. The owner does not
// pass the `self` test of receiver, so it is written as given, with its dot.
ConstraintEncoder::Receiver ConstraintEncoder::firstReceiver() const
{
    if (const auto& first = element_->firstItem())
        return receiver(items_.first, first->value());
    if (items_.owner)
        return {*items_.owner, SourceCode::dot()};
    return {};
}

// Dereferences the constant, so callers must first check that the constraint has one.
SourceCode ConstraintEncoder::constantText() const
{
    return SourceCode::numericValue(zeroNormalized(element_->constant()->value()));
}

// Each form is one template: "<first item>.<anchor>.constraint(<label>: …)".
SourceCode ConstraintEncoder::simpleDimensionCode(const std::optional<std::string>& constant) const
{
    // A width with constant 44 on item view and no relation gives
    // view.widthAnchor.constraint(equalToConstant: 44).
    const auto first = firstReceiver();
    const auto anchor = ConstraintElement::anchorCode(*element_->firstAttribute());
    const auto keyword = SourceCode::keyword("constraint");
    const auto label = SourceCode::argumentLabel(anchorLabel(element_->relation().value_or(Relation::equal)) + "Constant");
    // Takes the text from the kind directly, without the zeroNormalized step of constantText.
    const auto value = SourceCode::numericValue(constant.value_or("0"));
    return SourceCode::expand("[*][*][*].[*]([*]: [*])", {&first.item, &first.dot, &anchor, &keyword, &label, &value});
}

// Writes the Anchored and Dimension kinds. The four templates differ only in whether a multiplier
// and a constant follow the second anchor; each list must match its template's placeholders in
// number and order.
SourceCode ConstraintEncoder::pairedAnchorsCode(const std::optional<std::string>& multiplier) const
{
    const auto first = firstReceiver();
    const auto anchor = ConstraintElement::anchorCode(*element_->firstAttribute());
    const auto keyword = SourceCode::keyword("constraint");
    const auto label = SourceCode::argumentLabel(anchorLabel(element_->relation().value_or(Relation::equal)));
    // resolveKind gives these two kinds only when second item and second attribute are both
    // present, so both can be dereferenced here and below. A given `self` is dropped on this side
    // too, as in equalTo: leadingAnchor.
    const auto second = receiver(items_.second, element_->secondItem()->value());
    const auto secondAnchor = ConstraintElement::anchorCode(*element_->secondAttribute());
    const bool hasConstant = bool(element_->constant());
    // The empty code is only a filler; the templates without a constant do not use it.
    const auto constant = hasConstant ? constantText() : SourceCode();
    const auto constantLabel = SourceCode::keyword("constant");
    if (!multiplier) {
        if (!hasConstant)
            return SourceCode::expand("[*][*][*].[*]([*]: [*][*][*])", {&first.item, &first.dot, &anchor, &keyword,
                                                                       &label, &second.item, &second.dot, &secondAnchor});
        return SourceCode::expand("[*][*][*].[*]([*]: [*][*][*], [*]: [*])",
                                  {&first.item, &first.dot, &anchor, &keyword, &label, &second.item, &second.dot,
                                   &secondAnchor, &constantLabel, &constant});
    }
    const auto multiplierLabel = SourceCode::keyword("multiplier");
    const auto factor = SourceCode::numericValue(*multiplier);
    if (!hasConstant)
        return SourceCode::expand("[*][*][*].[*]([*]: [*][*][*], [*]: [*])",
                                  {&first.item, &first.dot, &anchor, &keyword, &label, &second.item, &second.dot,
                                   &secondAnchor, &multiplierLabel, &factor});
    // Swift fixes the order of labelled arguments, so multiplier precedes constant:
    // a.widthAnchor.constraint(equalTo: b.heightAnchor, multiplier: 16 / 9, constant: 8).
    return SourceCode::expand("[*][*][*].[*]([*]: [*][*][*], [*]: [*], [*]: [*])",
                              {&first.item, &first.dot, &anchor, &keyword, &label, &second.item, &second.dot,
                               &secondAnchor, &multiplierLabel, &factor, &constantLabel, &constant});
}

// Writes every argument of the initializer, filling in a neutral value where the constraint has
// none. Margin attributes keep their own names here, such as .leadingMargin, and do not go through
// anchorCode.
SourceCode ConstraintEncoder::genericCode(const std::optional<std::string>& className) const
{
    const auto& element = *element_;
    const auto type = className ? SourceCode::className(*className) : SourceCode::systemClassName("NSLayoutConstraint");
    // An initializer needs an explicit first item, so without one the owner is named, or `self`
    // when there is no owner either.
    const auto first = element.firstItem() ? itemCode(items_.first, element.firstItem()->value())
                                           : items_.owner.value_or(SourceCode::keyword("self"));
    const auto second = element.secondItem() ? itemCode(items_.second, element.secondItem()->value())
                                             : SourceCode::nil();
    // Item and attribute fall back separately; with both missing the call reads toItem: nil,
    // attribute: .notAnAttribute.
    const auto secondAttribute =
        element.secondAttribute() ? member(rawValue(*element.secondAttribute())) : member("notAnAttribute");
    // The fallbacks 1 and 0 leave the relation unscaled and without offset.
    const auto multiplier = SourceCode::numericValue(element.multiplier().value_or("1"));
    const auto constant = element.constant() ? constantText() : SourceCode::numericValue("0");
    // The order and the repeated "attribute" label follow the initializer's signature, so entries
    // cannot be moved. The first attribute is dereferenced because a kind is resolved only when
    // there is one.
    const std::vector<SourceCode> arguments{
        labelled("item", first),
        labelled("attribute", member(rawValue(*element.firstAttribute()))),
        labelled("relatedBy", member(rawValue(element.relation().value_or(Relation::equal)))),
        labelled("toItem", second),
        labelled("attribute", secondAttribute),
        labelled("multiplier", multiplier),
        labelled("constant", constant),
    };
    return type + SourceCode::leftParenthesis() + joined(arguments, SourceCode::comma() + SourceCode::space()) +
           SourceCode::rightParenthesis();
}

}  // namespace ondrix
