#pragma once
// The "tableHeaderCell" of a table column: an NSTableHeaderCell read as a text-field cell, written through
// the column's "headerCell" rather than declared.

#include "OndrixKit/Parsing/Elements/Controls/Cells/TextFieldCellElement.h"

namespace ondrix {

class TableHeaderCellElement : public TextFieldCellElement {
public:
    using TextFieldCellElement::TextFieldCellElement;

    std::string systemClassName() const override { return "NSTableHeaderCell"; }
    std::string defaultTypeID() const override { return "TableHeaderCell"; }
};

}  // namespace ondrix
