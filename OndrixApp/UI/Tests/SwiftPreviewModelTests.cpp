/*
 * Loads six one-word lines of Swift, each tagged with the node identifier and attribute it was
 * made from, and checks that the model leads from nodes back to line numbers counted from zero.
 * Every test builds its own Fixture, whose constructor loads the model, so the tests share no
 * state. The location results are checked once as values and once as logged lines. The last test
 * checks how the lines are joined into one text and how token ranges and colour attributes follow
 * from it.
 */
#include "OndrixAppUI/Preview/Swift/SwiftPreviewModel.h"

#include "TestLogCapture.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "vynFoundationTypes/TagNode.h"

#include <gtest/gtest.h>

#include <map>

namespace ondrix {
namespace {

using Nodes = SwiftPreviewModel::Nodes;
using Lines = SwiftPreviewModel::Lines;

// A node whose identifier is empty, as no located node's is.
class AnonymousNode : public qo::TagNode {
public:
    using TagNode::TagNode;
    std::string nodeID() const override { return ""; }
};

// Children are passed in ready made, so a tree is built from the leaves up. The node covers five
// positions from start.
std::shared_ptr<qo::TagNode> tag(const char* name, NSInteger start, std::vector<std::shared_ptr<qo::Node>> children = {})
{
    auto node = std::make_shared<qo::TagNode>(name, qo::NodeAttributes(), qo::NodeLocalion{start, start + 5});
    for (const auto& child : children)
        child->setParent(node);
    // The parents are set before this move, because afterwards the vector has no children left to
    // visit.
    node->setNodes(std::move(children));
    return node;
}

// root { a, b { b1 } }, and lines made from a, from no node, from b's title (twice), from a again and from b1.
struct Fixture {
    // Members are initialised in the order of declaration: b1 has to stand before b, and both a
    // and b before root, or a tree would be built from null children.
    std::shared_ptr<qo::TagNode> a = tag("a", 10);
    std::shared_ptr<qo::TagNode> b1 = tag("b1", 30);
    std::shared_ptr<qo::TagNode> b = tag("b", 20, {b1});
    std::shared_ptr<qo::TagNode> root = tag("root", 0, {a, b});
    std::shared_ptr<AnonymousNode> anonymous =
        std::make_shared<AnonymousNode>("x", qo::NodeAttributes(), qo::NodeLocalion{40, 45});
    std::shared_ptr<SwiftPreviewModel> model = PreviewModel::make<SwiftPreviewModel>();

    Fixture()
    {
        auto line = [](const std::string& node, std::optional<std::string> attribute, const char* word) {
            return SourceIdentity::make(node, std::move(attribute), SourceCode::keyword(word) + SourceCode::newLine());
        };
        model->load({line(a->nodeID(), std::nullopt, "let"), line("", std::nullopt, "var"),
                     line(b->nodeID(), "title", "func"), line(a->nodeID(), std::nullopt, "if"),
                     line(b->nodeID(), "title", "in"), line(b1->nodeID(), "text", "do")});
    }
};

TEST(SwiftPreviewModel, LocatesTheLinesOfNodesAndAttributes)
{
    Fixture f;
    const std::map<std::string, std::shared_ptr<qo::Node>> names{
        {"root", f.root}, {"a", f.a}, {"b", f.b}, {"b1", f.b1}, {"anonymous", f.anonymous}};
    // The lookup with at throws on an unknown name, so a misspelt case fails instead of passing a
    // null node.
    auto named = [&](std::vector<std::string> list) {
        Nodes nodes;
        for (const auto& name : list)
            nodes.push_back(names.at(name));
        return nodes;
    };

    struct NodesCase {
        std::vector<std::string> given;
        std::vector<std::string> located;
        Lines lines;
    };
    for (const auto& c : std::vector<NodesCase>{
             {{}, {}, {}},
             {{"a"}, {"a"}, {0, 3}},
             // Only through the child; the child's lines and the node's own, each once and ascending.
             {{"b"}, {"b", "b1"}, {2, 4, 5}},
             {{"root"}, {"a", "b", "b1"}, {0, 2, 3, 4, 5}},
             // Given and also a descendant of another given node: listed twice.
             {{"b1", "b"}, {"b1", "b", "b1"}, {2, 4, 5}},
             // The line made from no node is never located.
             {{"anonymous"}, {}, {}},
         }) {
        auto [located, lines] = f.model->locate(named(c.given));
        EXPECT_EQ(located, named(c.located)) << ::testing::PrintToString(c.given);
        EXPECT_EQ(lines, c.lines) << ::testing::PrintToString(c.given);
    }

    struct AttributeCase {
        std::string node;
        std::string attribute;
        Lines lines;
    };
    for (const auto& c : std::vector<AttributeCase>{
             {"b", "title", {2}},  // only the first of two matching lines
             {"a", "title", {}},   // the node's lines carry no attribute
             {"b1", "text", {5}},
             {"b", "text", {}},
             {"b1", "title", {}},
         }) {
        EXPECT_EQ(f.model->locate(*names.at(c.node), c.attribute), c.lines) << c.node << " " << c.attribute;
    }

    auto model = PreviewModel::make<SwiftPreviewModel>();
    SwiftPreviewModel& empty = *model;
    empty.load({});
    EXPECT_TRUE(empty.code().isEmpty());
    EXPECT_TRUE(empty.code().tokens().empty());
    // The node is valid and has descendants, but no line names them, so both halves of the pair
    // stay empty.
    EXPECT_EQ(empty.locate(Nodes{f.root}), (std::pair<Nodes, Lines>{}));
    EXPECT_TRUE(empty.locate(*f.b, "title").empty());
    EXPECT_TRUE(empty.buildAttributes().empty());
}

TEST(SwiftPreviewModel, LogsWhatItLocates)
{
    Fixture f;
    // The capture starts after the fixture has loaded its model, so only what locate writes is
    // compared.
    test::TestLogCapture capture;
    f.model->locate(Nodes{});
    EXPECT_TRUE(capture.messages("App").empty()) << "an empty list is not logged";

    f.model->locate(Nodes{f.a, f.root});
    f.model->locate(*f.b, "title");
    f.model->locate(Nodes{f.anonymous});
    // The anonymous node is logged with an empty identifier and an empty result, unlike the empty
    // list, which writes nothing.
    EXPECT_EQ(capture.messages("App"), (std::vector<std::string>{
                                           "Locating nodes with IDs: " + f.a->nodeID() + ", " + f.root->nodeID(),
                                           "Located lines: [0, 2, 3, 4, 5]",
                                           "Locating attribute \"title\" for node with ID: " + f.b->nodeID(),
                                           "Located lines: [2]",
                                           "Locating nodes with IDs: ",
                                           "Located lines: []",
                                       }));
    f.model->locate(Nodes{f.a});
    EXPECT_EQ(capture.messages("App").back(), "Located lines: [0, 3]");
}

TEST(SwiftPreviewModel, JoinsTheLinesAndMapsEachLineToItsStart)
{
    Fixture f;
    EXPECT_TRUE(f.model->isLoaded());
    EXPECT_EQ(f.model->code().string(), "let\nvar\nfunc\nif\nin\ndo\n");
    // Token ranges count from the start of the whole file.
    const auto& tokens = f.model->code().tokens();
    ASSERT_EQ(tokens.size(), 6u);
    // "let" and "var" take four units each with their newlines, so "func" starts at 8 and ends at
    // 12. The newline is outside the range and forms no token.
    EXPECT_EQ(tokens[2]->range(), qo::QORTextRange(qo::QORTextMode::utf16, 8, 12));
    EXPECT_EQ(f.model->textString().absolutePosition(3, 0), 13);
    EXPECT_EQ(f.model->textString().absolutePosition(6, 0), std::nullopt) << "past the last line";

    auto attributes = f.model->buildAttributes();
    ASSERT_EQ(attributes.size(), tokens.size());
    // Attributes run parallel to the tokens: the entry at an index colours the token at the same
    // index.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        EXPECT_EQ(attributes[i].range, tokens[i]->range());
        EXPECT_EQ(attributes[i].value.size(), 1u) << "a foreground colour and nothing else";
        EXPECT_TRUE(attributes[i].value.contains(NSForegroundColorAttributeName));
    }
}

}  // namespace
}  // namespace ondrix
