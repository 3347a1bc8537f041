/*
 * Runs the bytes through the transformer and checks what comes out against the text it was read
 * from. checkReading takes the tree and the text from the reader, measures the text, walks the
 * tree with checkNode and only then hands both to checkTokens, so the tokenizer is judged on a
 * tree whose spans already hold. The first failure ends the run, and its message travels up
 * unchanged. An empty result means the input passed, which includes input that the reader refused
 * with one of its own errors.
 */
#include "OndrixFuzz/FuzzProperties.h"

#include "Foundation/Data.h"
#include "Foundation/NSString.h"
#include "Foundation/NSXMLParser.h"
#include "vynFoundationTypes/QORTransformer.h"
#include "vynFoundationTypes/QORTransformerError.h"
#include "vynRuntime/Logger.h"
#include "vynTextTokenization/QORTokenizer.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace ondrix::fuzz {
namespace {

class SilentLogger : public qo::Logger {
public:
    using Logger::Logger;
    void write(qo::LogLevel, std::string_view, std::string_view, qo::ImageHandle) override {}
};

bool isSpan(const qo::NodeLocalion& span, NSInteger length)
{
    // An empty span passes, and so does one at the very end of the text: start 5, end 5 and length
    // 5 hold.
    return 0 <= span.start && span.start <= span.end && span.end <= length;
}

// The first offset past the node: the end of its end tag, else of its start tag.
NSInteger spanEnd(const qo::Node& node)
{
    return node.locationEnd() ? node.locationEnd()->end : node.locationStart().end;
}

std::optional<std::string> checkNode(const std::shared_ptr<qo::Node>& node, NSInteger length)
{
    const auto& start = node->locationStart();
    if (!isSpan(start, length))
        return "start span outside the text: " + node->nodeID();
    if (const auto& end = node->locationEnd()) {
        if (!isSpan(*end, length))
            return "end span outside the text: " + node->nodeID();
        if (end->start < start.end)
            return "end tag before the start tag ends: " + node->nodeID();
    }
    // The lowest offset at which the next child may start. In "<a><b/><c/></a>" it goes from 3 to
    // 7 to 11, and the end tag at 11 still passes.
    NSInteger previous = start.end;
    for (const auto& child : node->nodes()) {
        if (child->parent() != node)
            return "child without its parent: " + child->nodeID();
        if (!node->locationEnd())
            return "children of an empty-element tag: " + node->nodeID();
        if (child->locationStart().start < previous)
            return "child overlaps what comes before it: " + child->nodeID();
        // The child is checked before its end is used, so previous moves on from a span already
        // known to be in range.
        if (auto failure = checkNode(child, length))
            return failure;
        previous = spanEnd(*child);
    }
    // The last child's end is enough here, because the loop has shown that the earlier ones end
    // before it.
    if (node->locationEnd() && node->locationEnd()->start < previous)
        return "child runs into the end tag: " + node->nodeID();
    // Asks only that the lookup finds some node at this offset, not that it finds this one.
    if (!node->nodeAt(start.start))
        return "no node at a node's own start: " + node->nodeID();
    return std::nullopt;
}

std::optional<std::string> checkTokens(const std::string& text, const std::shared_ptr<qo::Node>& tree,
                                       NSInteger length)
{
    qo::QORTokenizer tokenizer(text, tree);
    auto tokens = tokenizer.tokenize().allTokens();
    for (const auto& token : tokens) {
        const auto& range = token->range();
        // The mode comes first because length counts UTF-16 units, and bounds in another unit
        // could not be compared with it.
        if (range.mode != qo::QORTextMode::utf16 || range.lowerBound < 0 || range.upperBound < range.lowerBound ||
            range.upperBound > length)
            return "token outside the text: " + range.summary();
    }
    // An empty token (the text of "<!---->") may sit where the next one starts.
    std::sort(tokens.begin(), tokens.end(), [](const auto& a, const auto& b) {
        // Ties go to the shorter token. An empty 4..4 then stands before 4..9 and passes the check
        // below, while the other order would report an overlap.
        return std::pair(a->range().lowerBound, a->range().upperBound) <
               std::pair(b->range().lowerBound, b->range().upperBound);
    });
    // Comparing neighbours is enough: the list is sorted and no token ends before it starts.
    for (std::size_t i = 1; i < tokens.size(); ++i)
        if (tokens[i]->range().lowerBound < tokens[i - 1]->range().upperBound)
            return "tokens overlap: " + tokens[i - 1]->range().summary() + " " + tokens[i]->range().summary();
    return std::nullopt;
}

}  // namespace

std::optional<std::string> checkReading(const std::uint8_t* bytes, std::size_t size)
{
    std::shared_ptr<qo::Node> tree;
    std::string text;
    try {
        qo::QORTransformer reader{Data(bytes, size)};
        tree = reader.transform();
        text = reader.string();
    } catch (const Data::Error&) {
        return std::nullopt;
    } catch (const qo::QORTransformerError&) {
        return std::nullopt;
    } catch (const NSXMLParser::Error&) {
        return std::nullopt;
    } catch (const std::exception& error) {
        // Handlers are tried in order, so the refusals that count as a pass have to stand ahead of
        // this general one.
        return std::string("unexpected exception from the reader: ") + error.what();
    }
    if (!tree)
        return "no tree and no error";
    // NSString counts UTF-16 units, which can differ from the byte count that text.size() gives.
    const NSInteger length = NSString(text).length();
    if (auto failure = checkNode(tree, length))
        return failure;
    try {
        return checkTokens(text, tree, length);
    } catch (const std::exception& error) {
        // A document that was read must also tokenize, so no exception is excused here.
        return std::string("exception from the tokenizer: ") + error.what();
    }
}

void silenceLogging()
{
    qo::Logger::setLoggerClass(qo::Logger::factory<SilentLogger>());
}

}  // namespace ondrix::fuzz
