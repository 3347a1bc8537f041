/*
 * Turns a parsed attributed string into Swift statements that build it in a local variable and
 * pass it to its owner. encodeUnits takes the final statement from the mode and the building
 * statements from fragmentsCode, and joins them in one code unit. fragmentsCode works run by run
 * and calls attributesCode for the runs that have attributes, whose dictionary has to be declared
 * before the line that names it. The "do" block, the indentation and the availability check are
 * added in codeInContext, so until then the final statement can be prefixed or extended apart from
 * the rest.
 */
#include "OndrixKit/Parsing/Elements/ATS/AttributedStringEncoder.h"

#include "OndrixKit/Parsing/Elements/ATS/AttributedStringAttributesElement.h"
#include "OndrixKit/Parsing/Elements/ATS/AttributedStringElement.h"
#include "OndrixKit/Parsing/Elements/ATS/ParagraphStyleElement.h"
#include "OndrixKit/Parsing/Encoding/EncodingContext.h"
#include "OndrixKit/Parsing/Properties/Base/Property.h"

namespace ondrix {

namespace {

// The second list is taken by value and its elements are moved out, so a caller that is done with
// its list should pass it with std::move to avoid a copy.
void append(std::vector<CodeUnitPtr>& units, std::vector<CodeUnitPtr> more)
{
    units.insert(units.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// A property may give several units or none, so the units are gathered first and sorted as one
// list. The result can be empty, and the callers use that to leave out a whole dictionary or
// paragraph style.
std::vector<CodeUnitPtr> sortedPropertyUnits(const Element& element, const EncodingContext& context)
{
    std::vector<CodeUnitPtr> units;
    for (const auto& property : element.encodableProperties())
        append(units, property->codeUnits(context));
    sortCodeUnits(units);
    return units;
}

}  // namespace

SourceCode AttributedStringEncoder::Mode::statement(const AttributedStringEncoder& encoder) const
{
    // get_if gives null when the payload is a name, and the std::get below then finds the string.
    // The assignment has no receiver here; it is added later through prepending.
    if (const auto* block = std::get_if<Block>(&payload_))
        return (*block)(encoder);
    return SourceCode::expand("[*] = [*]", {SourceCode::propertyName(std::get<std::string>(payload_)),
                                            SourceCode::variableName(encoder.variableName())});
}

AttributedStringEncoder::AttributedStringEncoder(const EncodingContext& context,
                                                 std::shared_ptr<AttributedStringElement> element,
                                                 std::string variableName, Mode mode)
    : PropertyEncoder(context, std::move(element)), variableName_(std::move(variableName)), mode_(std::move(mode))
{
}

CodeUnitPtr AttributedStringEncoder::line(SourceCode code) const
{
    return std::make_shared<CodeUnit>(SourceIdentity::make(element()->nodeID(), std::nullopt, std::move(code)));
}

std::vector<CodeUnitPtr> AttributedStringEncoder::encodeUnits()
{
    // Without fragments no unit is made at all, so the owner's text is left untouched instead of
    // being set to an empty string.
    if (elementAs<AttributedStringElement>()->fragments().empty())
        return {};
    // The mode is read at this moment, so setMode has an effect only when it is called before
    // encodeUnits.
    auto identity = SourceIdentity::make(element()->nodeID(), std::nullopt, mode_.statement(*this));
    return {std::make_shared<AttributedStringCodeUnit>(fragmentsCode(), availability(), std::move(identity))};
}

std::vector<CodeUnitPtr> AttributedStringEncoder::fragmentsCode()
{
    const auto& fragments = elementAs<AttributedStringElement>()->fragments();
    // This method is public and can be called without encodeUnits, so it repeats the test;
    // otherwise an empty string would give a lone declaration.
    if (fragments.empty())
        return {};
    std::vector<CodeUnitPtr> units{line(SourceCode::expand(
        "let [*] = [*]()",
        {SourceCode::variableName(variableName_), SourceCode::systemClassName("NSMutableAttributedString")}))};
    int counter = 0;
    for (const auto& fragment : fragments) {
        // Counts each fragment, also those without attributes, so the number is the run's
        // position. If only the second run has attributes, its dictionary is
        // "fragment2Attributes".
        ++counter;
        // Stays nil unless a dictionary is really written below, so the append line never names an
        // undeclared variable.
        auto attributesArgument = SourceCode::nil();
        const auto attributes = fragment->elementsFor<AttributedStringAttributesElement>();
        if (!attributes.empty()) {
            const std::string prefix = "fragment" + std::to_string(counter);
            const std::string dictionaryName = prefix + "Attributes";
            auto dictionary = attributesCode(prefix, dictionaryName, attributes);
            if (!dictionary.empty()) {
                append(units, std::move(dictionary));
                attributesArgument = SourceCode::variableName(dictionaryName);
            }
        }
        // For a first run "Hi" with attributes this reads:
        // mutableAttributedText.append(NSAttributedString(string: "Hi", attributes:
        // fragment1Attributes)).
        units.push_back(line(SourceCode::expand(
            "[*].[*]([*]([*]: [*], [*]: [*]))",
            {SourceCode::variableName(variableName_), SourceCode::methodName("append"),
             SourceCode::systemClassName("NSAttributedString"), SourceCode::argumentLabel("string"),
             SourceCode::stringValue(fragment->content()), SourceCode::argumentLabel("attributes"),
             attributesArgument})));
    }
    return units;
}

std::vector<CodeUnitPtr> AttributedStringEncoder::attributesCode(
    const std::string& prefix, const std::string& dictionaryName,
    const std::vector<std::shared_ptr<AttributedStringAttributesElement>>& attributes)
{
    const auto indent = SourceCode::whitespace(context().indent());
    // Swift 4.0 has the key type as a top-level name and later versions nest it in
    // NSAttributedString. Any version other than v4_0_0 gets the nested name.
    const auto keyType = context().swiftVersion() == SwiftVersion::v4_0_0 ? "NSAttributedStringKey"
                                                                         : "NSAttributedString.Key";
    std::vector<CodeUnitPtr> units;
    for (const auto& element : attributes) {
        const auto entries = sortedPropertyUnits(*element, context());
        if (entries.empty())
            continue;

        std::shared_ptr<ParagraphStyleElement> paragraphStyle = element->elementFor<ParagraphStyleElement>();
        const std::string paragraphStyleName = prefix + "ParagraphStyle";
        std::vector<CodeUnitPtr> members;
        if (paragraphStyle)
            members = paragraphStyleCode(*paragraphStyle);
        // A style whose properties give no code counts as absent. The declaration, the last comma
        // and the dictionary entry all depend on this one flag and must agree.
        const bool hasParagraphStyle = !members.empty();
        if (hasParagraphStyle) {
            units.push_back(line(SourceCode::expand(
                "let [*] = [*]()", {SourceCode::variableName(paragraphStyleName),
                                    SourceCode::systemClassName("NSMutableParagraphStyle")})));
            // The members come without a receiver, so "lineSpacing = 4" becomes
            // "fragment1ParagraphStyle.lineSpacing = 4". These lines precede the dictionary
            // because its last entry refers to the variable.
            const auto receiver = SourceCode::variableName(paragraphStyleName) + SourceCode::dot();
            for (const auto& member : members)
                units.push_back(member->prepending(receiver));
        }

        // Each [*] is a placeholder and the other brackets are literal, which gives "let
        // fragment1Attributes: [NSAttributedString.Key: Any] = [".
        units.push_back(line(SourceCode::expand("let [*]: [[*]: [*]] = [",
                                                {SourceCode::variableName(dictionaryName),
                                                 SourceCode::systemClassName(keyType),
                                                 SourceCode::systemClassName("Any")})));
        for (std::size_t k = 0; k < entries.size(); ++k) {
            auto entry = entries[k]->prepending(indent);
            // The last entry gets a comma only if the paragraph style line follows it. Three
            // entries have two commas without a style and three with one.
            if (k + 1 < entries.size() || hasParagraphStyle)
                entry = entry->appending(SourceCode::comma());
            units.push_back(std::move(entry));
        }
        if (hasParagraphStyle) {
            // This line carries the node ID of the paragraph style, unlike the surrounding lines
            // made by line(), which carry that of the attributed string. It closes the list, so it
            // takes no comma.
            units.push_back(std::make_shared<CodeUnit>(SourceIdentity::make(
                paragraphStyle->nodeID(), std::nullopt,
                indent + SourceCode::enumerationValue("paragraphStyle") + SourceCode::colon() + SourceCode::space() +
                    SourceCode::variableName(paragraphStyleName))));
        }
        units.push_back(line(SourceCode::rightSquareBracket()));
    }
    return units;
}

std::vector<CodeUnitPtr> AttributedStringEncoder::paragraphStyleCode(ParagraphStyleElement& paragraphStyle)
{
    return sortedPropertyUnits(paragraphStyle, context());
}

// The final statement is handed to the base class, and identity() reads it back as the first entry
// there, so it must be the unit's first identity.
AttributedStringCodeUnit::AttributedStringCodeUnit(std::vector<CodeUnitPtr> properties, AvailabilityPtr availability,
                                                   SourceIdentityPtr identity)
    : CodeUnit(std::move(identity)), properties_(std::move(properties)), availability_(std::move(availability))
{
}

std::vector<SourceIdentityPtr> AttributedStringCodeUnit::codeInContext(const EncodingContext& context) const
{
    const auto indent = SourceCode::whitespace(context.indent());
    std::vector<SourceIdentityPtr> lines{SourceIdentity::make(
        "", SourceCode::keyword("do") + SourceCode::space() + SourceCode::leftCurlyBracket())};
    for (const auto& unit : properties_) {
        for (const auto& identity : unit->identities())
            lines.push_back(identity->prepending(indent));
    }
    // The final statement comes after the building lines because it uses the variable they
    // declare, and it must stay inside the braces where that variable is visible.
    for (const auto& identity : identities())
        lines.push_back(identity->prepending(indent));
    lines.push_back(SourceIdentity::make("", SourceCode::rightCurlyBracket()));
    // A null availability means that no check is needed. Otherwise the complete block moves one
    // level in: with an indent of 4, "do" starts at column 4 and its statements at 8.
    if (!availability_)
        return lines;

    std::vector<SourceIdentityPtr> guarded{
        SourceIdentity::make("", SourceCode::expand("if [*] {", {availability_->encode(AvailabilityMode::block)}))};
    for (const auto& line : lines)
        guarded.push_back(line->prepending(indent));
    guarded.push_back(SourceIdentity::make("", SourceCode::rightCurlyBracket()));
    return guarded;
}

CodeUnitPtr AttributedStringCodeUnit::prepending(const SourceCode& prefix) const
{
    // Only the final statement takes the prefix, so "label." gives "label.attributedText =
    // mutableAttributedText" while the lines that work on local variables stay as they are. A new
    // unit is returned and this one is unchanged.
    return std::make_shared<AttributedStringCodeUnit>(properties_, availability_, identity()->prepending(prefix));
}

CodeUnitPtr AttributedStringCodeUnit::appending(const SourceCode& suffix) const
{
    // The suffix likewise lands on the final statement inside the block, not after the closing
    // brace.
    return std::make_shared<AttributedStringCodeUnit>(properties_, availability_, identity()->appending(suffix));
}

}  // namespace ondrix
