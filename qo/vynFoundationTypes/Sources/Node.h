#pragma once
// The located XML tree: one node per element and per comment, each knowing where its start tag and end
// tag lie in the document text (UTF-16 offsets). Parents own their children; a child holds its parent
// weakly. Nodes are made with std::make_shared.

#include "vynFoundationTypes/DebugInfo.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qo {

// Spelled as the rest of the system spells it.
struct NodeLocalion {
    NSInteger start = 0;
    NSInteger end = 0;

    // "start:end".
    std::string description() const;
    friend bool operator==(const NodeLocalion&, const NodeLocalion&) = default;
};

class Node : public std::enable_shared_from_this<Node> {
public:
    explicit Node(NodeLocalion locationStart) : locationStart_(locationStart) {}
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::shared_ptr<Node> parent() const { return parent_.lock(); }
    void setParent(const std::shared_ptr<Node>& parent) { parent_ = parent; }
    const std::vector<std::shared_ptr<Node>>& nodes() const { return nodes_; }
    void setNodes(std::vector<std::shared_ptr<Node>> nodes) { nodes_ = std::move(nodes); }
    // The span of the start tag, or of the whole comment.
    const NodeLocalion& locationStart() const { return locationStart_; }
    // The span of the end tag; absent for empty-element tags and comments.
    const std::optional<NodeLocalion>& locationEnd() const { return locationEnd_; }
    void setLocationEnd(std::optional<NodeLocalion> locationEnd) { locationEnd_ = locationEnd; }

    // "{(120:150),(400:407)}"; elements put their name and ":" in front.
    virtual std::string nodeID() const;
    virtual DebugInfo debugInfo() const;

    // The children, then the descendants of each child in turn; the node itself is not included.
    std::vector<std::shared_ptr<Node>> allNodes() const;
    // The deepest node, first in document order, whose span (both ends included) holds the offset.
    std::shared_ptr<Node> nodeAt(NSInteger offset);
    // Equal start spans and equal span ends.
    bool hasSameLocation(const Node& other) const;
    // Whether a proper descendant has the other node's location while this node has not.
    bool contains(const Node& other) const;
    bool isDescendant(const Node& of) const { return of.contains(*this); }

protected:
    std::string locationText() const;
    void appendLocationText(std::string& text) const;

private:
    const NodeLocalion& spanEnd() const { return locationEnd_ ? *locationEnd_ : locationStart_; }

    std::weak_ptr<Node> parent_;
    std::vector<std::shared_ptr<Node>> nodes_;
    NodeLocalion locationStart_;
    std::optional<NodeLocalion> locationEnd_;
};

}  // namespace qo
