/*
 * Settles, once a table view's extra view is processed, whether it is the header or the footer,
 * and marks it as a file unit.
 */
#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/TableHeaderFooterViewElement.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"

namespace ondrix {

void TableHeaderFooterViewElement::didProcess()
{
    UKViewElement::didProcess();
    const std::string keyText = key() ? key()->value() : std::string();
    if (keyText == "tableHeaderView") {
        kind_ = Kind::tableHeaderView;
    } else if (keyText != "tableFooterView") {
        // A missing key arrives here as empty text. The error is recorded, but processing goes on:
        // the kind stays at its footer preset and the trait below is still added.
        const auto& attributes = node()->attributes();
        addProcessingError(OndrixError::Kind::UnableToInitializeElement{simpleTypeNameOf(*this),
                                                                         {attributes.begin(), attributes.end()}},
                           "OndrixKit/Parsing/Elements/Views/ScrollView/UK/TableHeaderFooterViewElement", __LINE__);
    }
    setTraits(traits() | ElementTraits::definesFileUnit);
}

}  // namespace ondrix
