/*
 * Works in two phases: reloading asks the data source about each key and code and stores the
 * answers in a table, and drawing looks marks up there without asking again. A changed answer
 * therefore shows only after another reload.
 */
#include "vynTextUI/QORSourceViewLayoutManagerDelegate.h"

#include "AppKit/NSAttributedStringKeys.h"

namespace qo {

namespace {

// The status codes a mark can carry.
constexpr int markValueCount = 7;

}  // namespace

void QORSourceViewLayoutManagerDelegate::reload()
{
    // Emptied first, so without a data source no mark is known and drawing passes them all through
    // unchanged.
    customAttributes_ = {};
    QORSourceViewLayoutManagerDatasource* dataSource = dataSource_.get();
    if (!dataSource) return;
    for (const NSAttributedString::Key& key : {normalMarkKey, highlightedMarkKey}) {
        MarkAttributes marks;
        for (int code = 0; code < markValueCount; ++code) {
            // Lookup is by equality with this integer value, so a mark must hold an equal value to
            // be replaced.
            Any value(code);
            Attributes attributes;
            Any background = dataSource->backgroundColorForAttributeWithName(key, value);
            if (!background.isNull()) attributes.updateValue(background, NSBackgroundColorAttributeName);
            Any style = dataSource->underlineStyleForAttributeWithName(key, value);
            Any color = dataSource->underlineColorForAttributeWithName(key, value);
            // An underline needs both answers; a style without a colour adds nothing, while the
            // background stands alone.
            if (!style.isNull() && !color.isNull()) {
                attributes.updateValue(style, NSUnderlineStyleAttributeName);
                attributes.updateValue(color, NSUnderlineColorAttributeName);
            }
            if (!attributes.empty()) marks.updateValue(std::move(attributes), value);
        }
        customAttributes_.updateValue(std::move(marks), key);
    }
}

std::optional<NSAttributedString::Attributes> QORSourceViewLayoutManagerDelegate::layoutManagerShouldUseTemporaryAttributes(
    NSLayoutManager&, const Attributes& attributes, bool drawingToScreen, NSInteger, NSRange*)
{
    if (!drawingToScreen) return std::nullopt;
    if (attributes.empty()) return attributes;
    Attributes result;
    for (const auto& [key, value] : attributes) {
        const MarkAttributes* marks = customAttributes_.find(key);
        const Attributes* drawing = marks ? marks->find(value) : nullptr;
        if (!drawing) {
            result.updateValue(value, key);
            continue;
        }
        // If two attributes yield the same drawing key, the one visited later wins.
        for (const auto& [drawingKey, drawingValue] : *drawing) result.updateValue(drawingValue, drawingKey);
    }
    return result;
}

}  // namespace qo
