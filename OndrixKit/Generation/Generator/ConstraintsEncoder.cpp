#include "OndrixKit/Generation/Generator/ConstraintsEncoder.h"

namespace ondrix {

ConstraintsEncoder::Result ConstraintsEncoder::encode()
{
    return {};
}

}  // namespace ondrix
