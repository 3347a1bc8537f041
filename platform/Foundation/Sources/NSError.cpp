#include "Foundation/NSError.h"

#include "Foundation/NSClassRegistry.h"

NSError::NSError(std::string_view domain, std::int64_t code, UserInfo userInfo)
    : mDomain(domain), mCode(code), mUserInfo(std::move(userInfo)) {
    if (auto text = userInfoValue<std::string>(NSLocalizedDescriptionKey)) {
        mDescription = *text;
    } else {
        mDescription = "The operation couldn\u2019t be completed. (" + mDomain + " error " + std::to_string(mCode) + ".)";
    }
}

NSError NSError::from(const std::exception& error) {
    if (auto nsError = dynamic_cast<const NSError*>(&error)) return *nsError;
    return NSError(NSStringFromClass(typeid(error)), 1, {{std::string(NSLocalizedDescriptionKey), std::string(error.what())}});
}
