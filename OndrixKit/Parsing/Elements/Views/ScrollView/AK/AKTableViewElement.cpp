/*
 * Reads an AppKit table view and writes its settings and columns. Attribute names go through a
 * table that renames them to the framework's names, maps enumerations and drops defaults; anything
 * unlisted goes to the control base. The header reference and the columns are kept in members
 * because neither is an ordinary assignment: the reference is only stored, and the encoder turns
 * each column into an "addTableColumn" call after the control encoding has run.
 */
#include "OndrixKit/Parsing/Elements/Views/ScrollView/AK/AKTableViewElement.h"

#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/AK/TableColumnElement.h"
#include "OndrixKit/Parsing/Encoding/CodeUnit.h"
#include "OndrixKit/Parsing/Encoding/Context/GeneratorContext.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/NumberStructureProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

#include <array>
#include <string_view>

namespace ondrix {

namespace {

constexpr std::string_view tableFile = "OndrixKit/Parsing/Elements/Views/ScrollView/AK/AKTableViewElement";

using Row = EnumerationProperty::Row;

// Left is the document's word, right the framework's case, and the two often differ: "none" is
// written as noColumnAutoresizing.
constexpr std::array columnAutoresizingStyles = {
    Row{"lastColumnOnly", "lastColumnOnlyAutoresizingStyle"},
    Row{"none", "noColumnAutoresizing"},
    Row{"sequential", "sequentialColumnAutoresizingStyle"},
    Row{"reverseSequential", "reverseSequentialColumnAutoresizingStyle"},
    Row{"firstColumnOnly", "firstColumnOnlyAutoresizingStyle"},
};
constexpr std::array tableStyles = {Row{"fullWidth", "fullWidth"}, Row{"inset", "inset"},
                                    Row{"sourceList", "sourceList"}, Row{"plain", "plain"}};
constexpr std::array selectionHighlightStyles = {Row{"sourceList", "sourceList"}, Row{"none", "none"}};
// Two document words, "automatic" and "systemDefault", lead to the same case "default"; only the
// first sets the two extra flags to false.
constexpr std::array rowSizeStyles = {
    Row{"automatic", "default", false, false}, Row{"systemDefault", "default"}, Row{"small", "small"},
    Row{"medium", "medium"},                   Row{"large", "large"},
};

// The attribute rows below hold the addresses of these tables, so each has to be a named constant
// declared before the rows.
constexpr EnumerationProperty::Table columnAutoresizingStyleTable{columnAutoresizingStyles, tableFile, 24};
constexpr EnumerationProperty::Table tableStyleTable{tableStyles, tableFile, 31};
constexpr EnumerationProperty::Table selectionHighlightStyleTable{selectionHighlightStyles, tableFile, 33};
constexpr EnumerationProperty::Table rowSizeStyleTable{rowSizeStyles, tableFile, 34};

// For attributes that are parsed and kept on the element but not written as statements, as
// "viewBased" is.
constexpr TraitEdits kept{.clearsEncodable = true};

// The third column is the name to write, and an empty one keeps the attribute's own:
// "columnSelection" becomes allowsColumnSelection, while "rowHeight" stays. The number is a
// default to leave out, so a row height of 16 writes nothing and 24 is written. "tableStyle" also
// carries an availability, because the style property exists only from macOS 11.
constexpr AttributeRow attributes[] = {
    {"viewBased", attributeOf<BoolProperty>, {}, kept},
    {"columnSelection", attributeOf<BoolProperty>, "allowsColumnSelection"},
    {"autosaveColumns", attributeOf<BoolProperty>, "autosaveTableColumns"},
    {"alternatingRowBackgroundColors", attributeOf<BoolProperty>, "usesAlternatingRowBackgroundColors"},
    {"multipleSelection", attributeOf<BoolProperty>, "allowsMultipleSelection"},
    {"columnReordering", attributeOf<BoolProperty>, "allowsColumnReordering"},
    {"columnResizing", attributeOf<BoolProperty>, "allowsColumnResizing"},
    {"typeSelect", attributeOf<BoolProperty>, "allowsTypeSelect"},
    {"emptySelection", attributeOf<BoolProperty>, "allowsEmptySelection"},
    {"columnAutoresizingStyle", attributeOf<EnumerationProperty>, {}, {}, &columnAutoresizingStyleTable},
    {"tableStyle", attributeOf<EnumerationProperty>, "style", {}, &tableStyleTable, std::nullopt,
     AvailabilitySpec::macOS_11_0},
    {"selectionHighlightStyle", attributeOf<EnumerationProperty>, {}, {}, &selectionHighlightStyleTable},
    {"rowSizeStyle", attributeOf<EnumerationProperty>, {}, {}, &rowSizeStyleTable},
    {"rowHeight", attributeOf<FloatProperty>, {}, {}, nullptr, 16},
    {"usesAutomaticRowHeights", attributeOf<BoolProperty>},
    {"autosaveName", attributeOf<StringProperty>},
};

constexpr KeyedRow keyedChildren[] = {
    {"color", "gridColor", keyedOf<ColorProperty>},
    {"size", "intercellSpacing", keyedOf<SizeProperty>},
    {"tableViewGridLines", "gridStyleMask", keyedOf<GridLineStyleElement>},
};

// The lists run in parallel, so position ties a flag to its mask: the first flag, "horizontal",
// goes with solidHorizontalGridLineMask and the second, "dashed", with
// dashedHorizontalGridLineMask. A new flag has to be put at the same position in each list.
const FlagSetProperty::Members gridLines{
    {"horizontal", "dashed", "vertical"},
    {"horizontal", "dashed", "vertical"},
    FlagSetProperty::Style::list,
    false,
    {"solidHorizontalGridLineMask", "dashedHorizontalGridLineMask", "solidVerticalGridLineMask"}};

}  // namespace

GridLineStyleElement::GridLineStyleElement(const Element& element, NodeRef node, const std::string& key,
                                           std::optional<std::string> name)
    : FlagSetProperty(element, std::move(node), key, std::move(name), gridLines)
{
}

std::shared_ptr<Property> AKTableViewElement::propertyForAttribute(const AttributeType& attribute,
                                                                   const std::string& value)
{
    // The attribute is a plain string here, while the framework's headerView holds a view, so
    // writing it as a statement would not compile. The property is therefore kept for reading
    // only, and this test runs before the table and the base can claim the name.
    if (attribute.attributeName() == "headerView") {
        headerView_ = std::make_shared<StringProperty>(*this, value, attribute);
        clearTrait(*headerView_, PropertyTraits::isEncodableProperty);
        return headerView_;
    }
    if (auto property = propertyFromTable(attributes, *this, attribute, value))
        return property;
    return AKControlElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> AKTableViewElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (auto property = propertyFromTable(keyedChildren, *this, node, key))
        return property;
    return makeKeyedProperty(node, key, *this);
}

std::shared_ptr<Element> AKTableViewElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "tableColumns") {
        // Kept for the encoder, which walks the columns after the table's own statements. It stays
        // null when the document has no "tableColumns" child.
        tableColumns_ = makeElement<TableColumnsElement>(node, context());
        return tableColumns_;
    }
    return AKControlElement::elementForNode(node);
}

void AKTableViewElement::didProcess()
{
    AKControlElement::didProcess();
    // A new NSTableView already owns a header view, so a table archived without one needs an
    // explicit nil to remove it.
    addArchivedDefault<NilProperty>(*this, "headerView", "", "headerView");
}

std::shared_ptr<ElementEncoderType> AKTableViewElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<AppKitTableViewElementEncoder>(
        std::static_pointer_cast<AKTableViewElement>(shared_from_this()), context);
}

AppKitTableViewElementEncoder::AppKitTableViewElementEncoder(std::shared_ptr<AKTableViewElement> element,
                                                             GeneratorContext& context)
    : AKControlElementEncoder(std::move(element), context)
{
}

void AppKitTableViewElementEncoder::encode()
{
    const auto table = elementAs<AKTableViewElement>();
    if (!table->traits().contains(ElementTraits::isEncodableElement))
        return;
    AKControlElementEncoder::encode();
    // Without a columns element the control's statements are the whole result.
    if (!table->tableColumns())
        return;
    std::vector<CodeUnitPtr> units;
    // One call per column in document order, which becomes the order on screen because
    // addTableColumn appends. Each line carries its column's node id, so it is tied to the column
    // and not to the table.
    for (const auto& column : table->tableColumns()->columns()) {
        auto code = table->variableExpression() +
                    SourceCode::expand("[*]([*])", {SourceCode::methodName("addTableColumn"), column->variable().code()});
        units.push_back(std::make_shared<CodeUnit>(SourceIdentity::make(column->nodeID(), std::move(code))));
    }
    // The calls are added as one group on purpose. Groups are written last added first, so one
    // group per column would reverse the columns; for the same reason this group comes ahead of
    // the table's settings.
    context().addStatements(std::move(units));
}

}  // namespace ondrix
