/*
 * Copies each part of a platform exception into the error's own members, for catchingException to
 * throw in its place.
 */
#include "vynTypes/NSExceptionError.h"

namespace qo {

NSExceptionError::NSExceptionError(const NSException& exception)
    : name_(exception.name()),
      reason_(exception.reason()),
      userInfo_(exception.userInfo()),
      callStackReturnAddresses_(exception.callStackReturnAddresses()),
      callStackSymbols_(exception.callStackSymbols())
{
}

} // namespace qo
