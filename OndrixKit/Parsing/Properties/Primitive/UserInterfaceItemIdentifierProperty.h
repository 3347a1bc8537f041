#pragma once
// The "identifier" attribute of AppKit objects: NSUserInterfaceItemIdentifier("…"), always assigned to
// "identifier". An identifier of white space only produces no statement.

#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"

namespace ondrix {

class UserInterfaceItemIdentifierProperty : public AttributeProperty {
public:
    // The name is ignored: the statement assigns "identifier".
    UserInterfaceItemIdentifierProperty(const Element& element, std::string value, const AttributeType& attribute,
                                        std::optional<std::string> name = std::nullopt);

    SourceCode value(const EncodingContext& context) override;
    using AttributeProperty::value;
};

}  // namespace ondrix
