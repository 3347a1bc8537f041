#include "vynFoundationExtensions/URLRequestExtensions.h"

#include "Foundation/JSONSerialization.h"

namespace qo {

std::optional<AnyDictionary> jsonBody(const URLRequest& request)
{
    if (!request.httpBody())
        return std::nullopt;
    Any parsed = JSONSerialization::JSONObjectWithData(*request.httpBody(), JSONSerialization::fragmentsAllowed);
    if (const AnyDictionary* object = parsed.dictionaryValue())
        return *object;
    return std::nullopt;
}

}  // namespace qo
