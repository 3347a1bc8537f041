/*
 * Supplies the initializer of a generated table view cell class. The arguments of the super call
 * are worked out once, when the constructor object is made, and encoding later puts a fixed header
 * around that call.
 */
#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/TableViewCellConstructor.h"

#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/TableViewCellElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

namespace ondrix {

namespace {

// Each argument falls back on its own parameter. A cell with the style value1 and no identifier
// passes "style: .value1, reuseIdentifier: reuseIdentifier".
std::vector<SuperArgument> cellArguments(const TableViewCellElement& cell, const EncodingContext& context)
{
    // A refused style leaves its case empty; the parameter is passed on instead of a lone ".".
    const auto& style = cell.style();
    auto styleValue = style && !style->enumerationValue().empty()
                          ? SourceCode::enumerationValue(style->enumerationValue())
                          : SourceCode::parameterName("style");
    const auto& reuseIdentifier = cell.reuseIdentifier();
    auto identifierValue =
        reuseIdentifier ? reuseIdentifier->value(context) : SourceCode::parameterName("reuseIdentifier");
    return {{"style", std::move(styleValue)}, {"reuseIdentifier", std::move(identifierValue)}};
}

// The super call can point at one attribute only, so the style goes before the identifier.
// Presence alone counts: a refused style is still the one named.
std::optional<std::string> superAttribute(const TableViewCellElement& cell)
{
    if (cell.style())
        return cell.style()->attributeID();
    if (cell.reuseIdentifier())
        return cell.reuseIdentifier()->attributeID();
    return std::nullopt;
}

}  // namespace

// The base is initialized before element_, so the element is still there to be read when the
// arguments are built; the move comes last. The element must not be null.
TableViewCellConstructor::TableViewCellConstructor(const EncodingContext& context,
                                                   std::shared_ptr<TableViewCellElement> element)
    : FixedArgumentsConstructor(context, cellArguments(*element, context), element->nodeID(), superAttribute(*element)),
      element_(std::move(element))
{
}

std::vector<SourceIdentityPtr> TableViewCellConstructor::encode() const
{
    // The labels double as the parameter names that cellArguments falls back on, so the two places
    // must change together.
    const auto header = SourceCode::expand(
        "[*] [*]([*]: [*].[*], [*]: [*]?) {",
        {SourceCode::keyword("override"), SourceCode::keyword("init"), SourceCode::argumentLabel("style"),
         SourceCode::systemClassName("UITableViewCell"), SourceCode::systemClassName("CellStyle"),
         SourceCode::argumentLabel("reuseIdentifier"), SourceCode::systemClassName("String")});
    return linesAround(header, superCall());
}

}  // namespace ondrix
