#pragma once
// Lines of a refused value that falls back to a written default: the error stays recorded on the
// property, the lines are written all the same.

#include "OndrixKit/Parsing/Encoding/CodeUnit.h"

#include <vector>

namespace ondrix {

inline std::vector<CodeUnitPtr> fallbackUnits(std::vector<CodeUnitPtr> units)
{
    for (const auto& unit : units) {
        for (const auto& identity : unit->identities())
            identity->setHasErrors(false);
    }
    return units;
}

}  // namespace ondrix
