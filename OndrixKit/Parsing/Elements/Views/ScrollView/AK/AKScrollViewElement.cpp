/*
 * Reads an AppKit scroll view and writes its code in an order that lets its parts refer to each
 * other. While children are parsed, the clip view and the header view are kept in members;
 * didProcess and the encoder use these later instead of searching the children. The table links
 * the two: it is found through the clip view, and the header is addressed through it. Attributes
 * and keyed children go through tables first and fall back to what views share.
 */
#include "OndrixKit/Parsing/Elements/Views/ScrollView/AK/AKScrollViewElement.h"

#include "OndrixKit/Parsing/Elements/Base/ModelCast.h"
#include "OndrixKit/Parsing/Elements/Controls/ScrollerElement.h"
#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Elements/Views/BoxViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/ElementTraitEditing.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/AK/AKTableViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/AK/ClipViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/AK/TableHeaderViewElement.h"
#include "OndrixKit/Parsing/Encoding/CodeUnit.h"
#include "OndrixKit/Parsing/Encoding/Context/GeneratorContext.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/EdgeInsetsProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"

#include <array>
#include <string_view>

namespace ondrix {

namespace {

constexpr std::string_view scrollViewFile = "OndrixKit/Parsing/Elements/Views/ScrollView/AK/AKScrollViewElement";

using Row = EnumerationProperty::Row;

constexpr std::array knobStyles = {Row{"dark", "dark"}, Row{"light", "light"}};
// Shared by the vertical and the horizontal elasticity, which are both made as
// ScrollViewElasticity.
constexpr std::array elasticities = {Row{"none", "none"}, Row{"allowed", "allowed"}};

constexpr AttributeRow attributes[] = {
    {"borderType", attributeOf<BoxViewElement::BorderTypeProperty>},
    {"hasHorizontalScroller", attributeOf<BoolProperty>},
    {"hasVerticalScroller", attributeOf<BoolProperty>},
    {"allowsMagnification", attributeOf<BoolProperty>},
    {"maxMagnification", attributeOf<FloatProperty>},
    {"minMagnification", attributeOf<FloatProperty>},
    {"verticalScrollElasticity", attributeOf<ScrollViewElasticity>},
    {"horizontalScrollElasticity", attributeOf<ScrollViewElasticity>},
    {"scrollerKnobStyle", attributeOf<ScrollerKnobStyle>},
    {"horizontalLineScroll", attributeOf<FloatProperty>},
    {"verticalLineScroll", attributeOf<FloatProperty>},
    {"verticalPageScroll", attributeOf<FloatProperty>},
    {"horizontalPageScroll", attributeOf<FloatProperty>},
    {"usesPredominantAxisScrolling", attributeOf<BoolProperty>},
    {"autohidesScrollers", attributeOf<BoolProperty>},
};

// The key tells the two insets apart, since both arrive under the tag "edgeInsets".
constexpr KeyedRow keyedChildren[] = {
    {"edgeInsets", "scrollerInsets", keyedOf<EdgeInsetsProperty>},
    {"edgeInsets", "contentInsets", keyedOf<EdgeInsetsProperty>},
};

}  // namespace

ScrollerKnobStyle::ScrollerKnobStyle(const Element& element, std::string value, const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue({knobStyles, scrollViewFile, 26});
}

ScrollViewElasticity::ScrollViewElasticity(const Element& element, std::string value, const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue({elasticities, scrollViewFile, 27});
}

std::shared_ptr<Property> AKScrollViewElement::propertyForAttribute(const AttributeType& attribute,
                                                                    const std::string& value)
{
    // The table comes first, so a name listed there is never offered to the view base.
    if (auto property = propertyFromTable(attributes, *this, attribute, value))
        return property;
    return AKViewElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> AKScrollViewElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (auto property = propertyFromTable(keyedChildren, *this, node, key))
        return property;
    return makeKeyedProperty(node, key, *this);
}

std::shared_ptr<Element> AKScrollViewElement::elementForNode(const NodeRef& node)
{
    const auto& tag = node->tag().name();
    if (tag == "clipView") {
        // Kept with its own type as well as returned: documentTable asks it for the document view
        // and the encoder for its variable. A second clip view would replace the first here.
        clipView_ = makeElement<ClipViewElement>(node, context());
        return clipView_;
    }
    if (tag == "scroller") {
        // Scrollers are read and checked, and produce no code.
        auto scroller = makeElement<ScrollerElement>(node, context());
        clearTraits(*scroller, ElementTraits::isEncodableElement);
        return scroller;
    }
    if (tag == "tableHeaderView") {
        tableHeader_ = makeElement<TableHeaderViewElement>(node, context());
        // The header gets no variable of its own, because the encoder later sets an expression
        // that goes through the table.
        clearTraits(*tableHeader_, ElementTraits::definesVariable);
        return tableHeader_;
    }
    return AKViewElement::elementForNode(node);
}

std::shared_ptr<AKTableViewElement> AKScrollViewElement::documentTable() const
{
    // Callers have to expect null in two cases: there is no clip view, or its document view is
    // something other than a table, such as a text view.
    if (!clipView_)
        return nullptr;
    return modelCast<AKTableViewElement>(clipView_->documentView());
}

// The header check belongs here and not in elementForNode: it depends on the clip view, and a
// header listed before the clip view would be judged too early there.
void AKScrollViewElement::didProcess()
{
    AKViewElement::didProcess();
    // The archived scroll view has both scrollers and a bezel; NSScrollView() has neither.
    addArchivedDefault<BoolProperty>(*this, "hasVerticalScroller", "YES");
    addArchivedDefault<BoolProperty>(*this, "hasHorizontalScroller", "YES");
    addArchivedDefault<BoxViewElement::BorderTypeProperty>(*this, "borderType", "bezel");
    // Generated code reaches the header view only through the table, so without one it writes nothing.
    if (tableHeader_ && !documentTable())
        clearTraits(*tableHeader_, ElementTraits::isEncodableElement);
}

std::shared_ptr<ElementEncoderType> AKScrollViewElement::makeElementEncoder(GeneratorContext& context)
{
    // The cast restores the concrete type that shared_from_this loses; the encoder needs it to
    // reach the clip view, the header and the table.
    return std::make_shared<ScrollViewElementEncoder>(
        std::static_pointer_cast<AKScrollViewElement>(shared_from_this()), context);
}

ScrollViewElementEncoder::ScrollViewElementEncoder(std::shared_ptr<AKScrollViewElement> element,
                                                   GeneratorContext& context)
    : ViewElementEncoder(std::move(element), context)
{
}

void ScrollViewElementEncoder::encode()
{
    const auto scrollView = elementAs<AKScrollViewElement>();
    // Tested before anything else, so a scroll view that is not encodable neither changes the
    // header's variable nor adds the content view statement.
    if (!scrollView->traits().contains(ElementTraits::isEncodableElement))
        return;
    const auto& clip = scrollView->clipView();
    // This has to precede the view encoding, so that the header's statements find the expression
    // in place. With a table variable named tableView it is "tableView.headerView?"; the question
    // mark is needed because headerView is optional in AppKit, and a nil header then skips the
    // assignment.
    if (const auto table = scrollView->documentTable(); table && scrollView->tableHeader()) {
        scrollView->tableHeader()->setVariable(Variable::expression(
            SourceCode::expand("[*].[*]?", {table->variable().code(), SourceCode::propertyName("headerView")})));
    }
    ViewElementEncoder::encode();
    // A scroll view without a clip view still gets its own statements, written just above, but no
    // content view assignment.
    if (!clip)
        return;
    // Groups are written last added first, so the content view leads the scroll view's statements.
    auto code = scrollView->variableExpression() +
                SourceCode::expand("[*] = [*]", {SourceCode::propertyName("contentView"), clip->variable().code()});
    // The line carries the clip view's node id, which ties it to that child and not to the scroll
    // view. For variables named scrollView and clipView it reads "scrollView.contentView =
    // clipView".
    context().addStatements({std::make_shared<CodeUnit>(SourceIdentity::make(clip->nodeID(), std::move(code)))});
}

}  // namespace ondrix
