#pragma once
// The "tableHeaderCell" of a table column: an NSTableHeaderCell, written through the column's
// "headerCell" rather than declared.

#include "OndrixKit/Parsing/Elements/Controls/Cells/CellElement.h"

namespace ondrix {

// Reads its tag as a text-field cell does once that cell's class exists; until then as an action cell.
class TableHeaderCellElement : public ActionCellElement {
public:
    using ActionCellElement::ActionCellElement;

    std::string systemClassName() const override { return "NSTableHeaderCell"; }
    std::string defaultTypeID() const override { return "TableHeaderCell"; }
};

}  // namespace ondrix
