#pragma once
// The "loadView" override that view controller encoders of both toolkits add to a generated controller.

#include "OndrixKit/Parsing/Encoding/SourceCode.h"

#include <string>

namespace ondrix {

class GeneratorContext;

// "override func loadView()" whose body is the one statement, tied to the node, without a super call.
void addLoadViewMethod(SourceCode code, std::string nodeID, GeneratorContext& context);

}  // namespace ondrix
