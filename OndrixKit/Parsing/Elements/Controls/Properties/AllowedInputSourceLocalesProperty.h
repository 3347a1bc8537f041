#pragma once
// An "allowedInputSourceLocales" child of text-field cells and text views: the locales of its "string"
// children, written as the framework's identifier constants (allowedInputSourceLocales =
// [NSAllRomanInputSourcesLocaleIdentifier]).

#include "OndrixKit/Parsing/Properties/Base/ElementProperty.h"

#include <string>
#include <vector>

namespace ondrix {

class AllowedInputSourceLocalesProperty : public ElementProperty {
public:
    AllowedInputSourceLocalesProperty(NodeRef node, ContextRef context);

    // The texts of the "string" children that have one, in document order.
    const std::vector<std::string>& locales() const { return locales_; }

    // A locale that is not a plain identifier is left out and recorded, so no document text becomes code.
    SourceCode value(const EncodingContext& context) override;

protected:
    void didValidate() override;

private:
    std::vector<std::string> locales_;
};

}  // namespace ondrix
