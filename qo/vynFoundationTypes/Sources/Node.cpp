/*
 * Gives tree nodes their location text, debug output and lookups. A node's identity here is its
 * location: the ID is the location text, and containment compares locations rather than pointers.
 * Lookups recurse through the children.
 */
#include "vynFoundationTypes/Node.h"

#include <charconv>

namespace qo {

namespace {

void appendDescription(std::string& text, const NodeLocalion& location) {
    char buffer[24];  // room for any NSInteger
    text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, location.start).ptr);
    text += ':';
    text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, location.end).ptr);
}

}  // namespace

std::string NodeLocalion::description() const {
    std::string text;
    appendDescription(text, *this);
    return text;
}

std::string Node::locationText() const {
    std::string text;
    appendLocationText(text);
    return text;
}

void Node::appendLocationText(std::string& text) const {
    // "{(" and four numbers of at most 20 characters with their separators fit.
    char buffer[4 * 24 + 8];
    char* out = buffer;
    // Writes at the cursor and moves it on, so the whole text is built in the stack buffer and
    // appended once.
    const auto put = [&out, &buffer](NSInteger number) {
        out = std::to_chars(out, buffer + sizeof buffer, number).ptr;
    };
    *out++ = '{';
    *out++ = '(';
    put(locationStart_.start);
    *out++ = ':';
    put(locationStart_.end);
    *out++ = ')';
    // The end part is optional: {(1:4)} without it, {(1:4),(9:12)} with it.
    if (locationEnd_) {
        *out++ = ',';
        *out++ = '(';
        put(locationEnd_->start);
        *out++ = ':';
        put(locationEnd_->end);
        *out++ = ')';
    }
    *out++ = '}';
    text.append(buffer, out);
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

// Direct children come first, then the descendants of each child in turn, so the result is not in
// document order.
std::vector<std::shared_ptr<Node>> Node::allNodes() const {
    std::vector<std::shared_ptr<Node>> result = nodes_;
    for (const auto& child : nodes_) {
        auto descendants = child->allNodes();
        result.insert(result.end(), descendants.begin(), descendants.end());
    }
    return result;
}

// Returns the deepest node that covers the offset. Both bounds count as inside, so where one child
// ends at 5 and the next starts at 5, offset 5 finds the earlier one. The node must be owned by a
// shared_ptr for shared_from_this to work.
std::shared_ptr<Node> Node::nodeAt(NSInteger offset) {
    if (offset < locationStart_.start || offset > spanEnd().end) return nullptr;
    for (const auto& child : nodes_)
        if (auto found = child->nodeAt(offset)) return found;
    return shared_from_this();
}

bool Node::hasSameLocation(const Node& other) const {
    return locationStart_ == other.locationStart_ && spanEnd() == other.spanEnd();
}

// A node at this node's own location does not count as contained. Direct children are compared
// before the search goes deeper.
bool Node::contains(const Node& other) const {
    if (hasSameLocation(other)) return false;
    for (const auto& child : nodes_)
        if (child->hasSameLocation(other)) return true;
    for (const auto& child : nodes_)
        if (child->contains(other)) return true;
    return false;
}

}  // namespace qo
