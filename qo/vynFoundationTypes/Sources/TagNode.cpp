/*
 * Implements attribute storage and the element node built on it. Attributes are a flat list of
 * views searched linearly; set() first copies its text into a shared store and points the views
 * there, while setView() leaves ownership with the caller. The node treats its character data the
 * same way, and describes itself by extending what its base class reports.
 */
#include "vynFoundationTypes/TagNode.h"

#include <algorithm>

namespace qo {

NodeAttributes::NodeAttributes(std::initializer_list<Entry> entries) {
    for (const auto& [name, value] : entries) set(name, value);
}

NodeAttributes::NodeAttributes(const std::vector<Entry>& entries) {
    for (const auto& [name, value] : entries) set(name, value);
}

std::string_view NodeAttributes::kept(std::string_view text) {
    if (!store_) store_ = std::make_shared<std::deque<std::string>>();
    // A deque does not move its elements when it grows at the end, so views handed out earlier
    // stay valid. Replaced values remain in the store until its last owner goes.
    return store_->emplace_back(text);
}

void NodeAttributes::set(std::string_view name, std::string_view value) {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == name; });
    // Only the value is copied; the entry keeps its existing name view and its position.
    if (it != entries_.end()) it->second = kept(value);
    else entries_.emplace_back(kept(name), kept(value));
}

void NodeAttributes::setView(std::string_view name, std::string_view value) {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == name; });
    if (it != entries_.end()) it->second = value;
    else entries_.emplace_back(name, value);
}

// The pointer leads into the entry list, so adding an attribute may invalidate it.
const std::string_view* NodeAttributes::find(std::string_view name) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == name; });
    return it == entries_.end() ? nullptr : &it->second;
}

std::optional<std::string> NodeAttributes::value(std::string_view name) const {
    if (const std::string_view* found = find(name)) return std::string(*found);
    return std::nullopt;
}

void TagNode::setText(std::optional<std::string_view> text) {
    if (!text) {
        setTextView(std::nullopt);
        return;
    }
    // The copy is complete before the old string is released, so the argument may be a view of the
    // node's current text.
    ownedText_ = std::make_unique<std::string>(*text);
    text_ = *ownedText_;
}

std::vector<std::shared_ptr<TagNode>> TagNode::tagNodes() const {
    std::vector<std::shared_ptr<TagNode>> result;
    for (const auto& child : nodes())
        if (auto tag = std::dynamic_pointer_cast<TagNode>(child)) result.push_back(std::move(tag));
    return result;
}

std::string TagNode::nodeID() const {
    std::string text;
    // Only a size hint; a longer text still grows as needed.
    text.reserve(tag_.name().size() + 48);
    text += tag_.name();
    text += ':';
    appendLocationText(text);
    return text;
}

DebugInfo TagNode::debugInfo() const {
    DebugInfo info = Node::debugInfo();
    if (!attributes_.empty()) {
        DebugInfo attributes;
        for (const auto& [name, value] : attributes_) attributes.emplace(std::string(name), DebugValue(std::string(value)));
        info.emplace("attributes", std::move(attributes));
    }
    if (text_) info.emplace("text", DebugValue(std::string(*text_)));
    return info;
}

}  // namespace qo
