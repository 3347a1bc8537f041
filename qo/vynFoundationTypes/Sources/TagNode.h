#pragma once
// Element nodes of the located XML tree, their tag names and attributes.

#include "vynFoundationTypes/Node.h"

#include <string_view>
#include <utility>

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

// Attribute names and values in document order; names are looked up exactly.
class NodeAttributes {
public:
    using Entry = std::pair<std::string, std::string>;

    NodeAttributes() = default;
    NodeAttributes(std::initializer_list<Entry> entries);
    // As the XML parser reports them; a repeated name keeps its first position and its last value.
    explicit NodeAttributes(const std::vector<Entry>& entries);

    // Sets the value of a name, keeping the name's first position.
    void set(std::string name, std::string value);
    // Adds a name that the attributes do not hold yet, at the end (the XML parser reports a name once).
    void append(std::string_view name, std::string_view value) { entries_.emplace_back(name, value); }
    const std::string* find(std::string_view name) const;
    std::optional<std::string> value(std::string_view name) const;

    void reserve(std::size_t count) { entries_.reserve(count); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    friend bool operator==(const NodeAttributes&, const NodeAttributes&) = default;

private:
    std::vector<Entry> entries_;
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
    const std::optional<std::string>& text() const { return text_; }
    void setText(std::optional<std::string> text) { text_ = std::move(text); }

    // The children that are elements, in document order.
    std::vector<std::shared_ptr<TagNode>> tagNodes() const;

    std::string nodeID() const override;
    DebugInfo debugInfo() const override;

private:
    TagType tag_{""};
    NodeAttributes attributes_;
    std::optional<std::string> text_;
};

}  // namespace qo
