#pragma once
// The initializer of a generated table view cell:
// "override init(style: UITableViewCell.CellStyle, reuseIdentifier: String?) {", then a super call that
// passes the document's style and reuse identifier, or the parameters where the document gives none.

#include "OndrixKit/Parsing/Encoding/Constructors/FixedArgumentsConstructor.h"

namespace ondrix {

class TableViewCellElement;

class TableViewCellConstructor : public FixedArgumentsConstructor {
public:
    TableViewCellConstructor(const EncodingContext& context, std::shared_ptr<TableViewCellElement> element);

    const std::shared_ptr<TableViewCellElement>& element() const { return element_; }

    // The header ignores the configuration.
    std::vector<SourceIdentityPtr> encode() const override;

private:
    std::shared_ptr<TableViewCellElement> element_;
};

}  // namespace ondrix
