/*
 * Gives a size property the constant UICollectionViewFlowLayout.automaticSize as its code, without
 * reading the encoding context.
 */
#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/UKAutomaticSizeProperty.h"

namespace ondrix::UK {

SourceCode AutomaticSizeProperty::value(const EncodingContext&)
{
    return SourceCode::expand("[*].[*]", {SourceCode::systemClassName("UICollectionViewFlowLayout"),
                                          SourceCode::propertyName("automaticSize")});
}

}  // namespace ondrix::UK
