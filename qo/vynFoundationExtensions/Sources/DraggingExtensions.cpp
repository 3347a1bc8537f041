/*
 * Writes a drag-operation mask as readable text by testing the named bits in turn, sorting the
 * hits and joining them in braces.
 */
#include "vynFoundationExtensions/DraggingExtensions.h"

#include <algorithm>
#include <vector>

namespace qo {

std::string description(NSDragOperation operation) {
    // Tested first, because the full mask would otherwise be spelled out name by name.
    if (operation == NSDragOperationEvery) return "every";
    static const std::pair<NSDragOperation, const char*> names[] = {
        {NSDragOperationCopy, "copy"},       {NSDragOperationLink, "link"}, {NSDragOperationGeneric, "generic"},
        {NSDragOperationPrivate, "private"}, {NSDragOperationMove, "move"}, {NSDragOperationDelete, "delete"},
    };
    std::vector<std::string> set;
    for (const auto& [bit, name] : names)
        if (operation & bit) set.emplace_back(name);
    // The table is not alphabetical (link stands before generic), so sorting keeps its order out
    // of the text.
    std::sort(set.begin(), set.end());
    std::string text = "{";
    for (std::size_t i = 0; i < set.size(); ++i) text += (i ? "|" : "") + set[i];
    return text + "}";
}

}  // namespace qo
