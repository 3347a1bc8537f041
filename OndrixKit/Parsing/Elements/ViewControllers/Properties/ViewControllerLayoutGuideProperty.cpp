/*
 * Fills a guide's fields from its node's attributes once the base validation has run, then derives
 * the instance name from the type, so "top" gives "topLayoutGuide".
 */
#include "OndrixKit/Parsing/Elements/ViewControllers/Properties/ViewControllerLayoutGuideProperty.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"

namespace ondrix {

namespace {
constexpr const char* guideFile = "OndrixKit/Parsing/Elements/ViewControllers/Properties/ViewControllerLayoutGuideProperty";
}  // namespace

void ViewControllerLayoutGuideProperty::didValidate()
{
    NonEncodableElementProperty::didValidate();
    const auto& attributes = node()->attributes();
    const auto type = simpleTypeNameOf(*this);
    // A missing attribute records an error and leaves its field as it was, and validation goes on.
    // An empty type therefore also reaches the last branch below and adds a second error.
    auto required = [&](const char* name, std::string& field, int line) {
        if (const std::string_view* value = attributes.find(name))
            field = *value;
        else
            addProcessingError(OndrixError::Kind::MissedKey{type, name}, guideFile, line);
    };
    required("id", id_, 29);
    required("type", type_, 35);
    userLabel_ = attributes.value("userLabel");
    if (type_ == "top")
        instanceName_ = "topLayoutGuide";
    else if (type_ == "bottom")
        instanceName_ = "bottomLayoutGuide";
    else
        addProcessingError(OndrixError::Kind::UnableToInitialize{type, type_}, guideFile, 46);
}

}  // namespace ondrix
