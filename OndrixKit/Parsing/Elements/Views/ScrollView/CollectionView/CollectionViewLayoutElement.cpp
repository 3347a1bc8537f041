/*
 * Chooses, names and writes out the layout object of a collection view. A child node is first
 * matched to a layout element, which picks its class name by runtime and reads its properties from
 * tables. The view's encoder then names the layout, and the declaration and assignment helpers
 * build their code from that name. Naming therefore has to come before either helper is called, or
 * the generated lines would carry an outdated variable.
 */
#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/CollectionViewLayoutElement.h"

#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/CollectionViewFlowLayoutElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/NumberStructureProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/IntProperty.h"

namespace ondrix {

namespace {

// The key belongs to the document's structure, so it is read into a property that is not encoded.
constexpr AttributeRow customAttributes[] = {
    {"key", attributeOf<NonEncodableAttributeProperty>},
};

constexpr AttributeRow gridAttributes[] = {
    {"key", attributeOf<NonEncodableAttributeProperty>},
    {"maximumNumberOfColumns", attributeOf<IntProperty>},
    {"maximumNumberOfRows", attributeOf<IntProperty>},
};

// Both bounds use the "size" tag, so the key decides which one a node sets.
constexpr KeyedRow gridKeyedChildren[] = {
    {"size", "minimumItemSize", keyedOf<SizeProperty>},
    {"size", "maximumItemSize", keyedOf<SizeProperty>},
};

bool isAppKitOnly(const Element::NodeRef& node)
{
    return node->tag().name() == "collectionViewGridLayout";
}

// Maps each layout tag to the maker of its element. Every class listed must derive from
// ObjectElement, because makeCollectionViewLayout casts the result without a check.
constexpr ChildRow layoutChildren[] = {
    {"collectionViewFlowLayout", makeElementOf<CollectionViewFlowLayoutElement>},
    {"collectionViewLayout", makeElementOf<CollectionViewLayoutElement>},
    {"collectionViewGridLayout", makeElementOf<CollectionViewGridLayoutElement>},
};

}  // namespace

// An empty name stands for "no such class in this toolkit" and falls back to the layout's
// superclass. The grid layout on iOS, for example, passes an empty UIKit name and so takes that
// path.
std::string layoutClassName(const Element& layout, std::string_view appKitClass, std::string_view uiKitClass)
{
    std::string_view name;
    switch (layout.context()->runtime()) {
    case TargetRuntime::macOS:
        name = appKitClass;
        break;
    case TargetRuntime::iOS:
    case TargetRuntime::tvOS:
        name = uiKitClass;
        break;
    // Leaves the name empty on purpose, so this runtime uses the fallback below for every layout.
    case TargetRuntime::wOS:
        break;
    }
    return name.empty() ? layout.superClass() : std::string(name);
}

std::string CollectionViewLayoutElement::systemClassName() const
{
    return layoutClassName(*this, "NSCollectionViewLayout", "UICollectionViewLayout");
}

std::shared_ptr<Property> CollectionViewLayoutElement::propertyForAttribute(const AttributeType& attribute,
                                                                            const std::string& value)
{
    // The table comes first so that "key" is settled here; anything it does not know goes to the
    // object element.
    if (auto property = propertyFromTable(customAttributes, *this, attribute, value))
        return property;
    return ObjectElement::propertyForAttribute(attribute, value);
}

std::string CollectionViewGridLayoutElement::systemClassName() const
{
    // The empty UIKit name makes layoutClassName fall back to the superclass outside macOS.
    return layoutClassName(*this, "NSCollectionViewGridLayout", {});
}

std::shared_ptr<Property> CollectionViewGridLayoutElement::propertyForAttribute(const AttributeType& attribute,
                                                                                const std::string& value)
{
    if (auto property = propertyFromTable(gridAttributes, *this, attribute, value))
        return property;
    return ObjectElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> CollectionViewGridLayoutElement::propertyForKeyedNode(const NodeRef& node,
                                                                                const std::string& key)
{
    return propertyFromTable(gridKeyedChildren, *this, node, key);
}

void keepLayoutUnregistered(ObjectElement& layout)
{
    // This is a copy, so removing the trait has no effect on the layout until the set is stored
    // back.
    auto traits = layout.traits();
    traits.remove(ElementTraits::performContextRegistration);
    layout.setTraits(traits);
}

// A view with variable photos that is not the root gives "photosLayout". A root view, or one whose
// variable trait was cleared, as a collection view controller does with its own, gives the fixed
// name. The view's variable must be final by now, since its text is copied.
void nameCollectionViewLayout(const Element& collectionView, ObjectElement& layout)
{
    const auto traits = collectionView.traits();
    const bool isObjectOfAnotherClass =
        traits.contains(ElementTraits::definesVariable) && !traits.contains(ElementTraits::isRoot);
    layout.setVariable(Variable::value(isObjectOfAnotherClass ? collectionView.variable().text() + "Layout"
                                                              : "customCollectionViewLayout"));
}

// The placeholders are filled in order, variable first: a layout named photosLayout with custom
// class TileLayout gives "let photosLayout = TileLayout()". The token kind passed in matters only
// when there is no custom class.
SourceCode layoutDeclaration(const ObjectElement& layout, SourceCode::ID frameworkClassToken)
{
    const auto custom = layout.customClassName();
    const auto layoutClass = custom ? SourceCode::className(*custom)
                                    : SourceCode::token(layout.superClass(), frameworkClassToken);
    return SourceCode::expand("let [*] = [*]()", {layout.variable().code(), layoutClass});
}

SourceCode layoutAssignment(const ObjectElement& layout)
{
    // The prefix is needed because the local constant from layoutDeclaration has the same name and
    // hides the property inside the initializer.
    return SourceCode::expand("self.[*] = [*]", {layout.variable().code(), layout.variable().code()});
}

// Returns null for a tag without a row, which the caller must expect; the pointer cast passes a
// null through unchanged.
std::shared_ptr<ObjectElement> makeCollectionViewLayout(const Element::NodeRef& node,
                                                        const Element::ContextRef& context)
{
    // Checked before the table, whose rows know nothing of the runtime and would build a grid
    // layout on any of them.
    if (isAppKitOnly(node) && context->runtime() != TargetRuntime::macOS)
        return nullptr;
    return std::static_pointer_cast<ObjectElement>(elementFromTable(layoutChildren, node, context));
}

}  // namespace ondrix
