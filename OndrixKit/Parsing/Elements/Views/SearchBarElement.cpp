/*
 * Reads a search bar and generates its assignments, including its images, scope button titles and
 * text input traits. While the document is read, the catalog and the text input traits are kept in
 * fields because other steps depend on them. didProcess then hands the catalog to the images,
 * prepare passes the root trait on to the text input traits, and the encoder gives those traits
 * the search bar's variable before the general view encoding runs. The variation reads only the
 * images and colours that can change with traits.
 */
#include "OndrixKit/Parsing/Elements/Views/SearchBarElement.h"

#include "OndrixKit/Parsing/Elements/ATS/TextInputTraitsElement.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/Document/StringText.h"
#include "OndrixKit/Parsing/Elements/Variations/VariationCatalog.h"
#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/BarItemElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyEncoder.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/OffsetProperty.h"
#include "OndrixKit/Parsing/Properties/Image/ImageProperty.h"
#include "OndrixKit/Parsing/Properties/Image/ImageReferenceElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

constexpr std::array searchBarStyles = {Row{"prominent", "prominent"}, Row{"minimal", "minimal"}};

class SearchBarStyleProperty : public EnumerationProperty {
public:
    SearchBarStyleProperty(const Element& element, std::string value, const AttributeType& attribute)
        : EnumerationProperty(element, std::move(value), attribute)
    {
        // The last argument selects how a word outside the two rows is reported: as a failure to
        // initialize.
        mapValue({searchBarStyles, "OndrixKit/Parsing/Elements/Views/SearchBarElement", 30,
                  EnumerationProperty::Miss::unableToInitialize});
    }
};

// Separate from the other attributes because the variation reads the images too.
constexpr AttributeRow imageRows[] = {
    {"backgroundImage", attributeOf<ImageProperty>},
    {"scopeBarBackgroundImage", attributeOf<ImageProperty>},
};

constexpr AttributeRow searchBarRows[] = {
    {"text", attributeOf<StringProperty>},
    {"placeholder", attributeOf<StringProperty>},
    {"prompt", attributeOf<StringProperty>},
    {"translucent", attributeOf<BoolProperty>, "isTranslucent"},
    {"searchBarStyle", attributeOf<SearchBarStyleProperty>},
    {"barStyle", attributeOf<BarStyleProperty>},
    {"showsBookmarkButton", attributeOf<BoolProperty>},
    {"showsCancelButton", attributeOf<BoolProperty>},
    {"showsScopeBar", attributeOf<BoolProperty>},
    {"showsSearchResultsButton", attributeOf<BoolProperty>},
};

// Also read by the variation, unlike the offsets below, which only the search bar itself takes.
constexpr KeyedRow barTintRows[] = {
    {"color", "barTintColor", keyedOf<ColorProperty>},
};

constexpr KeyedRow offsetRows[] = {
    {"offsetWrapper", "searchTextPositionAdjustment", keyedOf<OffsetProperty>},
    {"offsetWrapper", "searchFieldBackgroundPositionAdjustment", keyedOf<OffsetProperty>},
};

constexpr ChildRow searchBarChildren[] = {
    {"scopeButtonTitles", makeElementOf<SearchBarElement::ScopeButtonTitlesElement>},
    {"variation", makeElementOf<SearchBarElement::SearchBarVariationElement>},
    {"imageReference", makeElementOf<ImageReferenceElement>},
};

}  // namespace

std::string SearchBarElement::systemClassName() const
{
    // The name UISearchBar is used for iOS and tvOS only; any other runtime falls back to the
    // superclass.
    const auto runtime = context()->runtime();
    return runtime == TargetRuntime::iOS || runtime == TargetRuntime::tvOS ? "UISearchBar" : superClass();
}

std::shared_ptr<Property> SearchBarElement::propertyForAttribute(const AttributeType& attribute,
                                                                 const std::string& value)
{
    if (attribute.attributeName() == "catalog") {
        // Kept for didProcess, which passes it to the images. The property itself is not written.
        catalog_ = unwrittenCatalog(*this, value, attribute);
        return catalog_;
    }
    if (auto property = propertyFromTable(searchBarRows, *this, attribute, value))
        return property;
    if (auto property = propertyFromTable(imageRows, *this, attribute, value))
        return property;
    return UKViewElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> SearchBarElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (auto property = propertyFromTable(barTintRows, *this, node, key))
        return property;
    if (auto property = propertyFromTable(offsetRows, *this, node, key))
        return property;
    return makeKeyedProperty(node, key, *this);
}

std::shared_ptr<Element> SearchBarElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "textInputTraits") {
        // Kept in a field because prepare and the encoder both need to reach it later.
        textInputTraits_ = makeElement<TextInputTraitsElement>(node, context());
        return textInputTraits_;
    }
    if (auto child = elementFromTable(searchBarChildren, node, context()))
        return child;
    return UKViewElement::elementForNode(node);
}

void SearchBarElement::prepare(FileUnitContext& context)
{
    // A root search bar is written inside its own class, and its text input traits have to know
    // that as well. The flag is added with "or", so the other traits stay and preparing again
    // changes nothing. It is set before the base class prepares.
    if (textInputTraits_ && traits().contains(ElementTraits::isRoot))
        textInputTraits_->setTraits(textInputTraits_->traits() | ElementTraits::isRoot);
    UKViewElement::prepare(context);
}

std::shared_ptr<ElementEncoderType> SearchBarElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<SearchBarElementEncoder>(std::static_pointer_cast<SearchBarElement>(shared_from_this()),
                                                     context);
}

SearchBarElementEncoder::SearchBarElementEncoder(std::shared_ptr<SearchBarElement> element, GeneratorContext& context)
    : ViewElementEncoder(std::move(element), context)
{
}

void SearchBarElementEncoder::encode()
{
    const auto searchBar = elementAs<SearchBarElement>();
    // Text input traits are set on the search bar, so they need its variable, and they need it
    // before the base encoding starts. The pointer is null when the document has no such child.
    if (const auto& traits = searchBar->textInputTraits())
        traits->setOwnerVariable(searchBar->variable());
    ViewElementEncoder::encode();
}

void SearchBarElement::didProcess()
{
    UKViewElement::didProcess();
    // Done here and not while attributes are read, because an image may come before the catalog in
    // the document. Without a catalog attribute the images are given a null catalog.
    for (const auto& image : propertiesFor<ImageProperty>())
        image->setCatalog(catalog_);
}

std::shared_ptr<Element> SearchBarElement::ScopeButtonTitlesElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "string")
        return makeElement<E::StringText>(node, context());
    // Any tag other than "string" is not a title and makes no element.
    return nullptr;
}

std::shared_ptr<PropertyEncoderType> SearchBarElement::ScopeButtonTitlesElement::makeEncoder(
    const EncodingContext& context)
{
    // The encoder holds a shared pointer to this element and passes it to the function, so the
    // function captures nothing and the element stays alive as long as the encoder.
    return std::make_shared<BlockPropertyEncoder<ScopeButtonTitlesElement>>(
        context, std::static_pointer_cast<ScopeButtonTitlesElement>(shared_from_this()),
        [](const std::shared_ptr<ScopeButtonTitlesElement>& element) -> std::vector<CodeUnitPtr> {
            std::vector<SourceCode> titles;
            for (const auto& title : element->elementsFor<E::StringText>())
                titles.push_back(SourceCode::stringValue(title->text()));
            // The outer brackets of the second part are literal and the inner ones are the
            // placeholder. The titles All and Recent give scopeButtonTitles = ["All", "Recent"],
            // and no titles give an empty array.
            const auto code = SourceCode::expand("[*] = [[*]]", {SourceCode::propertyName("scopeButtonTitles"),
                                                                 joined(titles, SourceCode::comma() + SourceCode::space())});
            // All titles share one line, tied to the node alone: they come from child elements, so
            // there is no attribute to name.
            return {std::make_shared<CodeUnit>(SourceIdentity::make(element->nodeID(), std::nullopt, code))};
        });
}

std::shared_ptr<Property> SearchBarElement::SearchBarVariationElement::propertyForAttribute(
    const AttributeType& attribute, const std::string& value)
{
    if (auto property = propertyFromTable(imageRows, *this, attribute, value))
        return property;
    // Everything but the two images is left to the base class for variations with a catalog.
    return CatalogVariationElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> SearchBarElement::SearchBarVariationElement::propertyForKeyedNode(const NodeRef& node,
                                                                                            const std::string& key)
{
    if (auto property = propertyFromTable(barTintRows, *this, node, key))
        return property;
    // After the bar tint only the tint colour lookup remains, so an offset inside a variation is
    // not read as one.
    return tintColorProperty(node, key, *this);
}

}  // namespace ondrix
