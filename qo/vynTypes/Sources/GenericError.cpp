/*
 * Turns an error kind into its text once, at construction; a new Case needs its own branch here.
 */
#include "vynTypes/GenericError.h"

namespace qo {

namespace {

std::string textOf(const GenericError::Kind& kind)
{
    switch (kind.kind()) {
    case GenericError::Kind::Case::unableToInitialize: return "Unable to initialize " + typeName(kind.type());
    }
    return {};
}

} // namespace

GenericError::GenericError(const Kind& kind) : description_(textOf(kind)) {}

} // namespace qo
