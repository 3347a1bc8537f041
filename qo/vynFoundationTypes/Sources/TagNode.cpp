#include "vynFoundationTypes/TagNode.h"

#include <algorithm>

namespace qo {

NodeAttributes::NodeAttributes(std::initializer_list<Entry> entries) {
    for (const auto& [name, value] : entries) set(name, value);
}

NodeAttributes::NodeAttributes(const std::vector<Entry>& entries) {
    for (const auto& [name, value] : entries) set(name, value);
}

void NodeAttributes::set(std::string name, std::string value) {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == name; });
    if (it != entries_.end()) it->second = std::move(value);
    else entries_.emplace_back(std::move(name), std::move(value));
}

const std::string* NodeAttributes::find(std::string_view name) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == name; });
    return it == entries_.end() ? nullptr : &it->second;
}

std::optional<std::string> NodeAttributes::value(std::string_view name) const {
    if (const std::string* found = find(name)) return *found;
    return std::nullopt;
}

std::vector<std::shared_ptr<TagNode>> TagNode::tagNodes() const {
    std::vector<std::shared_ptr<TagNode>> result;
    for (const auto& child : nodes())
        if (auto tag = std::dynamic_pointer_cast<TagNode>(child)) result.push_back(std::move(tag));
    return result;
}

std::string TagNode::nodeID() const {
    std::string text;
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
        for (const auto& [name, value] : attributes_) attributes.emplace(name, value);
        info.emplace("attributes", std::move(attributes));
    }
    if (text_) info.emplace("text", *text_);
    return info;
}

}  // namespace qo
