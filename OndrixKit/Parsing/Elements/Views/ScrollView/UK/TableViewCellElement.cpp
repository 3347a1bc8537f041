/*
 * Models a table view cell and its content view, from parsed attributes to prepared names. Parsing
 * keeps the style, the reuse identifier, the identifiers of the built-in views and the content
 * view in fields, because later steps need them apart from the general property list. Preparation
 * then works in a fixed order: subviews named by those identifiers are bound to the cell's own
 * properties, the usual view preparation runs, and other views left with a built-in name are
 * renamed. The style and reuse identifier go to the super call instead.
 */
#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/TableViewCellElement.h"

#include "OndrixKit/Parsing/Elements/Base/ModelCast.h"
#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Elements/Views/ElementTraitEditing.h"
#include "OndrixKit/Parsing/Elements/Views/LabelElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/TableViewCellConstructor.h"
#include "OndrixKit/Parsing/Elements/Views/UKImageViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/Visual Effects/UKVisualEffectViewElement.h"
#include "OndrixKit/Parsing/Encoding/Context/FileUnitContext.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/NumberStructureProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/IntProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

#include <string_view>

namespace ondrix {

namespace {

constexpr std::string_view cellFile = "OndrixKit/Parsing/Elements/Views/ScrollView/UK/TableViewCellElement";

using Row = EnumerationProperty::Row;

constexpr Row accessoryTypes[] = {
    {"disclosureIndicator", "disclosureIndicator"},
    {"detailDisclosureButton", "detailDisclosureButton"},
    {"checkmark", "checkmark"},
    {"detailButton", "detailButton"},
};
constexpr Row selectionStyles[] = {
    {"default", "default", true},
    {"blue", "default", true},
    {"gray", "default", true},
    {"none", "none"},
};
// The first word is the document's, the second the case: "IBUITableViewCellStyleValue1" maps to
// value1, which the cell's constructor passes on as ".value1".
constexpr Row cellStyles[] = {
    {"IBUITableViewCellStyleDefault", "default"},
    {"IBUITableViewCellStyleValue1", "value1"},
    {"IBUITableViewCellStyleValue2", "value2"},
    {"IBUITableViewCellStyleSubtitle", "subtitle"},
};
constexpr Row focusStyles[] = {{"default", "default", true}, {"custom", "custom"}};

constexpr TraitEdits deprecated{.setsDeprecated = true};

using Cell = TableViewCellElement;

// Both accessory attributes share one property class because they take the same words. "rowHeight"
// has a row so that it is recognised here, but its property is of a kind that is not encoded.
constexpr AttributeRow cellRows[] = {
    {"indentationWidth", attributeOf<FloatProperty>, {}, {}, nullptr, 10},
    {"indentationLevel", attributeOf<IntProperty>, {}, {}, nullptr, 0},
    {"shouldIndentWhileEditing", attributeOf<BoolProperty>, {}, {}, nullptr, 1},
    {"showsReorderControl", attributeOf<BoolProperty>, {}, {}, nullptr, 0},
    {"accessoryType", attributeOf<Cell::AccessoryTypeProperty>},
    {"editingAccessoryType", attributeOf<Cell::AccessoryTypeProperty>},
    {"selectionStyle", attributeOf<Cell::SelectionStyleProperty>},
    {"focusStyle", attributeOf<Cell::FocusStyleProperty>},
    {"hidesAccessoryWhenEditing", attributeOf<BoolProperty>, {}, deprecated},
    {"rowHeight", attributeOf<NonEncodableAttributeProperty>},
};

constexpr KeyedRow cellKeyedRows[] = {
    {"inset", "separatorInset", keyedOf<InsetProperty>},
};

// Lets propertyForAttribute remember a property and return it in one statement. Field and caller
// share the same object, and a repeated attribute replaces the earlier one in the field.
template <class T>
std::shared_ptr<T> stored(std::shared_ptr<T>& field, std::shared_ptr<T> property)
{
    field = std::move(property);
    return field;
}

// Whether the identifier names the object.
bool isBuiltIn(const ObjectElement& object, const std::shared_ptr<NonEncodableAttributeProperty>& identifier)
{
    // Without the attribute there is no identifier, and then no object counts as built in.
    return identifier && object.objectID() == identifier->value();
}

// The first candidate of the class that the identifier names.
template <class T>
std::shared_ptr<T> builtInView(const std::vector<std::shared_ptr<Element>>& candidates,
                               const std::shared_ptr<NonEncodableAttributeProperty>& identifier)
{
    // Both the class and the identifier must match: an identifier that belongs to a button finds
    // no label and gives null. If two candidates match, the earlier one is taken.
    for (const auto& candidate : candidates) {
        auto view = modelCast<T>(candidate);
        if (view && isBuiltIn(*view, identifier))
            return view;
    }
    return nullptr;
}

}  // namespace

Cell::AccessoryTypeProperty::AccessoryTypeProperty(const Element& element, std::string value,
                                                   const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue({accessoryTypes, cellFile, __LINE__});
}

Cell::SelectionStyleProperty::SelectionStyleProperty(const Element& element, std::string value,
                                                     const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue({selectionStyles, cellFile, __LINE__});
}

Cell::TableViewCellStyleProperty::TableViewCellStyleProperty(const Element& element, std::string value,
                                                             const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    // The mapping is needed although no statement is written for the style, since
    // TableViewCellConstructor reads the mapped case for its super call.
    mapValue({cellStyles, cellFile, __LINE__});
    clearTrait(*this, PropertyTraits::isEncodableProperty);
}

Cell::FocusStyleProperty::FocusStyleProperty(const Element& element, std::string value, const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue({focusStyles, cellFile, __LINE__});
}

std::shared_ptr<Property> TableViewCellElement::propertyForAttribute(const AttributeType& attribute,
                                                                     const std::string& value)
{
    // Attributes that only become properties are served by the table. Those below are handled by
    // name because each must also be kept in a field.
    if (auto property = propertyFromTable(cellRows, *this, attribute, value))
        return property;
    const auto& name = attribute.attributeName();
    if (name == "style")
        return stored(style_, std::make_shared<TableViewCellStyleProperty>(*this, value, attribute));
    if (name == "reuseIdentifier") {
        auto identifier = std::make_shared<StringProperty>(*this, value, attribute);
        // The identifier is handed to the super call, and UIKit's reuseIdentifier is read-only, so
        // it must not be written as an assignment as well.
        clearTrait(*identifier, PropertyTraits::isEncodableProperty);
        return stored(reuseIdentifier_, std::move(identifier));
    }
    // A lambda, so that the property is made only once a name has matched. It captures by
    // reference and must not outlive this call.
    const auto identifier = [&] { return std::make_shared<NonEncodableAttributeProperty>(*this, value, attribute); };
    if (name == "textLabel")
        return stored(textLabel_, identifier());
    if (name == "detailTextLabel")
        return stored(detailTextLabel_, identifier());
    if (name == "imageView")
        return stored(imageView_, identifier());
    return UKViewElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> TableViewCellElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    // The cell's own row, an "inset" keyed "separatorInset", is tried first; other keyed nodes go
    // to the general maker.
    if (auto property = propertyFromTable(cellKeyedRows, *this, node, key))
        return property;
    return makeKeyedProperty(node, key, *this);
}

std::shared_ptr<Element> TableViewCellElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() != "tableViewCellContentView")
        return ViewElement::elementForNode(node);
    // Kept because binding and renaming both start from the content view. A second content view
    // node would replace the first.
    contentView_ = makeElement<TableViewCellContentViewElement>(node, context());
    return contentView_;
}

void TableViewCellElement::didProcess()
{
    UKViewElement::didProcess();
    // Added to the traits that the base step left, so none of those are lost.
    setTraits(traits() | ElementTraits::definesFileUnit);
}

std::vector<std::shared_ptr<ConstructorType>> TableViewCellElement::makeConstructors(const EncodingContext& context)
{
    auto cell = std::make_shared<TableViewCellConstructor>(
        context, std::static_pointer_cast<TableViewCellElement>(shared_from_this()));
    return withCodingConstructor(std::move(cell), *this, context);
}

void TableViewCellElement::bindBuiltInViews()
{
    // With no content view, or one without subviews, no view can carry a built-in identifier, and
    // the stored identifiers have no effect.
    if (!contentView_ || !contentView_->subviewsElement())
        return;
    const auto& candidates = contentView_->subviewsElement()->elements();
    // Null means that no candidate matched, and the member is then left alone. Otherwise the view
    // loses its own declaration and is written through the cell: a label bound to "textLabel" gets
    // the expression "textLabel?", so its statements use optional chaining, as UIKit's optional
    // property requires.
    const auto bind = [](const std::shared_ptr<ViewElement>& view, const char* member) {
        if (!view)
            return;
        clearTraits(*view, ElementTraits::definesVariable);
        view->setVariable(Variable::expression(
            SourceCode::expand("[*]?", {SourceCode::propertyName(member)})));
    };
    bind(builtInView<LabelElement>(candidates, textLabel_), "textLabel");
    bind(builtInView<LabelElement>(candidates, detailTextLabel_), "detailTextLabel");
    bind(builtInView<UKImageViewElement>(candidates, imageView_), "imageView");
}

void TableViewCellElement::renameCollidingViews(FileUnitContext& context)
{
    if (!contentView_ || !contentView_->subviewsElement())
        return;
    // The new default name has to be set before the object is registered again, so that the
    // context sees the changed name and not the colliding one.
    const auto rename = [&context](const std::shared_ptr<ObjectElement>& object) {
        object->setDefaultVariableName(object->customizedVariableID());
        context.registerElement(object);
    };
    // Goes through nested views too, unlike the binding, because a view at any depth can end up
    // with a name that the cell class already has.
    const auto descendants = contentView_->subviewsElement()->recursiveElements();
    for (const auto& element : descendants) {
        const auto label = modelCast<LabelElement>(element);
        // Views that the identifiers name are skipped, since they are meant to be written under
        // the built-in name.
        if (!label || isBuiltIn(*label, textLabel_) || isBuiltIn(*label, detailTextLabel_))
            continue;
        // A label is checked against both label names, whichever it carries. One that came out as
        // "textLabel" without being the built-in label would clash with the property inherited
        // from UITableViewCell, so it takes its customized identifier instead.
        const auto& name = label->defaultVariableName();
        if (name == "textLabel" || name == "detailTextLabel")
            rename(label);
    }
    // A second pass, so all labels are settled before the first image view is renamed and
    // registered again.
    for (const auto& element : descendants) {
        const auto imageView = modelCast<UKImageViewElement>(element);
        if (imageView && !isBuiltIn(*imageView, imageView_) && imageView->defaultVariableName() == "imageView")
            rename(imageView);
    }
}

void TableViewCellElement::prepare(FileUnitContext& context)
{
    bindBuiltInViews();
    UKViewElement::prepare(context);
    renameCollidingViews(context);
}

std::shared_ptr<Property> TableViewCellContentViewElement::propertyForAttribute(const AttributeType& attribute,
                                                                                const std::string& value)
{
    if (attribute.attributeName() != "tableViewCell")
        return UKViewElement::propertyForAttribute(attribute, value);
    // The owning cell's identifier stays readable through the accessor; clearing the trait below
    // keeps it out of the written statements.
    tableViewCell_ = std::make_shared<StringProperty>(*this, value, attribute);
    clearTrait(*tableViewCell_, PropertyTraits::isEncodableProperty);
    return tableViewCell_;
}

void TableViewCellContentViewElement::didProcess()
{
    UKViewElement::didProcess();
    UK::adoptOwnedView(*this, false);
}

void TableViewCellContentViewElement::prepare(FileUnitContext& context)
{
    UKViewElement::prepare(context);
    // Set after the base preparation, so that this name stands whatever variable that step gave.
    // Statements for the view then go to the property the cell already has.
    setVariable(Variable::value("contentView"));
}

}  // namespace ondrix
