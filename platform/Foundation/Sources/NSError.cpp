#include "Foundation/NSError.h"

#include "Foundation/NSClassRegistry.h"

#include <cstring>

NSError::NSError(std::string domain, long code, std::map<std::string, std::string> userInfo)
    : domain_(std::move(domain)), code_(code), userInfo_(std::move(userInfo)) {
    what_ = localizedDescription();
}

NSError NSError::posix(int errorNumber) {
    return NSError(NSPOSIXErrorDomain, errorNumber, {{NSLocalizedDescriptionKey, std::strerror(errorNumber)}});
}

NSError NSError::from(const std::exception& error) {
    if (auto nsError = dynamic_cast<const NSError*>(&error)) return *nsError;
    return NSError(NSStringFromClass(typeid(error)), 1, {{NSLocalizedDescriptionKey, error.what()}});
}

std::string NSError::localizedDescription() const {
    if (auto it = userInfo_.find(NSLocalizedDescriptionKey); it != userInfo_.end()) return it->second;
    return "The operation couldn\u2019t be completed. (" + domain_ + " error " + std::to_string(code_) + ".)";
}
