/*
 * Checks the node tree: identifiers, traversal, lookup by offset, comparison by location, parent
 * links, debug output and attribute storage. Helpers build nodes with hand-written locations and
 * link them, so no XML is parsed here. Several tests share one small tree whose offsets are drawn
 * above its definition.
 */
#include "vynFoundationTypes/CommentNode.h"
#include "vynFoundationTypes/TagNode.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

// Without an end location the node has a single span, as for a self-closing element.
std::shared_ptr<TagNode> tag(const std::string& name, NodeLocalion start, std::optional<NodeLocalion> end = std::nullopt) {
    auto node = std::make_shared<TagNode>(name, NodeAttributes{}, start);
    node->setLocationEnd(end);
    return node;
}

// Links both directions, since the parent and the child list are set separately. The parents are
// set first because the move afterwards empties the vector.
void attach(const std::shared_ptr<Node>& parent, std::vector<std::shared_ptr<Node>> children) {
    for (const auto& child : children) child->setParent(parent);
    parent->setNodes(std::move(children));
}

std::vector<std::string> ids(const std::vector<std::shared_ptr<Node>>& nodes) {
    std::vector<std::string> result;
    for (const auto& node : nodes) result.push_back(node->nodeID());
    return result;
}

TEST(NodeTests, NodeIDsNameTheSpans) {
    EXPECT_EQ(tag("view", {120, 150}, NodeLocalion{400, 407})->nodeID(), "view:{(120:150),(400:407)}");
    EXPECT_EQ(tag("rect", {10, 25})->nodeID(), "rect:{(10:25)}");
    EXPECT_EQ(std::make_shared<CommentNode>(" note ", NodeLocalion{30, 60})->nodeID(), "{(30:60)}");
    EXPECT_EQ(TagNode().nodeID(), ":{(0:0)}");
    EXPECT_EQ((NodeLocalion{3, 9}).description(), "3:9");
}

// <root>            0..6, end 90..97
//   <a>             10..13, end 40..44
//     <a1/>         14..19
//     <!-- c -->    20..30
//   </a>
//   <b>             50..53, end 70..74
//     <b1/>         55..60
//   </b>
// </root>
struct Tree {
    std::shared_ptr<TagNode> root = tag("root", {0, 6}, NodeLocalion{90, 97});
    std::shared_ptr<TagNode> a = tag("a", {10, 13}, NodeLocalion{40, 44});
    std::shared_ptr<TagNode> a1 = tag("a1", {14, 19});
    std::shared_ptr<CommentNode> comment = std::make_shared<CommentNode>(" c ", NodeLocalion{20, 30});
    std::shared_ptr<TagNode> b = tag("b", {50, 53}, NodeLocalion{70, 74});
    std::shared_ptr<TagNode> b1 = tag("b1", {55, 60});

    Tree() {
        attach(root, {a, b});
        attach(a, {a1, comment});
        attach(b, {b1});
    }
};

// The order tells the traversal apart from a depth-first one, which would put a1 and the comment
// before b. The starting node is not in its own list.
TEST(NodeTests, AllNodesListsChildrenBeforeTheirDescendants) {
    const Tree tree;
    EXPECT_EQ(ids(tree.root->allNodes()), ids({tree.a, tree.b, tree.a1, tree.comment, tree.b1}));
    EXPECT_TRUE(tree.b1->allNodes().empty());
    EXPECT_EQ(tree.a->tagNodes(), (std::vector<std::shared_ptr<TagNode>>{tree.a1}));
}

TEST(NodeTests, NodeAtFindsTheDeepestSpanHoldingTheOffset) {
    const Tree tree;
    struct Case {
        NSInteger offset;
        std::shared_ptr<Node> expected;
    };
    // Both ends of a span count as inside: 19 still finds a1 and 97 the root, while 98 finds
    // nothing. 65 lies after b1 but before b's end tag, so b is the deepest match.
    const std::vector<Case> cases = {
        {0, tree.root},   {14, tree.a1},      {19, tree.a1}, {25, tree.comment}, {44, tree.a},  // end of a's end tag
        {47, tree.root},  // between a and b
        {60, tree.b1},    {65, tree.b},       {97, tree.root}, {98, nullptr},    {-1, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(tree.root->nodeAt(c.offset), c.expected) << c.offset;
}

// Names play no part. A node without an end location uses the end of its start span, so {5, 9}
// alone matches {5, 9} with an end of {5, 9}, but not one ending at 24.
TEST(NodeTests, SameLocationComparesStartsAndSpanEnds) {
    EXPECT_TRUE(tag("x", {5, 9})->hasSameLocation(*tag("y", {5, 9}, NodeLocalion{5, 9})));
    EXPECT_FALSE(tag("x", {5, 9})->hasSameLocation(*tag("x", {5, 9}, NodeLocalion{20, 24})));
    EXPECT_FALSE(tag("x", {5, 9})->hasSameLocation(*tag("x", {5, 8})));
}

// Containment is decided by location, not by links: a detached node at a1's place counts as inside
// the root, and a detached copy of a counts as a itself and so is not inside it.
TEST(NodeTests, ContainsExcludesTheNodeItself) {
    const Tree tree;
    EXPECT_FALSE(tree.root->contains(*tree.root));
    EXPECT_FALSE(tree.a->contains(*tag("copy of a", {10, 13}, NodeLocalion{40, 44})));
    EXPECT_TRUE(tree.root->contains(*tree.b1));
    EXPECT_TRUE(tree.root->contains(*tag("same place as a1", {14, 19})));
    EXPECT_FALSE(tree.a->contains(*tree.b1));
    EXPECT_TRUE(tree.comment->isDescendant(*tree.root));
    EXPECT_FALSE(tree.root->isDescendant(*tree.a));
}

TEST(NodeTests, ChildrenHoldTheirParentWeakly) {
    auto child = tag("child", {3, 8});
    {
        auto parent = tag("parent", {0, 2}, NodeLocalion{9, 11});
        // The vector holds a copy of the pointer, so the child outlives the parent when the scope
        // ends.
        attach(parent, {child});
        EXPECT_EQ(child->parent(), parent);
    }
    // A strong link back would form a cycle and keep the parent alive here.
    EXPECT_EQ(child->parent(), nullptr);
}

// The attribute named "text" and the element's own text must not collide: the first is nested
// under "attributes", the second stands at the top level.
TEST(NodeTests, DebugInfoCarriesOnlyPresentParts) {
    auto element = std::make_shared<TagNode>("label", NodeAttributes{{"id", "x1"}, {"text", "Hi"}}, NodeLocalion{0, 30});
    element->setLocationEnd(NodeLocalion{32, 40});
    element->setText("Hi there");
    const DebugInfo info = element->debugInfo();
    EXPECT_EQ(info.at("id"), DebugValue("label:{(0:30),(32:40)}"));
    EXPECT_EQ(info.at("text"), DebugValue("Hi there"));
    EXPECT_EQ(info.at("attributes"), DebugValue(DebugInfo{{"id", "x1"}, {"text", "Hi"}}));
    EXPECT_FALSE(info.count("nodes"));

    const Tree tree;
    const DebugInfo rootInfo = tree.root->debugInfo();
    // Just "id" and "nodes": the root has neither attributes nor text, and absent parts get no
    // key.
    EXPECT_EQ(rootInfo.size(), 2u);
    const auto& children = std::get<DebugValue::List>(rootInfo.at("nodes").value);
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(std::get<DebugInfo>(children[0].value).at("id"), DebugValue("a:{(10:13),(40:44)}"));
    EXPECT_EQ(tree.comment->debugInfo(), (DebugInfo{{"id", "{(20:30)}"}, {"comment", " c "}}));
}

TEST(NodeTests, AttributesKeepDocumentOrder) {
    NodeAttributes attributes{{"zeta", "1"}, {"alpha", "2"}};
    attributes.set("mid", "3");
    // Setting zeta again changes its value to 4 but leaves it first.
    attributes.set("zeta", "4");
    std::vector<std::string> names;
    for (const auto& [name, value] : attributes) names.push_back(std::string(name) + "=" + std::string(value));
    EXPECT_EQ(names, (std::vector<std::string>{"zeta=4", "alpha=2", "mid=3"}));
    EXPECT_EQ(attributes.value("alpha"), "2");
    EXPECT_FALSE(attributes.value("Alpha"));
    const std::vector<NodeAttributes::Entry> parsed = {{"b", "1"}, {"a", "2"}};
    EXPECT_EQ(*NodeAttributes(parsed).begin(), parsed.front());
}

// Attributes and texts given by hand are copied: they outlive what they were given from, and a copy of the
// attributes outlives the attributes it was made from.
TEST(NodeTests, HandGivenAttributesAndTextsAreKept) {
    std::optional<NodeAttributes> copied;
    TagNode node("a", NodeAttributes{}, NodeLocalion{0, 3});
    {
        std::string name(40, 'n'), value(40, 'v');
        NodeAttributes attributes{{name, value}};
        attributes.set(std::string(30, 'm'), value);
        attributes.set(name, std::string(50, 'w'));
        // The copy shares the store, which must survive the end of this scope together with the
        // later changes.
        copied = attributes;
        // The argument is a temporary that dies with this statement, so a stored view of it would
        // dangle.
        node.setText(value + value);
        // Overwriting the sources exposes an entry that still views them instead of a copy.
        name.assign(40, 'x');
        value.assign(40, 'x');
    }
    EXPECT_EQ(*copied, (NodeAttributes{{std::string(40, 'n'), std::string(50, 'w')}, {std::string(30, 'm'), std::string(40, 'v')}}));
    EXPECT_EQ(node.text(), std::string(80, 'v'));
    node.setText(std::nullopt);
    EXPECT_FALSE(node.text());
}

}  // namespace
}  // namespace qo
