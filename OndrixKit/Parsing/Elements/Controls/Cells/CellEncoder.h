#pragma once
// The code of a cell merged into its control: the control properties (sorted), the units of the cell's
// own merged children (in child order), then the other properties behind the cast prefix (sorted).

#include "OndrixKit/Parsing/Properties/Base/PropertyEncoder.h"

namespace ondrix {

class CellEncoder : public PropertyEncoder {
public:
    using PropertyEncoder::PropertyEncoder;

    std::vector<CodeUnitPtr> encodeUnits() override;

    // "cell.map { $0 as? NSButtonCell }??." with the cell's framework class.
    static SourceCode castPrefix(const std::string& cellClass);
};

}  // namespace ondrix
