/*
 * Divides a cell's encodable properties between the control and the cell by a single trait and
 * returns one merged list of code units.
 */
#include "OndrixKit/Parsing/Elements/Controls/Cells/CellEncoder.h"

#include "OndrixKit/Parsing/Elements/Base/Element.h"
#include "OndrixKit/Parsing/Properties/Base/Property.h"

namespace ondrix {

namespace {

bool isWritten(PropertyTraits traits, bool onControl)
{
    // The answers for true and false exclude each other, so an encodable property lands in one
    // list and a non-encodable one in neither.
    return traits.isEncodable() && traits.contains(PropertyTraits::isControlProperty) == onControl;
}

void append(std::vector<CodeUnitPtr>& units, std::vector<CodeUnitPtr> more)
{
    units.insert(units.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

SourceCode CellEncoder::castPrefix(const std::string& cellClass)
{
    // The control's cell is optional and as? adds a second optional inside map, so the result
    // needs two question marks to unwrap.
    return SourceCode::expand("[*].[*] { [*] as? [*] }??.",
                              {SourceCode::propertyName("cell"), SourceCode::methodName("map"),
                               SourceCode::propertyName("$0"), SourceCode::systemClassName(cellClass)});
}

std::vector<CodeUnitPtr> CellEncoder::encodeUnits()
{
    const Element& cell = *element();
    std::vector<CodeUnitPtr> onControl;
    std::vector<CodeUnitPtr> onCell;
    for (const auto& property : cell.properties()) {
        if (isWritten(property->traits(), true))
            append(onControl, property->codeUnits(context()));
        else if (isWritten(property->traits(), false))
            append(onCell, property->codeUnits(context()));
    }
    // Sorted before the children's units are added, so that these keep child order.
    sortCodeUnits(onControl);
    for (const auto& child : cell.transientElements())
        append(onControl, child->makeEncoder(context())->encodeUnits());

    const SourceCode prefix = castPrefix(cell.superClass());
    std::vector<CodeUnitPtr> prefixed;
    for (const auto& unit : onCell)
        prefixed.push_back(unit->prepending(prefix));
    sortCodeUnits(prefixed);
    append(onControl, std::move(prefixed));
    return onControl;
}

}  // namespace ondrix
