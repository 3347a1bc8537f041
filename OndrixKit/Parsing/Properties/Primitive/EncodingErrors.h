#pragma once
// Recording encoding problems of a property without repeats.

#include "OndrixKit/Parsing/Properties/Base/Property.h"

namespace ondrix {

// Records the error unless an equal one (same check, same message) is already recorded, so a value made
// twice between two preparations reports its problem once.
void addEncodingErrorOnce(Property& property, OndrixError::Kind kind, std::string file, int line);

}  // namespace ondrix
