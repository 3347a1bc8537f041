#pragma once
// The initializer of a generated view controller: "init()" calling the nib initializer with the
// document's nib name and bundle, or "override init(nibName: String?, bundle: Bundle?)" passing both on.

#include "OndrixKit/Parsing/Encoding/Constructors/Constructor.h"

namespace ondrix {

class StringProperty;

class ViewControllerConstructor : public Constructor {
public:
    using Constructor::Constructor;

    // Passed to the super call of the custom form; nil when absent.
    const std::shared_ptr<StringProperty>& nibName() const { return nibName_; }
    void setNibName(std::shared_ptr<StringProperty> nibName) { nibName_ = std::move(nibName); }
    // Passed as "Bundle(identifier: …)" in the custom form; nil when absent.
    const std::shared_ptr<StringProperty>& nibBundleIdentifier() const { return nibBundleIdentifier_; }
    void setNibBundleIdentifier(std::shared_ptr<StringProperty> identifier) { nibBundleIdentifier_ = std::move(identifier); }

    std::vector<SourceIdentityPtr> encode() const override;

private:
    SourceCode superCallArguments() const;

    std::shared_ptr<StringProperty> nibName_;
    std::shared_ptr<StringProperty> nibBundleIdentifier_;
};

// The navigation controller's own view-controller initializer; the generator adds no set-up calls to it.
class NavigationViewControllerConstructor : public ViewControllerConstructor {
public:
    using ViewControllerConstructor::ViewControllerConstructor;

    bool shouldIncludeSetupMethods() const override { return false; }
};

}  // namespace ondrix
