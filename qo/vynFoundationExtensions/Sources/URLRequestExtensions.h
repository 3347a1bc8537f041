#pragma once
// Reading a request's JSON body back.
#include "Foundation/Any.h"
#include "Foundation/URLRequest.h"

#include <optional>

namespace qo {

// The body parsed as JSON when it is present and its top level is an object; none otherwise.
// Text that is not JSON throws the parser's NSError.
std::optional<AnyDictionary> jsonBody(const URLRequest& request);

}  // namespace qo
