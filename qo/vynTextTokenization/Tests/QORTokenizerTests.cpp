/*
 * Checks the tokenizer's output by rendering tokens as readable strings. A document goes through
 * QORTransformer to get a node tree, then text and tree go to QORTokenizer, and the tests compare
 * the text under each token and its identifier with expected lists. Most cases share the fixture
 * document; the last two tests use short inline texts. The expected lists follow the order in
 * which tokens are emitted, which is not the order in the text.
 */
#include "vynTextTokenization/QORTokenizer.h"

#include "Foundation/Data.h"
#include "vynFoundationTypes/QORTransformer.h"
#include "vynFoundationTypes/TagNode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace qo;

namespace {

// The directory comes from a macro that the build must define. A file that cannot be opened yields
// an empty string here, so the failure shows up later, in parsing or in the expectations.
std::string readFixture(const std::string& name) {
    std::ifstream file(std::string(ONDRIX_TEST_DIR) + "/Fixtures/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Member order matters: `nsText` is built from `text`, which must already be initialized. The
// constructor reads `text` and not its parameter, because the parameter has been moved from.
struct Tokenized {
    std::string text;
    QORTokenizerResult result;
    NSString nsText;

    explicit Tokenized(std::string document) : text(std::move(document)), nsText(text) {
        QORTransformer transformer{Data(std::string_view(text))};
        QORTokenizer tokenizer(text, transformer.transform());
        result = tokenizer.tokenize();
    }

    // Each token as "text|id".
    std::vector<std::string> show(const std::vector<TokenPtr>& tokens) const {
        std::vector<std::string> shown;
        for (const auto& token : tokens) {
            const auto& range = token->range();
            EXPECT_EQ(range.mode, QORTextMode::utf16);
            // Ranges count UTF-16 units, so the substring is cut from the NSString; offsets into
            // the UTF-8 `text` would differ after a non-ASCII character.
            const auto part = nsText.substringWithRange(NSRange{range.lowerBound, range.length()}).utf8();
            shown.push_back(part + "|" + std::get<std::string>(token->debugInfo().at("id").value));
        }
        return shown;
    }

    std::vector<std::string> attributeNames(const TokenizedNode& node) const {
        std::vector<std::string> names;
        for (const auto& attribute : node.attributes) names.push_back(attribute.attribute);
        return names;
    }

    // Returns the first match in allNodes() order. The root is not in that list, so tests reach it
    // through `result.node`. The reference points into `result` and lives as long as this object.
    const TokenizedNode& find(const std::string& tag) const {
        for (const auto* node : result.node.allNodes())
            if (auto element = std::dynamic_pointer_cast<TagNode>(node->node); element && element->tag().name() == tag)
                return *node;
        throw std::runtime_error("no " + tag);
    }
};

using Shown = std::vector<std::string>;

// The five tokens of one attribute. The identifier after a quote is the quotation mark even if
// `quote` is an apostrophe: key='title' is expected as "'|\"" on both sides of the value.
Shown attributeShown(const std::string& name, const std::string& quote, const std::string& value) {
    return {name + "|attributeName", "=|=", quote + "|\"", value + "|attributeValue", quote + "|\""};
}

// The test framework creates a new fixture object for each test, so the document is read and
// tokenized afresh every time.
class QORTokenizerFixtureTest : public testing::Test {
protected:
    Tokenized doc{readFixture("tokens.xib")};
};

}  // namespace

TEST_F(QORTokenizerFixtureTest, DeclarationTokens) {
    // Both brackets come before the second question mark, and the attributes follow after all of
    // them, although in the text they stand between the name and the closing "?>".
    Shown expected{"<|<", "?|?", "xml|declarationTag", ">|>", "?|?"};
    for (auto part : {attributeShown("version", "\"", "1.0"), attributeShown("encoding", "\"", "UTF-8")})
        expected.insert(expected.end(), part.begin(), part.end());
    EXPECT_EQ(doc.show(doc.result.declaration), expected);
}

TEST_F(QORTokenizerFixtureTest, ElementsGetTheirTagTokensAndAttributes) {
    struct Case {
        std::string tag;
        Shown tokens;
        std::vector<std::string> attributes;
    };
    // A self-closing element lists its slash after the closing bracket, while an element with a
    // closing tag lists that tag's tokens in text order. Only the string element yields a text
    // token here; the view, which has child elements, yields none.
    const std::vector<Case> cases{
        {"view",
         {"<|<", "view|tag", ">|>", "<|<", "/|/", "view|tag", ">|>"},
         {"key", "contentMode", "id"}},
        {"rect", {"<|<", "rect|tag", ">|>", "/|/"}, {"key", "x", "y", "width", "height"}},
        {"fontDescription",
         {"<|<", "fontDescription|tag", ">|>", "/|/"},
         {"key", "type", "pointSize"}},
        {"string", {"<|<", "string|tag", ">|>", "Hi|text", "<|<", "/|/", "string|tag", ">|>"}, {"key", "id"}},
        {"button", {"<|<", "button|tag", ">|>", "/|/"}, {"title", "id"}},
        {"color", {"<|<", "color|tag", ">|>", "/|/"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        const auto& node = doc.find(c.tag);
        EXPECT_EQ(doc.show(node.tokens), c.tokens);
        EXPECT_EQ(doc.attributeNames(node), c.attributes);
        // This also holds for the button's empty title, whose value still gets a token.
        for (const auto& attribute : node.attributes) EXPECT_EQ(attribute.tokens.size(), 5u);
    }
}

TEST_F(QORTokenizerFixtureTest, AttributeValuesQuotesAndSpacing) {
    EXPECT_EQ(doc.show(doc.find("fontDescription").attributes[0].tokens),
              attributeShown("key", "\"", "fontDescription"));
    const auto& string = doc.find("string");
    EXPECT_EQ(doc.show(string.attributes[0].tokens), attributeShown("key", "'", "title"));
    // A space before "=" stays in the name token but not in the name.
    EXPECT_EQ(doc.show(string.attributes[1].tokens), attributeShown("id ", "\"", "s1"));

    // An empty value is a zero-length token and does not swallow the next attribute.
    const auto& button = doc.find("button");
    EXPECT_EQ(doc.show(button.attributes[0].tokens), attributeShown("title", "\"", ""));
    EXPECT_EQ(doc.show(button.attributes[1].tokens), attributeShown("id", "\"", "b1"));
}

TEST_F(QORTokenizerFixtureTest, EmptyComment) {
    // The third child of the view.
    const auto* comment = &doc.result.node.nodes.at(0).nodes.at(2);
    EXPECT_EQ(doc.show(comment->tokens), (Shown{"<!--|<!--", "-->|-->", "|commentText"}));
    // The text token comes last in the list but lies between the two markers: with no text it is
    // empty and starts where "<!--" ends.
    EXPECT_EQ(comment->tokens[2]->range().lowerBound, comment->tokens[0]->range().upperBound);
    EXPECT_TRUE(comment->attributes.empty());
}

TEST_F(QORTokenizerFixtureTest, AllTokensListsTreeThenAttributesThenDeclaration) {
    const auto all = doc.result.allTokens();
    auto expected = doc.result.node.allTokens();
    const auto attributes = doc.result.node.allAttributeTokens();
    expected.insert(expected.end(), attributes.begin(), attributes.end());
    expected.insert(expected.end(), doc.result.declaration.begin(), doc.result.declaration.end());
    // The elements are shared pointers, so this compares object identity: allTokens() must hand
    // out the very tokens stored in the result, not copies.
    EXPECT_EQ(all, expected);
    EXPECT_EQ(doc.show({all.front()}), Shown{"<|<"});
    EXPECT_EQ(all.front()->range().lowerBound, doc.result.node.node->locationStart().start);
    // The last token is the closing quote of the declaration's final attribute, encoding.
    EXPECT_EQ(doc.show({all.back()}), Shown{"\"|\""});
}

TEST(QORTokenizerTest, EdgeCasesOfAttributesAndDeclaration) {
    Tokenized doc("<a d=\"ok\" b= \"x\"><c e=\"line\nbreak\"/></a>");
    EXPECT_TRUE(doc.result.declaration.empty());
    // White space after "=" and a value over a line break are not matched.
    EXPECT_EQ(doc.attributeNames(doc.result.node), std::vector<std::string>{"d"});
    EXPECT_TRUE(doc.result.node.nodes.at(0).attributes.empty());
}

TEST(QORTokenizerTest, EmptyResultAndRepeatedTokenize) {
    const QORTokenizerResult empty;
    EXPECT_TRUE(empty.declaration.empty());
    EXPECT_TRUE(empty.allTokens().empty());
    // range() reads the location through the node pointer, so this also requires the default
    // result to carry a real Node.
    EXPECT_EQ(empty.node.range(), QORTextRange(QORTextMode::utf16, 0, 0));

    const std::string text = "<a x=\"1\"/>";
    QORTransformer transformer{Data(std::string_view(text))};
    QORTokenizer tokenizer(text, transformer.transform());
    EXPECT_FALSE(tokenizer.attributeRegex());
    const auto first = tokenizer.tokenize();
    // Holding the first expression keeps it alive, so the second one cannot reuse its address and
    // the inequality below is meaningful.
    const auto regex = tokenizer.attributeRegex();
    const auto second = tokenizer.tokenize();
    EXPECT_NE(regex, tokenizer.attributeRegex());
    EXPECT_EQ(first.allTokens().size(), second.allTokens().size());
    EXPECT_NE(first.allTokens().front(), second.allTokens().front());
    // The key is present although this text has no declaration.
    EXPECT_TRUE(first.debugInfo().contains("declaration"));
}
