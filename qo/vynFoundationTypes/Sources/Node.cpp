#include "vynFoundationTypes/Node.h"

namespace qo {

std::string NodeLocalion::description() const { return std::to_string(start) + ":" + std::to_string(end); }

std::string Node::locationText() const {
    std::string text = "{(" + locationStart_.description() + ")";
    if (locationEnd_) text += ",(" + locationEnd_->description() + ")";
    return text + "}";
}

std::string Node::nodeID() const { return locationText(); }

DebugInfo Node::debugInfo() const {
    DebugInfo info{{"id", nodeID()}};
    if (!nodes_.empty()) {
        DebugValue::List children;
        children.reserve(nodes_.size());
        for (const auto& child : nodes_) children.emplace_back(child->debugInfo());
        info.emplace("nodes", std::move(children));
    }
    return info;
}

std::vector<std::shared_ptr<Node>> Node::allNodes() const {
    std::vector<std::shared_ptr<Node>> result = nodes_;
    for (const auto& child : nodes_) {
        auto descendants = child->allNodes();
        result.insert(result.end(), descendants.begin(), descendants.end());
    }
    return result;
}

std::shared_ptr<Node> Node::nodeAt(NSInteger offset) {
    if (offset < locationStart_.start || offset > spanEnd().end) return nullptr;
    for (const auto& child : nodes_)
        if (auto found = child->nodeAt(offset)) return found;
    return shared_from_this();
}

bool Node::hasSameLocation(const Node& other) const {
    return locationStart_ == other.locationStart_ && spanEnd() == other.spanEnd();
}

bool Node::contains(const Node& other) const {
    if (hasSameLocation(other)) return false;
    for (const auto& child : nodes_)
        if (child->hasSameLocation(other)) return true;
    for (const auto& child : nodes_)
        if (child->contains(other)) return true;
    return false;
}

}  // namespace qo
