/*
 * Writes a property's statement with the fixed encoding context and reduces errors to their kind
 * indexes, in order, so that tests can compare both as plain values.
 */
#include "Support/ValuePropertyTestSupport.h"

namespace ondrix::test {

std::string statementOf(Property& property)
{
    const ValueEncodingContext context;
    return property.statement(context).string();
}

std::vector<std::size_t> errorKinds(const std::vector<OndrixError>& errors)
{
    std::vector<std::size_t> kinds;
    for (const auto& error : errors)
        kinds.push_back(error.kind().index());
    return kinds;
}

}  // namespace ondrix::test
