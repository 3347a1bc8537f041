/*
 * Answers the parser's questions about one kit view from a shared description instead of a
 * subclass per view. Attributes and keyed children are tried against the description's rows first,
 * and the toolkit base is asked when no row yields a property. After processing, the description's
 * module joins the element's imports.
 */
#include "OndrixKit/Parsing/Elements/Views/KitViewElement.h"

#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"

namespace ondrix {

template <class Base>
KitViewElement<Base>::KitViewElement(Element::NodeRef node, Element::ContextRef context, const KitView& view)
    : Base(std::move(node), std::move(context)), view_(view)
{
}

template <class Base>
std::string KitViewElement<Base>::defaultVariableID() const
{
    if (!view_.variableName.empty())
        return std::string(view_.variableName);
    return Base::defaultVariableID();
}

template <class Base>
std::shared_ptr<Property> KitViewElement<Base>::propertyForAttribute(const AttributeType& attribute,
                                                                     const std::string& value)
{
    if (auto property = propertyFromTable(view_.attributes, *this, attribute, value))
        return property;
    return Base::propertyForAttribute(attribute, value);
}

template <class Base>
std::shared_ptr<Property> KitViewElement<Base>::propertyForKeyedNode(const Element::NodeRef& node,
                                                                     const std::string& key)
{
    if (auto property = propertyFromTable(view_.keyedChildren, *this, node, key))
        return property;
    return Base::propertyForKeyedNode(node, key);
}

template <class Base>
void KitViewElement<Base>::didProcess()
{
    Base::didProcess();
    // The base has finished its own processing by now; an empty module name must add nothing, or
    // the list would gain a nameless import.
    if (!view_.module.empty())
        this->modules().push_back(Module{std::string(view_.module)});
}

// The member definitions live in this source file, so a further toolkit base needs its own
// instantiation here to link.
template class KitViewElement<AKViewElement>;
template class KitViewElement<UKViewElement>;

}  // namespace ondrix
