#pragma once
// Typed keys of a bundle's information file, resource lookup by file name, location-status texts and
// the default file manager.

#include "Foundation/Bundle.h"
#include "Foundation/CLAuthorizationStatus.h"
#include "Foundation/FileManager.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qo {

std::string rawValue(Bundle::Key key);
std::optional<Bundle::Key> bundleKeyFromRawValue(std::string_view text);

class BundleError : public std::runtime_error {
public:
    enum class Kind { missedURLForResource };

    static BundleError missedURLForResource(std::string name, std::string extension);

    Kind kind() const { return Kind::missedURLForResource; }
    const std::string& name() const { return name_; }
    const std::string& extension() const { return extension_; }

private:
    BundleError(std::string name, std::string extension);

    std::string name_;
    std::string extension_;
};

std::optional<Any> value(const Bundle& bundle, Bundle::Key key);
// Throws BundleError when the bundle has no such resource.
URL urlForResource(const Bundle& bundle, const std::string& name, const std::string& extension);
// Splits the file name at the last dot of its last component; throws BundleError with the two parts.
URL urlForFile(const Bundle& bundle, const std::string& fileName);
std::optional<URL> urlForFile(const Bundle& bundle, const std::string& fileName, const std::string& subdirectory);

std::string description(CLAuthorizationStatus status);

std::shared_ptr<FileManager> defaultFileManager();

} // namespace qo
