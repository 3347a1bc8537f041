/*
 * Reads a table view from the document and generates its creation and its property assignments.
 * Attributes, keyed nodes and children are looked up in static tables first and passed on to the
 * more general view code when no row matches. The style takes a path of its own: it is stored
 * while attributes are read, kept out of the assignments, and used by the initializer and the
 * constructors. Problems with the style are recorded on the table view, while the generated code
 * still gets an initializer.
 */
#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/TableViewElement.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/TableHeaderFooterViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/TableViewConstructor.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/TableViewSectionElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/NumberStructureProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/EncodingErrors.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/IntProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

#include <algorithm>
#include <string_view>

namespace ondrix {

namespace {

// Goes with __LINE__ into mappings and errors, so that a reported problem names the place that
// raised it.
constexpr std::string_view tableViewFile = "OndrixKit/Parsing/Elements/Views/ScrollView/UK/TableViewElement";

using Row = EnumerationProperty::Row;

// Each row pairs the document's word with the case name to write. The two are the same here, but
// in the next table "default" turns into singleLine.
constexpr Row styles[] = {{"plain", "plain"}, {"grouped", "grouped"}, {"insetGrouped", "insetGrouped"}};
constexpr Row separatorStyles[] = {
    {"default", "singleLine", true},
    {"none", "none"},
    {"singleLineEtched", "singleLineEtched"},
};
constexpr Row separatorInsetReferences[] = {{"fromAutomaticInsets", "fromAutomaticInsets"}};

class SeparatorInsetReferenceProperty : public EnumerationProperty {
public:
    SeparatorInsetReferenceProperty(const Element& element, std::string value, const AttributeType& attribute)
        : EnumerationProperty(element, std::move(value), attribute)
    {
        mapValue({separatorInsetReferences, tableViewFile, __LINE__});
    }
};

using Table = TableViewElement;

// After the name and the maker come the name to write if it differs, the trait edits, the
// enumeration table and the default. So "springLoaded" is written as isSpringLoaded, and a
// rowHeight of -1 is the default, not a height. Rows without a last number have no numeric
// default.
constexpr AttributeRow tableViewRows[] = {
    {"sectionIndexMinimumDisplayRowCount", attributeOf<IntProperty>, {}, {}, nullptr, 0},
    {"separatorStyle", attributeOf<Table::SeparatorStyleProperty>},
    {"allowsSelection", attributeOf<BoolProperty>, {}, {}, nullptr, 1},
    {"allowsMultipleSelection", attributeOf<BoolProperty>, {}, {}, nullptr, 0},
    {"allowsSelectionDuringEditing", attributeOf<BoolProperty>, {}, {}, nullptr, 0},
    {"allowsMultipleSelectionDuringEditing", attributeOf<BoolProperty>, {}, {}, nullptr, 0},
    {"rowHeight", attributeOf<FloatProperty>, {}, {}, nullptr, -1},
    {"sectionFooterHeight", attributeOf<FloatProperty>, {}, {}, nullptr, -1},
    {"sectionHeaderHeight", attributeOf<FloatProperty>, {}, {}, nullptr, -1},
    {"estimatedRowHeight", attributeOf<FloatProperty>, {}, {}, nullptr, -1},
    {"estimatedSectionHeaderHeight", attributeOf<FloatProperty>, {}, {}, nullptr, -1},
    {"estimatedSectionFooterHeight", attributeOf<FloatProperty>, {}, {}, nullptr, -1},
    {"contentViewInsetsToSafeArea", attributeOf<BoolProperty>, "insetsContentViewsToSafeArea"},
    {"dataMode", attributeOf<Table::DataModeProperty>},
    {"separatorInsetReference", attributeOf<SeparatorInsetReferenceProperty>},
    {"springLoaded", attributeOf<BoolProperty>, "isSpringLoaded"},
};

// Used by both the table view and its variation, so a colour added here is read in both places.
constexpr KeyedRow colourRows[] = {
    {"color", "separatorColor", keyedOf<ColorProperty>},
    {"color", "sectionIndexTrackingBackgroundColor", keyedOf<ColorProperty>},
    {"color", "sectionIndexColor", keyedOf<ColorProperty>},
    {"color", "sectionIndexBackgroundColor", keyedOf<ColorProperty>},
};
// Kept apart from the colours because the variation reads those but not the inset.
constexpr KeyedRow insetRows[] = {{"inset", "separatorInset", keyedOf<InsetProperty>}};

constexpr ChildRow childRows[] = {
    {"prototypes", makeElementOf<PrototypesElement>},
    {"sections", makeElementOf<Table::SectionsElement>},
    {"variation", makeElementOf<Table::TableViewVariationElement>},
};

constexpr ChildRow sectionRows[] = {{"tableViewSection", makeElementOf<TableViewSectionElement>}};

}  // namespace

Table::SeparatorStyleProperty::SeparatorStyleProperty(const Element& element, std::string value,
                                                      const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue({separatorStyles, tableViewFile, __LINE__});
}

Table::DataModeProperty::DataModeProperty(const Element& element, std::string value, const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    // No words are mapped, so an unknown word raises no error here. Without the trait the property
    // can still be read from the element but is left out of the generated code.
    clearTrait(*this, PropertyTraits::isEncodableProperty);
}

std::shared_ptr<Element> Table::SectionsElement::elementForNode(const NodeRef& node)
{
    return elementFromTable(sectionRows, node, context());
}

std::shared_ptr<Property> Table::TableViewVariationElement::propertyForKeyedNode(const NodeRef& node,
                                                                                 const std::string& key)
{
    if (auto property = propertyFromTable(colourRows, *this, node, key))
        return property;
    return tintColorProperty(node, key, *this);
}

std::shared_ptr<Property> TableViewElement::propertyForAttribute(const AttributeType& attribute,
                                                                 const std::string& value)
{
    // Handled before the table because UIKit takes the style only when a table view is created. It
    // therefore has to reach the initializer and cannot be an ordinary assignment.
    if (attribute.attributeName() == "style") {
        // A refused word is the table view's error, not the property's.
        style_ = std::make_shared<EnumerationProperty>(*this, value, attribute);
        // UITableView's style is read-only, so a generated "style = .grouped" would not compile.
        clearTrait(*style_, PropertyTraits::isEncodableProperty);
        // The search compares the word column only. "grouped" stops at the second row and sets the
        // case grouped; "striped" reaches the end, sets no case and records an error with the
        // refused word.
        const auto row = std::ranges::find(styles, std::string_view(value), &Row::word);
        if (row != std::end(styles))
            style_->setEnumerationValue(std::string(row->caseName));
        else
            addProcessingError(OndrixError::Kind::UnableToEncode{simpleTypeNameOf(*style_), value},
                               std::string(tableViewFile), __LINE__);
        // Returned for a refused word as well, so the attribute counts as handled and the
        // initializer still finds a style.
        return style_;
    }
    if (auto property = propertyFromTable(tableViewRows, *this, attribute, value))
        return property;
    return UKScrollViewElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> TableViewElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (auto property = propertyFromTable(colourRows, *this, node, key))
        return property;
    if (auto property = propertyFromTable(insetRows, *this, node, key))
        return property;
    // Ends the lookup: this call tries the scroll view keys and then the keys that all views
    // share.
    return scrollViewProperty(node, key, *this);
}

std::shared_ptr<Element> TableViewElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "view") {
        // The conditional selects the field itself, not its value, so the assignment goes to one
        // of the two. A view of any kind but tableHeaderView lands in tableFooterView_, and a
        // later view of the same sort replaces the earlier one. The kind is read right after the
        // element is made, so it must be known by then.
        auto view = makeElement<TableHeaderFooterViewElement>(node, context());
        (view->kind() == TableHeaderFooterViewElement::Kind::tableHeaderView ? tableHeaderView_ : tableFooterView_) =
            view;
        return view;
    }
    if (auto element = elementFromTable(childRows, node, context()))
        return element;
    return ViewElement::elementForNode(node);
}

std::shared_ptr<InitializerType> TableViewElement::makeInitializer(const EncodingContext& context)
{
    // The style may be null here; the initializer checks for that when its code is asked for.
    return std::make_shared<TableViewInitializer>(std::static_pointer_cast<TableViewElement>(shared_from_this()),
                                                  context, style_);
}

std::vector<std::shared_ptr<ConstructorType>> TableViewElement::makeConstructors(const EncodingContext& context)
{
    auto tableView = std::make_shared<TableViewConstructor>(context, tableStyleIdentity(style_, context));
    return withCodingConstructor(std::move(tableView), *this, context);
}

TableViewInitializer::TableViewInitializer(std::shared_ptr<TableViewElement> element, const EncodingContext& context,
                                           std::shared_ptr<EnumerationProperty> style)
    : EncodingInitializer(std::move(element), context), style_(std::move(style))
{
}

SourceIdentityPtr TableViewInitializer::id() const
{
    const auto table = elementAs<TableViewElement>();
    // The initializer with a frame and a style belongs to UIKit, so other runtimes get the plain
    // object initializer.
    if (!isUIKit(table->context()->runtime()))
        return ObjectInitializer::id();
    if (!style_) {
        // Generating the document again must not add it again.
        addProcessingErrorOnce(*table, OndrixError::Kind::MissedAttribute{"style", table->node()},
                               std::string(tableViewFile), __LINE__);
        return ObjectInitializer::id();
    }
    // The flag decides how the name is marked in the generated source: as a class of the user's
    // project or as one of the system.
    const auto [name, isCustom] = className();
    const auto style = tableStyleIdentity(style_, context());
    // The placeholders are filled from left to right. A custom class PhotoTable with the style
    // insetGrouped gives "PhotoTable(frame: CGRect(), style: .insetGrouped)".
    auto code = SourceCode::expand(
        "[*]([*]: [*](), [*]: [*])",
        {isCustom ? SourceCode::className(name) : SourceCode::systemClassName(name), SourceCode::argumentLabel("frame"),
         SourceCode::systemClassName("CGRect"), SourceCode::argumentLabel("style"), style->code()});
    // The line is tied to the style attribute, not just to the node, because the style is what
    // shapes it.
    auto identity = SourceIdentity::make(style_->nodeID(), style_->attributeID(), std::move(code));
    // A refused style is written as .plain; the line shows that it is not what the document says.
    identity->setHasErrors(style_->enumerationValue().empty());
    return identity;
}

}  // namespace ondrix
