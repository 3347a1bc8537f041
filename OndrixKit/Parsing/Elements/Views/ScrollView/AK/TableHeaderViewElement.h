#pragma once
// The "tableHeaderView" that an AppKit scroll view holds for its table: an NSTableHeaderView that
// generated code reaches through the table view, so its frame is never written.

#include "OndrixKit/Parsing/Elements/View/AKViewElement.h"

namespace ondrix {

class TableHeaderViewElement : public AKViewElement {
public:
    using AKViewElement::AKViewElement;

    std::string systemClassName() const override { return "NSTableHeaderView"; }
    std::string defaultTypeID() const override { return "TableHeaderView"; }

protected:
    void didProcess() override;
};

}  // namespace ondrix
