#include "OndrixKit/Parsing/Elements/Views/BarItems/NSToolbarItemEncoder.h"

#include "OndrixKit/Parsing/Elements/Views/BarItems/NSToolbarItemElement.h"
#include "OndrixKit/Parsing/Encoding/Context/GeneratorContext.h"

namespace ondrix {

NSToolbarItemEncoder::NSToolbarItemEncoder(std::shared_ptr<NSToolbarItemElement> item, GeneratorContext& context)
    : ObjectElementEncoder(std::move(item), context)
{
}

void NSToolbarItemEncoder::encode()
{
    const auto item = elementAs<NSToolbarItemElement>();
    if (!item->view()) {
        ObjectElementEncoder::encode();
        return;
    }
    item->prepareVariable();
    const auto prefix = item->traits().contains(ElementTraits::isRoot)
                            ? SourceCode::empty()
                            : SourceCode::expand("[*].", {SourceCode::propertyName(item->variable().text())});
    const auto assignment = SourceCode::expand(
        "[*] = [*]", {SourceCode::propertyName("view"), SourceCode::variableName(item->view()->variable().text())});
    // Handed first, the assignment comes after the item's and the view's code, since setupUI writes its
    // groups in reverse order of arrival.
    context().addStatements({std::make_shared<CodeUnit>(SourceIdentity::make(item->nodeID(), prefix + assignment))});
    ObjectElementEncoder::encode();
}

}  // namespace ondrix
