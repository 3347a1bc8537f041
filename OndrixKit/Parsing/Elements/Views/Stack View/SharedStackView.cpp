/*
 * Supplies the row tables of the two shared stack settings and binds each to its property. Both
 * constructors hand the text to EnumerationProperty first and then map it through their table, so
 * a change to the accepted values is made in the rows.
 */
#include "OndrixKit/Parsing/Elements/Views/Stack View/SharedStackView.h"

#include <array>

namespace ondrix::Shared::StackView {

namespace {

using Row = EnumerationProperty::Row;

// The trailing true keeps "horizontal" out of the generated code; "vertical" leaves it off and is
// written.
constexpr std::array orientations = {Row{"horizontal", "horizontal", true}, Row{"vertical", "vertical"}};
constexpr std::array distributions = {
    Row{"fill", "fill"},
    Row{"fillEqually", "fillEqually"},
    Row{"fillProportionally", "fillProportionally"},
    Row{"equalSpacing", "equalSpacing"},
    Row{"equalCentering", "equalCentering"},
};

constexpr std::string_view file = "OndrixKit/Parsing/Elements/Views/Stack View/SharedStackView";

}  // namespace

OrientationProperty::OrientationProperty(const Element& element, std::string value, const AttributeType& attribute,
                                         std::optional<std::string> name)
    : EnumerationProperty(element, std::move(value), attribute, std::move(name))
{
    mapValue({orientations, file, 24});
}

DistributionProperty::DistributionProperty(const Element& element, std::string value, const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue({distributions, file, 41});
}

}  // namespace ondrix::Shared::StackView
