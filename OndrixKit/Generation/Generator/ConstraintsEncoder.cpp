/*
 * Turns the layout constraints of a list of views into Swift statements. A constraint that needs
 * nothing but activation becomes one line, while the others get a do block with a local name, and
 * their variations become conditional statements that look the constraint up by identifier. Each
 * constraint's expression comes from encode, which first tries to hand resolved item names to the
 * encoder and otherwise swaps them into the finished code. That swap works on token positions, so
 * spans must be applied in the right order. Failed constraints carry an error flag, which the
 * statement builders check.
 */
#include "OndrixKit/Generation/Generator/ConstraintsEncoder.h"

#include "OndrixKit/Parsing/Elements/Base/ModelCast.h"
#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Elements/Connections/OutletProperty.h"
#include "OndrixKit/Parsing/Elements/Constraints/ConstraintElement.h"
#include "OndrixKit/Parsing/Elements/Constraints/ConstraintEncoder.h"
#include "OndrixKit/Parsing/Elements/Constraints/ConstraintVariationElement.h"
#include "OndrixKit/Parsing/Elements/Constraints/ConstraintsElement.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/Variations/VariationElementEncoder.h"
#include "OndrixKit/Parsing/Elements/View/Properties/LayoutGuideProperty.h"
#include "OndrixKit/Parsing/Elements/View/ViewElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/Properties/ViewControllerLayoutGuideProperty.h"
#include "OndrixKit/Parsing/Encoding/AccessLevel.h"
#include "OndrixKit/Parsing/Encoding/Context/GeneratorContext.h"
#include "OndrixKit/Parsing/Encoding/EncodingContext.h"
#include "OndrixKit/Parsing/Properties/Complex/MaskElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/EncodingErrors.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

#include "Foundation/NSString.h"

#include <algorithm>

namespace ondrix {

namespace {

using qo::SwiftSymbolTokenID;
using qo::SwiftTokenID;

// A token's place in its fragment, in UTF-16 units.
struct Span {
    // The upper bound is exclusive: the word self at the start of a fragment is {0, 4}.
    std::size_t lower;
    std::size_t upper;
};

// Gives nothing when the token's range has no counterpart in the text, and callers then skip the
// token.
std::optional<Span> spanOf(const qo::Token& token, const NSString& text)
{
    const auto range = token.range().nsRange(text);
    if (!range)
        return std::nullopt;
    return Span{std::size_t(range->location), std::size_t(range->location + range->length)};
}

// Token places count UTF-16 units while std::string counts UTF-8 bytes, so each place must pass
// through here before substr. After one "é" the UTF-16 offset is 1 but the byte offset is 2.
std::size_t byteOffset(std::string_view utf8, std::size_t utf16Offset)
{
    return byteOffsetOf(utf8, utf16Offset);
}

// The word tokens of the kind, in order of position.
std::vector<Span> wordSpans(const SourceCode& code, SwiftTokenID id, std::string_view word)
{
    std::vector<Span> spans;
    if (code.hasPlainTokens()) {
        // The tokens' places are their marks: no token objects and no UTF-16 copy of the text.
        for (const auto& place : code.placesOf(id)) {
            const auto a = byteOffset(code.string(), place.lower);
            const auto b = byteOffset(code.string(), place.upper);
            if (std::string_view(code.string()).substr(a, b - a) == word)
                spans.push_back({place.lower, place.upper});
        }
        // Callers take the first span as the first occurrence, so the order must be by position
        // whatever order the tokens came in.
        std::sort(spans.begin(), spans.end(), [](const Span& x, const Span& y) { return x.lower < y.lower; });
        return spans;
    }
    const NSString text(code.string());
    for (const auto& token : code.tokens()) {
        // Tokens of another class, or of another kind, cannot match and are passed over.
        const auto* swift = modelCast<const qo::SwiftToken>(token.get());
        if (!swift || swift->id() != id)
            continue;
        const auto span = spanOf(*token, text);
        if (!span)
            continue;
        const auto a = byteOffset(code.string(), span->lower);
        const auto b = byteOffset(code.string(), span->upper);
        if (std::string_view(code.string()).substr(a, b - a) == word)
            spans.push_back(*span);
    }
    std::sort(spans.begin(), spans.end(), [](const Span& x, const Span& y) { return x.lower < y.lower; });
    return spans;
}

// The text under the span replaced by the fragment with its tokens; tokens inside the span go, those
// behind it move.
SourceCode replacing(const SourceCode& code, Span span, const SourceCode& replacement)
{
    // Plain tokens can be replaced by place alone. The rest of the function does the same with
    // token objects, by cutting the code into a head and a tail around the span.
    if (code.hasPlainTokens())
        return code.replacingPlace({span.lower, span.upper}, replacement);
    const NSString text(code.string());
    std::vector<SourceCode::TokenPtr> head;
    std::vector<SourceCode::TokenPtr> tail;
    for (const auto& token : code.tokens()) {
        const auto place = spanOf(*token, text);
        if (!place)
            continue;
        // A token that ends before the span keeps its place. One that starts behind it is counted
        // from the end of the span, since the tail's text begins there: with span {0, 2}, a dot at
        // {2, 3} becomes {0, 1} in the tail. A token that overlaps the span meets neither test and
        // is dropped.
        if (place->upper <= span.lower)
            head.push_back(token->copy(qo::QORTextRange(qo::QORTextMode::utf16, NSInteger(place->lower),
                                                        NSInteger(place->upper))));
        else if (place->lower >= span.upper)
            tail.push_back(token->copy(qo::QORTextRange(qo::QORTextMode::utf16, NSInteger(place->lower - span.upper),
                                                        NSInteger(place->upper - span.upper))));
    }
    const auto& string = code.string();
    const auto a = byteOffset(string, span.lower);
    const auto b = byteOffset(string, span.upper);
    // Joining the pieces moves the replacement's and the tail's tokens behind the text in front of
    // them, so no length difference has to be worked out here.
    return SourceCode(string.substr(0, a), std::move(head)) + replacement + SourceCode(string.substr(b), std::move(tail));
}

// The places of the dot symbols, from the token objects.
void collectDots(const SourceCode& code, std::vector<Span>& dots)
{
    const NSString text(code.string());
    for (const auto& token : code.tokens()) {
        const auto* symbol = modelCast<const qo::SwiftSymbolToken>(token.get());
        if (symbol && symbol->id() == SwiftSymbolTokenID::dot) {
            if (auto span = spanOf(*token, text))
                dots.push_back(*span);
        }
    }
}

// The first "self" keyword that a dot follows, with that dot, taken out.
SourceCode removingFirstSelfReceiver(const SourceCode& code)
{
    std::vector<Span> dots;
    if (code.hasPlainTokens()) {
        for (const auto& place : code.placesOf(SwiftSymbolTokenID::dot))
            dots.push_back({place.lower, place.upper});
    } else {
        collectDots(code, dots);
    }
    // The dot must start exactly where the keyword ends. In "self.leadingAnchor" the keyword is
    // {0, 4} and the dot {4, 5}, so {0, 5} is removed and "leadingAnchor" remains. A self passed
    // as an argument has no dot behind it and stays.
    for (const Span& self : wordSpans(code, SwiftTokenID::keyword, "self")) {
        const bool isReceiver =
            std::any_of(dots.begin(), dots.end(), [&self](const Span& dot) { return dot.lower == self.upper; });
        if (isReceiver)
            return replacing(code, Span{self.lower, self.upper + 1}, SourceCode());
    }
    return code;
}

bool isRoot(const Element& element)
{
    return element.traits().contains(ElementTraits::isRoot);
}

// `view.` in front of an expression, unless the view is the generated class.
SourceCode receiverOf(const ViewElement& view)
{
    // Members of the generated class are reached without a receiver, so the root view yields an
    // empty fragment instead of "self.".
    if (isRoot(view))
        return SourceCode();
    return view.variable().code() + SourceCode::dot();
}

// A line of the constraint's node and attribute, which shares their texts with the constraint's own line.
SourceIdentityPtr lineOf(const SourceIdentity& origin, SourceCode code)
{
    auto line = origin.withCode(std::move(code));
    line->setHasErrors(false);
    return line;
}

CodeUnitPtr unitOf(std::vector<SourceIdentityPtr> lines, const AvailabilityPtr& availability)
{
    // Without an availability the lines form a plain unit; with one, the whole unit carries it.
    if (availability)
        return std::make_shared<AvailabilityCodeUnit>(std::move(lines), availability);
    return std::make_shared<CodeUnit>(std::move(lines));
}

}  // namespace

ConstraintsEncoder::Result ConstraintsEncoder::encode()
{
    Result result;
    // Activations are collected apart, because they go behind the blocks of all views. For views A
    // and B with both kinds the layout holds blocks A, blocks B, activations A, activations B. A
    // view that yields nothing adds no group.
    std::vector<StatementsGroup> activations;
    for (const auto& view : views_) {
        if (auto blocks = constraintBlocks(*view); !blocks.empty())
            result.layout.emplace_back(std::move(blocks));
        if (auto lines = activationStatements(*view); !lines.empty())
            activations.emplace_back(std::move(lines));
    }
    result.layout.insert(result.layout.end(), activations.begin(), activations.end());
    // Variations are returned separately from the layout. Their statements find a constraint by
    // the identifier that its block assigns, so the layout has to run before them.
    for (const auto& view : views_) {
        auto groups = variationStatements(*view);
        result.variations.insert(result.variations.end(), groups.begin(), groups.end());
    }
    return result;
}

// Pairs each constraint of the view with whether it starts out active. An excluded constraint
// stays in the list marked inactive, because an outlet may still need it: with c1 and c2 present
// and c2 excluded, the result is c1 active and c2 inactive.
std::vector<ConstraintsEncoder::Status> ConstraintsEncoder::constraints(const ViewElement& view) const
{
    const auto container = view.constraintsElement();
    if (!container)
        return {};
    std::vector<std::string> excluded;
    // Only the variation with the key "default" counts here, and only if it holds a mask. Several
    // such variations add up their exclusions.
    for (const auto& variation : view.elementsFor<VariationElement>()) {
        if (variation->key() != "default" || variation->elementsFor<MaskElement>().empty())
            continue;
        const auto references = variation->excludedConstraints();
        excluded.insert(excluded.end(), references.begin(), references.end());
    }
    std::vector<Status> statuses;
    for (const auto& constraint : container->constraintsWithoutPlaceholders()) {
        const bool isExcluded = std::find(excluded.begin(), excluded.end(), constraint->objectID()) != excluded.end();
        statuses.push_back({constraint, !isExcluded});
    }
    return statuses;
}

std::vector<std::shared_ptr<OutletProperty>> ConstraintsEncoder::outletsOf(const ConstraintElement& constraint) const
{
    return DocumentContext::of(constraint).destinations(constraint.objectID());
}

// Decides which builder takes a constraint: activationStatements takes the simple ones, while
// constraintBlocks and variationStatements skip them. An identifier, priority, outlet, variation
// or inactive state needs a local name or a lookup, which a single activation line cannot offer. A
// new property that needs its own statement must be tested here too, or simple constraints would
// lose it.
bool ConstraintsEncoder::isSimple(const Status& status) const
{
    const auto& constraint = *status.constraint;
    return !constraint.identifier() && !constraint.priority() && outletsOf(constraint).empty() &&
           constraint.elementsFor<ConstraintVariationElement>().empty() && status.isActive;
}

// Resolves an item's ID to the Swift expression for it, trying the view itself, its layout guides,
// the controller's guides, a view that the view can look up, and last the views nested in it. The
// first match wins. An ID that matches nothing gives an item without code, which encode treats as
// unresolved.
ConstraintsEncoder::Item ConstraintsEncoder::itemExpression(const ViewElement& view, const std::string& itemID) const
{
    if (itemID == view.objectID())
        return {isRoot(view) ? SourceCode::keyword("self") : view.variable().code(), nullptr};
    // The guide's name follows the view's receiver, such as "box.safeAreaLayoutGuide" for a view
    // with variable box, and stands alone for the root view. The guide's availability travels
    // along, so that the finished statement can carry it.
    const auto guide = [&view](const LayoutGuideProperty& property, std::string name) -> Item {
        return {receiverOf(view) + SourceCode::propertyName(std::move(name)), property.availability()};
    };
    if (const auto safeArea = view.propertyFor<SafeAreaLayoutGuideProperty>(); safeArea && safeArea->id() == itemID)
        return guide(*safeArea, "safeAreaLayoutGuide");
    if (const auto content = view.propertyFor<ContentLayoutGuideProperty>(); content && content->id() == itemID)
        return guide(*content, "contentLayoutGuide");
    if (const auto frame = view.propertyFor<FrameLayoutGuideProperty>(); frame && frame->id() == itemID)
        return guide(*frame, "frameLayoutGuide");
    if (const auto keyboard = view.propertyFor<KeyboardLayoutGuideProperty>(); keyboard && keyboard->id() == itemID)
        return guide(*keyboard, "keyboardLayoutGuide");
    // A controller's guides stand in its "layoutGuides" child, not on its view.
    if (const auto controllerGuide = DocumentContext::of(view).layoutGuide(itemID))
        return {SourceCode::propertyName(controllerGuide->instanceName()), nullptr};
    // A view left out of the file has no variable to name.
    if (const auto subview = view.view(itemID); subview && subview->variable().hasText())
        return {subview->variable().code(), nullptr};
    if (const auto nested = nestedView(view, itemID); nested && nested->variable().hasText())
        return {nested->variable().code(), nullptr};
    return {};
}

// Searches the view's recursive elements through an index that is built on the first request and
// kept for that view. The index is keyed by the view's address and is not refreshed, so views must
// stay alive and their trees unchanged while this encoder is in use. When an ID occurs twice, the
// first view found keeps it. An unknown ID gives null.
std::shared_ptr<ViewElement> ConstraintsEncoder::nestedView(const ViewElement& view, const std::string& itemID) const
{
    auto [entry, isNew] = nestedViews_.try_emplace(&view);
    auto& views = entry->second;
    if (isNew) {
        for (const auto& element : view.recursiveElements()) {
            if (auto nested = modelCast<ViewElement>(element); nested && !nested->objectID().empty())
                views.try_emplace(nested->objectID(), std::move(nested));
        }
    }
    const auto found = views.find(itemID);
    return found == views.end() ? nullptr : found->second;
}

namespace {

// Whether an item's code can be put in before the expression is made, with the text that putting it in
// afterwards gives: code without the keyword `self` (nothing follows it to take away), or the keyword alone,
// whose dot the encoder leaves out with it.
bool isPlacedAsWritten(const SourceCode& item)
{
    // This is a plain substring search, so a variable called "myselfView" fails it too. Such an
    // item is not refused; it only takes the longer route through encode.
    if (item.string().find("self") == std::string::npos)
        return true;
    if (item.string() != "self" || !item.hasPlainTokens())
        return false;
    // The text alone does not settle it: the four characters must also be one keyword token
    // covering {0, 4}.
    const auto keywords = item.placesOf(SwiftTokenID::keyword);
    return keywords.size() == 1 && keywords.front().lower == 0 && keywords.front().upper == 4;
}

}  // namespace

// The direct route: resolves both items first and lets the encoder write them in place. An empty
// result means that this route does not fit, not that the constraint is wrong. No error is
// recorded for an unresolved item here, since encode then takes the other route and does that
// itself.
std::optional<ConstraintsEncoder::Encoded> ConstraintsEncoder::encodeResolved(
    const ViewElement& view, const std::shared_ptr<ConstraintElement>& element) const
{
    const auto& constraint = *element;
    const auto& kind = constraint.kind();
    // The simple dimension names no second item, so one that is given is refused: encode() records that.
    if (constraint.secondItem() && kind && kind->as<ConstraintElementKind::SimpleDimension>())
        return std::nullopt;
    Item first;
    Item second;
    for (const auto& [property, item] : {std::pair{&constraint.firstItem(), &first},
                                         std::pair{&constraint.secondItem(), &second}}) {
        // A missing item is allowed and leaves its code unset. An item that is present must have
        // an ID and resolve to code that can be placed directly, or the whole route is given up.
        if (!*property)
            continue;
        if ((*property)->value().empty())
            return std::nullopt;
        *item = itemExpression(view, (*property)->value());
        if (!item->code || !isPlacedAsWritten(*item->code))
            return std::nullopt;
    }
    ConstraintEncoder encoder(element);
    ConstraintEncoder::Items items{std::move(first.code), std::move(second.code), std::nullopt};
    // Without a first item the constraint applies to the view that holds it. A view other than the
    // root has to be named, as the generated class is not that view.
    if (!constraint.firstItem() && !isRoot(view))
        items.owner = view.variable().code();
    encoder.setItems(std::move(items));
    // One statement carries one availability, and the first item's takes precedence over the
    // second's.
    return Encoded{encoder.encode(context_.settings()), first.availability ? first.availability : second.availability};
}

ConstraintsEncoder::Encoded ConstraintsEncoder::encode(const ViewElement& view,
                                                       const std::shared_ptr<ConstraintElement>& element) const
{
    if (auto encoded = encodeResolved(view, element))
        return std::move(*encoded);
    const auto& constraint = *element;
    // The longer route: the constraint is encoded with the raw IDs as variable names, and the
    // token spans of those names are then replaced by the resolved expressions.
    const auto identity = ConstraintEncoder(element).encode(context_.settings());
    SourceCode code = identity->code();

    // Both items are found in the code as written, so that an expression put in for the first cannot be
    // taken for the second.
    std::optional<Span> firstSpan;
    std::optional<Span> secondSpan;
    if (constraint.firstItem()) {
        const auto spans = wordSpans(code, SwiftTokenID::variableName, constraint.firstItem()->value());
        if (!spans.empty())
            firstSpan = spans.front();
    }
    // Both items may have the same ID, so the second takes the first occurrence that is not
    // already the first item's. With the ID at positions 0 and 30, the first item gets 0 and the
    // second gets 30.
    if (constraint.secondItem()) {
        for (const Span& span : wordSpans(code, SwiftTokenID::variableName, constraint.secondItem()->value())) {
            if (!firstSpan || span.lower != firstSpan->lower) {
                secondSpan = span;
                break;
            }
        }
    }
    Item first;
    Item second;
    if (constraint.firstItem())
        first = itemExpression(view, constraint.firstItem()->value());
    if (constraint.secondItem())
        second = itemExpression(view, constraint.secondItem()->value());
    // An item that names nothing of the file is refused rather than written as it stands.
    bool isUnresolved = false;
    // An item passes when it was found in the code and also has an expression. Nothing is recorded
    // when the encoder has already failed or written nothing. Both items are checked before the
    // refusal, so two bad IDs give two errors in one run.
    const auto check = [&](const std::shared_ptr<StringProperty>& item, const std::optional<Span>& span,
                           const Item& expression, int line) {
        if (!item || identity->hasErrors() || identity->code().isEmpty() || (span && expression.code))
            return;
        addEncodingErrorOnce(*item, OndrixError::Kind::UnableToEncode{simpleTypeNameOf(*item), item->value()},
                             "OndrixKit/Generation/Generator/ConstraintsEncoder", line);
        isUnresolved = true;
    };
    check(constraint.firstItem(), firstSpan, first, 262);
    check(constraint.secondItem(), secondSpan, second, 263);
    if (isUnresolved) {
        // The refused result keeps the node and attribute of the constraint but has no code. The
        // error flag is what makes the statement builders skip it.
        auto refused = SourceIdentity::make(identity->nodeID(), identity->attributeID(), SourceCode::empty());
        refused->setHasErrors(true);
        return {refused, nullptr};
    }

    // The later span is replaced first, so that the earlier one keeps its place.
    const auto substitute = [&code](const std::optional<Span>& span, const Item& item) {
        if (!span || !item.code)
            return;
        // A root item puts in the keyword self, which is not wanted in front of a dot:
        // "ID.leadingAnchor" becomes "self.leadingAnchor" and then "leadingAnchor".
        code = removingFirstSelfReceiver(replacing(code, *span, *item.code));
    };
    // Swapping in a longer name moves everything behind it. With spans {0, 2} and {20, 22},
    // writing six characters over the first would put the second at {24, 26}, and its stored span
    // would cut the wrong text. The other branch also serves the case of a single item, as
    // substitute does nothing without a span.
    if (firstSpan && secondSpan && secondSpan->lower > firstSpan->lower) {
        substitute(secondSpan, second);
        substitute(firstSpan, first);
    } else {
        substitute(firstSpan, first);
        substitute(secondSpan, second);
    }

    // With no first item the code speaks of the generated class, which is right only for the root
    // view. In the initializer form the first self keyword is replaced by the view's variable. The
    // anchor form starts with the anchor, so the variable goes in front: "widthAnchor" becomes
    // "box.widthAnchor" for a view with variable box. A constraint without a kind is handled as
    // the initializer form.
    if (!constraint.firstItem() && !isRoot(view)) {
        const auto kind = constraint.kind();
        const bool isInitializerForm = !kind || !kind->isAnchorBased();
        if (isInitializerForm) {
            if (const auto selves = wordSpans(code, SwiftTokenID::keyword, "self"); !selves.empty())
                code = replacing(code, selves.front(), view.variable().code());
        } else {
            code = view.variable().code() + SourceCode::dot() + code;
        }
    }

    // The code was changed in a separate copy, so a new identity is made for it with the same
    // node, attribute and error state.
    auto result = SourceIdentity::make(identity->nodeID(), identity->attributeID(), std::move(code));
    result->setHasErrors(identity->hasErrors());
    return {result, first.availability ? first.availability : second.availability};
}

// Writes one line for each simple constraint, the constraint expression followed by ".isActive =
// true". Constraints that failed to encode are left out, and the others of the view are still
// written.
std::vector<CodeUnitPtr> ConstraintsEncoder::activationStatements(const ViewElement& view) const
{
    std::vector<CodeUnitPtr> units;
    for (const auto& status : constraints(view)) {
        if (!isSimple(status))
            continue;
        const auto encoded = encode(view, status.constraint);
        if (encoded.identity->hasErrors())
            continue;
        const auto isActive = SourceCode::propertyName("isActive");
        auto line = lineOf(*encoded.identity, SourceCode::expand("[*].[*] = true", {&encoded.identity->code(), &isActive}));
        units.push_back(unitOf({std::move(line)}, encoded.availability));
    }
    return units;
}

std::vector<CodeUnitPtr> ConstraintsEncoder::constraintBlocks(const ViewElement& view) const
{
    const auto& settings = context_.settings();
    // The priority type has a different name on each platform family: NSLayoutConstraint.Priority
    // in AppKit, UILayoutPriority elsewhere.
    const bool isAppKit = view.context()->runtime() == TargetRuntime::macOS;
    std::vector<CodeUnitPtr> units;
    for (const auto& status : constraints(view)) {
        if (isSimple(status))
            continue;
        const auto& constraint = *status.constraint;
        const auto encoded = encode(view, status.constraint);
        if (encoded.identity->hasErrors())
            continue;
        const auto outlets = outletsOf(constraint);
        if (!status.isActive && outlets.empty())
            continue;
        // A priority that is not a number is recorded on its property and leaves the constraint out.
        const auto priority = constraint.priority() ? constraint.priority()->value(settings) : SourceCode::empty();
        if (constraint.priority() && priority.isEmpty())
            continue;

        // The local name comes from the outlet only when there is exactly one. With none, with
        // several, or when the title yields an empty name, it stays "constraint". Repeating it is
        // harmless because each do block has its own scope.
        std::string localName = "constraint";
        if (outlets.size() == 1) {
            if (auto name = Class::fromTitle(outlets.front()->property()).name; !name.empty())
                localName = std::move(name);
        }
        const auto name = SourceCode::variableName(localName);
        std::vector<SourceCode> lines;
        lines.push_back(SourceCode::expand("let [*] = [*]", {name, encoded.identity->code()}));
        // A constraint's own identifier comes first. Without one, a constraint that has variations
        // gets its document ID as identifier, so that the lookup from variationStatements can find
        // it at run time. Other constraints get no identifier line.
        if (const auto& identifier = constraint.identifier())
            lines.push_back(SourceCode::expand("[*].[*] = [*]", {name, SourceCode::propertyName("identifier"),
                                                                identifier->value(settings)}));
        else if (!constraint.elementsFor<ConstraintVariationElement>().empty() && constraint.id())
            lines.push_back(SourceCode::expand("[*].[*] = [*]", {name, SourceCode::propertyName("identifier"),
                                                                constraint.id()->value(settings)}));
        if (constraint.priority()) {
            const auto type = isAppKit ? SourceCode::expand("[*].[*]", {SourceCode::systemClassName("NSLayoutConstraint"),
                                                                        SourceCode::systemClassName("Priority")})
                                       : SourceCode::systemClassName("UILayoutPriority");
            lines.push_back(SourceCode::expand("[*].[*] = [*]([*]: [*])",
                                               {name, SourceCode::propertyName("priority"), type,
                                                SourceCode::argumentLabel("rawValue"), priority}));
        }
        // Activation comes after the identifier and priority lines, so the constraint is fully set
        // up when it takes effect. Changing an installed constraint between required and optional
        // priority can raise an exception in Auto Layout.
        lines.push_back(SourceCode::expand("[*].[*] = [*]", {name, SourceCode::propertyName("isActive"),
                                                            SourceCode::booleanValue(status.isActive)}));
        // No single outlet can give the name here, so the outlets are listed in a comment instead,
        // for example // Constraint bound to 2 outlets: "top", "side".
        if (outlets.size() >= 2) {
            std::string comment = "// Constraint bound to " + std::to_string(outlets.size()) + " outlets: ";
            for (std::size_t index = 0; index < outlets.size(); ++index) {
                if (index > 0)
                    comment += ", ";
                // Escaped, so that no outlet name can end the comment line.
                comment += "\"" + escapedStringLiteral(outlets[index]->property()) + "\"";
            }
            lines.push_back(SourceCode::commentToken(comment + ".", SourceCode::CommentID::generic));
        }

        // The lines are wrapped in "do {" and "}" with one indent inside. They all take node and
        // attribute from the encoded constraint.
        std::vector<SourceIdentityPtr> block{lineOf(*encoded.identity, SourceCode::expand("do {"))};
        const auto indent = SourceCode::whitespace(settings.indent());
        for (auto& line : lines)
            block.push_back(lineOf(*encoded.identity, indent + line));
        block.push_back(lineOf(*encoded.identity, SourceCode::expand("}")));
        // The blank unit goes in front of each block but the first, so the view's list neither
        // starts nor ends with one.
        if (!units.empty())
            units.push_back(std::make_shared<CodeUnit>(SourceIdentity::make("", SourceCode())));
        // Availability is put on the block as a whole, since the local constant exists only inside
        // it.
        units.push_back(unitOf(std::move(block), encoded.availability));
    }
    return units;
}

// Writes the statements that change a constraint under a variation's conditions. The constraint's
// local name is gone by then, so each statement starts with a lookup among the view's constraints.
std::vector<StatementsGroup> ConstraintsEncoder::variationStatements(const ViewElement& view) const
{
    const auto& settings = context_.settings();
    std::vector<StatementsGroup> groups;
    for (const auto& status : constraints(view)) {
        if (isSimple(status))
            continue;
        const auto& constraint = *status.constraint;
        const auto variations = constraint.elementsFor<ConstraintVariationElement>();
        if (variations.empty())
            continue;
        // The choice must match the identifier line in constraintBlocks, own identifier before
        // document ID, or the lookup would search for a value that was never assigned. Without
        // either there is nothing to search for.
        const auto& key = constraint.identifier() ? constraint.identifier() : constraint.id();
        if (!key)
            continue;
        // For a view with variable box this reads box.constraints.first(where: { $0.identifier ==
        // key })?. with the encoded key in its place. The closing "?." lets a statement follow
        // directly and makes it do nothing when no constraint matches.
        const auto lookup = receiverOf(view) +
                            SourceCode::expand("[*].[*]([*]: { [*].[*] == [*] })?.",
                                               {SourceCode::propertyName("constraints"), SourceCode::methodName("first"),
                                                SourceCode::argumentLabel("where"), SourceCode::keyword("$0"),
                                                SourceCode::propertyName("identifier"), key->value(settings)});
        for (const auto& variation : variations) {
            // The trait is set on the variation element itself and stays set after this call. The
            // receiver of its statements is the lookup put in front below.
            variation->setTraits(variation->traits() | ElementTraits::isRoot);
            for (const auto& group : VariationElementEncoder(variation, context_).statementGroups()) {
                std::vector<CodeUnitPtr> units;
                for (const auto& unit : group.statements())
                    units.push_back(unit->prepending(lookup));
                // The statements are rebuilt with the lookup, while the conditions of the group
                // are carried over unchanged.
                groups.emplace_back(std::move(units), group.conditions());
            }
        }
    }
    return groups;
}

}  // namespace ondrix
