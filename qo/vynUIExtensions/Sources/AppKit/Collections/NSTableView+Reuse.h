#pragma once
// Views of table and outline views taken from their reuse queue by class.

#include "AppKitQt/NSTableView.h"
#include "vynUI/Extensions/EventVocabulary.h"

#include <memory>

namespace qo {

// A waiting view of the identifier when it is of the class; else a new one of the class, from `create`
// (answering a `View*`), that carries the identifier. A waiting view of another class is dropped.
template <class View, class Create>
View* makeView(NSTableView& table, const NSUserInterfaceItemIdentifier& identifier, Create&& create)
{
    NSView* waiting = table.makeViewWithIdentifier(identifier, nullptr);
    if (auto* view = dynamic_cast<View*>(waiting)) return view;
    if (waiting) {
        std::unique_ptr<NSView> dropped = waiting->removeFromSuperview();
        if (!dropped) delete waiting;
    }
    View* view = create();
    view->setIdentifier(identifier);
    return view;
}

// A new one made with its plain initialiser.
template <class View>
View* makeView(NSTableView& table, const NSUserInterfaceItemIdentifier& identifier)
{
    return makeView<View>(table, identifier, [] { return new View(); });
}

// Under the class's reuse identifier.
template <class View>
View* makeView(NSTableView& table)
{
    return makeView<View>(table, reusableID<View>());
}

}  // namespace qo
