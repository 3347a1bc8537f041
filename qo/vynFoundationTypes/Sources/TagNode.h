#pragma once
// Element nodes of the located XML tree, their tag names and attributes.

#include "vynFoundationTypes/Node.h"

#include <deque>
#include <memory_resource>
#include <string_view>
#include <utility>
#include <vector>

namespace qo {

// A tag name. Plain text is one, so a literal such as "document" stands where a tag is expected.
class TagType {
public:
    TagType(std::string name) : name_(std::move(name)) {}
    TagType(const char* name) : name_(name) {}
    const std::string& name() const { return name_; }
    friend bool operator==(const TagType&, const TagType&) = default;

private:
    std::string name_;
};

// Attribute names and values in document order; names are looked up exactly. Names and values are views:
// those given to set() or to the constructors are copied into a store of the attributes' own, shared by their
// copies; those given to appendView() are not, and must live as long as the attributes (the XML reader's lie in
// the document's bytes or in the store of its tree, which every node of the tree keeps alive).
class NodeAttributes {
public:
    using Entry = std::pair<std::string_view, std::string_view>;

    NodeAttributes() = default;
    NodeAttributes(std::initializer_list<Entry> entries);
    // As the XML parser reports them; a repeated name keeps its first position and its last value.
    explicit NodeAttributes(const std::vector<Entry>& entries);
    // Entries kept in the memory given, which must outlive them.
    explicit NodeAttributes(std::pmr::memory_resource* memory) : entries_(memory) {}

    // Sets the value of a name, keeping the name's first position; both are copied.
    void set(std::string_view name, std::string_view value);
    // Adds a name that the attributes do not hold yet, at the end, without copying (the XML parser reports
    // a name once).
    void appendView(std::string_view name, std::string_view value) { entries_.emplace_back(name, value); }
    // As set(), without copying.
    void setView(std::string_view name, std::string_view value);
    const std::string_view* find(std::string_view name) const;
    std::optional<std::string> value(std::string_view name) const;

    void reserve(std::size_t count) { entries_.reserve(count); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    friend bool operator==(const NodeAttributes& a, const NodeAttributes& b) { return a.entries_ == b.entries_; }

private:
    std::string_view kept(std::string_view text);

    std::pmr::vector<Entry> entries_;
    std::shared_ptr<std::deque<std::string>> store_;
};

class TagNode : public Node {
public:
    // The empty document's root: no name, no attributes, at (0, 0).
    TagNode() : Node({0, 0}) {}
    TagNode(TagType tag, NodeAttributes attributes, NodeLocalion locationStart)
        : Node(locationStart), tag_(std::move(tag)), attributes_(std::move(attributes)) {}

    const TagType& tag() const { return tag_; }
    const NodeAttributes& attributes() const { return attributes_; }
    // Character data, set only for an element without child nodes.
    const std::optional<std::string_view>& text() const { return text_; }
    // The text is copied and kept by the node.
    void setText(std::optional<std::string_view> text);
    // The text must live as long as the node (the XML reader's lies in the document's bytes or the tree's store).
    void setTextView(std::optional<std::string_view> text)
    {
        ownedText_.reset();
        text_ = text;
    }

    // The children that are elements, in document order.
    std::vector<std::shared_ptr<TagNode>> tagNodes() const;

    std::string nodeID() const override;
    DebugInfo debugInfo() const override;

private:
    TagType tag_{""};
    NodeAttributes attributes_;
    std::optional<std::string_view> text_;
    std::unique_ptr<std::string> ownedText_;
};

}  // namespace qo
