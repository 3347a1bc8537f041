#pragma once
// A "view" child of a UIKit table view: its header or footer view, by its key. It is a view class of its
// own, which the table view's code neither declares nor assigns.

#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"

namespace ondrix {

class TableHeaderFooterViewElement : public UKViewElement {
public:
    enum class Kind { tableFooterView, tableHeaderView };

    using UKViewElement::UKViewElement;

    // The footer unless the key says "tableHeaderView".
    Kind kind() const { return kind_; }

protected:
    // Reads the kind from the key, records unableToInitializeElement for another or no key, and adds
    // definesFileUnit.
    void didProcess() override;

private:
    Kind kind_ = Kind::tableFooterView;
};

}  // namespace ondrix
