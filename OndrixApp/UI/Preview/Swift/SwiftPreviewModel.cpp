/*
 * Maps document nodes to lines of generated code, and turns that code into text and colours.
 * Loading indexes the items by node identifier, joins their code and makes the text string from
 * the result. Both `locate` calls then answer from the index and the items, while
 * `buildAttributes` pairs the joined tokens with the current theme. A line number is an item's
 * position in the list, counted from 0, so it holds only until the next load.
 */
#include "OndrixAppUI/Preview/Swift/SwiftPreviewModel.h"

#include "OndrixApp/AppLog.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

namespace ondrix {

namespace {

// "[0, 3]".
std::string linesDescription(const SwiftPreviewModel::Lines& lines)
{
    std::string text = "[";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += std::to_string(lines[i]);
    }
    return text + "]";
}

}  // namespace

SourceLines::SourceLines(std::vector<SourceIdentityPtr> items) : items_(std::move(items))
{
    // A whole-document selection asks for every node; an index keeps that linear in the number of lines.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const std::string& nodeID = items_[i]->nodeID();
        // Items without a node stay in the list, and so keep their line number, but no search
        // finds them. The lines of each node are in ascending order.
        if (!nodeID.empty())
            linesByNode_[nodeID].push_back(NSInteger(i));
    }
}

std::pair<SourceLines::Nodes, SourceLines::Lines> SourceLines::locate(const Nodes& nodes) const
{
    if (nodes.empty())
        return {};
    std::string ids;
    for (const auto& node : nodes) {
        if (!ids.empty())
            ids += ", ";
        ids += node->nodeID();
    }
    appLog()->verbose("Locating nodes with IDs: " + ids);

    Nodes located;
    Lines lines;
    // A node is a candidate once for itself and once for each given ancestor; its identifier is made once.
    std::unordered_map<const qo::Node*, const Lines*> linesOfNode;
    // Records a candidate that has lines. If a node is given together with its parent, it is
    // visited twice and appears twice in `located`, but its lines are added only on the first
    // visit.
    auto visit = [&](const std::shared_ptr<qo::Node>& candidate) {
        auto [known, added] = linesOfNode.try_emplace(candidate.get(), nullptr);
        if (added) {
            auto found = linesByNode_.find(candidate->nodeID());
            if (found != linesByNode_.end())
                known->second = &found->second;
        }
        if (!known->second)
            return;
        located.push_back(candidate);
        if (added)
            lines.insert(lines.end(), known->second->begin(), known->second->end());
    };
    // The order of Node::allNodes, without collecting each subtree.
    std::function<void(const qo::Node&)> visitDescendants = [&](const qo::Node& node) {
        // All children come before any grandchild: for A with children B and C, and D under B, the
        // order is A, B, C, D.
        for (const auto& child : node.nodes())
            visit(child);
        for (const auto& child : node.nodes())
            visitDescendants(*child);
    };
    for (const auto& node : nodes)
        visit(node);
    for (const auto& node : nodes)
        visitDescendants(*node);
    // Lines were collected in visiting order, and different nodes with equal identifiers add the
    // same ones again: 4, 5, 2, 4, 5 becomes 2, 4, 5.
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());

    appLog()->verbose("Located lines: " + linesDescription(lines));
    return {std::move(located), std::move(lines)};
}

SourceLines::Lines SourceLines::locate(const qo::Node& node, const std::string& attribute) const
{
    const std::string nodeID = node.nodeID();
    appLog()->verbose("Locating attribute \"" + attribute + "\" for node with ID: " + nodeID);
    Lines lines;
    auto found = linesByNode_.find(nodeID);
    if (found != linesByNode_.end()) {
        // Stops at the first match, so the result has at most one line, the lowest; an unknown
        // node or attribute gives none.
        for (NSInteger line : found->second) {
            if (items_[std::size_t(line)]->attributeID() == attribute) {
                lines.push_back(line);
                break;
            }
        }
    }
    appLog()->verbose("Located lines: " + linesDescription(lines));
    return lines;
}

SwiftPreviewModel::SwiftPreviewModel()
    : textString_(NSString(), qo::QORTextMode::characters, qo::QORTextStringParsingMode::regexes)
{
}

void SwiftPreviewModel::setCodeItems(std::vector<SourceIdentityPtr> items)
{
    // The items are moved into the index here, so the code below reads them back through
    // `codeItems()`.
    lines_ = SourceLines(std::move(items));
    std::vector<SourceCode> codes;
    codes.reserve(codeItems().size());
    for (const auto& item : codeItems())
        codes.push_back(item->code());
    code_ = joined(codes);
}

void SwiftPreviewModel::load(std::vector<SourceIdentityPtr> items)
{
    // Must come first, as it renews `code_`, from which the text string is made.
    setCodeItems(std::move(items));
    textString_ = qo::QORTextString(NSString(code_.string()), qo::QORTextMode::utf16, qo::QORTextStringParsingMode::regexes);
    isLoaded_ = true;
}

std::pair<SwiftPreviewModel::Nodes, SwiftPreviewModel::Lines> SwiftPreviewModel::locate(const Nodes& nodes)
{
    return lines_.locate(nodes);
}

SwiftPreviewModel::Lines SwiftPreviewModel::locate(const qo::Node& node, const std::string& attribute)
{
    return lines_.locate(node, attribute);
}

std::vector<qo::TextStringAttribute> SwiftPreviewModel::buildAttributes() const
{
    std::vector<qo::TextStringAttribute> result;
    const auto& tokens = code_.tokens();
    result.reserve(tokens.size());
    // The tokens of one syntax element share its attributes.
    std::array<std::optional<qo::SharedAttributes>, qo::ColorTheme::syntaxElementCount> made;
    // The theme is asked once per syntax element, not once per token: a hundred keywords cost one
    // request and share its result. Each token still gets an entry with its own range.
    for (const auto& token : tokens) {
        std::optional<qo::SharedAttributes>& attributes = made[std::size_t(qo::ColorTheme::syntaxElement(*token))];
        if (!attributes)
            attributes = colorTheme()->attributes(*token);
        result.push_back({token->range(), *attributes});
    }
    return result;
}

}  // namespace ondrix
