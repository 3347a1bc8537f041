/*
 * Turns verdicts on the nodes and attributes of an XML document into text attributes for a source
 * view. Each public verdict picks a wording, a colouring and perhaps a status, and most pass
 * through one common step that appends colours and a tooltip to one list and status marks to two
 * others. Later the view's callbacks read the status number back from a mark and answer with an
 * underline or a background colour. Dictionaries are cached by syntax element and by status, so
 * that a long text reuses a few of them.
 */
#include "OndrixAppUI/Preview/Xib/XibPreviewBuilder.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "vynGraphics/ColorFactory.h"
#include "vynGraphics/NSColor+Dynamic.h"
#include "vynTextUI/ReleaseUntil.h"

#include <array>
#include <optional>

namespace ondrix {

namespace {

using Delegate = qo::QORSourceViewLayoutManagerDelegate;
using Status = XibPreviewStatus;

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The node is named by its identifier: for a node "a1", the lead "Default node " and the tail "."
// give: Default node "a1".
std::string nodeTooltip(const char* lead, const qo::TokenizedNode& node, const char* tail)
{
    return lead + quoted(node.node->nodeID()) + tail;
}

// The marks of each status under each of the two keys, made once and shared by every mark.
qo::TextStringAttribute markOf(const NSAttributedString::Key& key, const qo::QORTextRange& range, Status status)
{
    // The first index is the key, 0 for normal and 1 for highlighted; the second is the status
    // number. The table lives until the process ends and is shared by all builders.
    static std::array<std::array<std::optional<qo::SharedAttributes>, 7>, 2> made;
    const std::size_t code = std::size_t(status);
    const bool isNormal = key == Delegate::normalMarkKey;
    // Another key, or a number outside the table, gets a mark of its own instead of an index out
    // of bounds. A negative number would turn into a huge unsigned one, so one comparison covers
    // both ends.
    if (code >= made[0].size() || (!isNormal && key != Delegate::highlightedMarkKey))
        return qo::TextStringAttribute::attribute(range, key, NSInteger(status));
    std::optional<qo::SharedAttributes>& mark = made[isNormal ? 0 : 1][code];
    if (!mark)
        mark = qo::TextStringAttribute::attribute(range, key, NSInteger(status)).value;
    // Only the key and number are cached; the range comes from each call, which is why marks at
    // different places can share them.
    return {range, *mark};
}

// Depends on the numeric order of the statuses: moving one across either bound changes whether it
// is underlined.
bool isUnderlined(Status status) { return status >= Status::default_ && status <= Status::hasErrors; }

}  // namespace

XibPreviewBuilder::XibPreviewBuilder(std::shared_ptr<qo::ColorTheme> theme, std::string content)
    : XibPreviewBuilder(std::move(theme), std::make_shared<const std::string>(std::move(content)))
{
}

// The content must not be null, as its size is read here. A text of 400,000 bytes reserves room
// for 100,000 entries.
XibPreviewBuilder::XibPreviewBuilder(std::shared_ptr<qo::ColorTheme> theme, std::shared_ptr<const std::string> content)
    : theme_(std::move(theme)),
      content_(std::move(content)),
      defaultColor_(NSColor::systemBlueColor()->colorWithAlphaComponent(0.35)),
      deprecatedColor_(NSColor::systemRedColor()->colorWithAlphaComponent(0.35)),
      unknownColor_(NSColor::systemOrangeColor()->colorWithAlphaComponent(0.35)),
      hasErrorsColor_(NSColor::systemYellowColor()->colorWithAlphaComponent(0.35)),
      notProcessibleColor_(NSColor::systemPurpleColor()->colorWithAlphaComponent(0.35)),
      notEncodableColor_(NSColor::systemGrayColor()->colorWithAlphaComponent(0.33)),
      notFoundColor_(NSColor::systemPinkColor()->colorWithAlphaComponent(0.35)),
      genericDimmedColor_(NSColor::systemGreenColor()->colorWithAlphaComponent(0.33))
{
    // A document's text gives about one colour or tooltip for every six or seven bytes. Room for one in four,
    // made at once, spares a long text's colouring the steps that would copy every entry so far to a list twice
    // as long (80 ms at half a million entries); the room not taken is never touched.
    attributes_.reserve(content_->size() / 4);
}

const NSColor::Ptr& XibPreviewBuilder::color(XibPreviewStatus status) const
{
    switch (status) {
    case Status::generic: return genericDimmedColor_;
    case Status::default_: return defaultColor_;
    case Status::deprecated: return deprecatedColor_;
    case Status::notFound: return notFoundColor_;
    case Status::hasErrors: return hasErrorsColor_;
    case Status::notEncodable: return notEncodableColor_;
    case Status::notProcessible: return notProcessibleColor_;
    }
    // Reached by a value that no case names. The switch has no default, so a compiler can warn
    // when a new status lacks a case.
    return unknownColor_;
}

// The theme is asked once for each syntax element; later tokens of that element reuse the
// dictionary and differ only in range.
qo::TextStringAttribute XibPreviewBuilder::dimmedAttribute(const qo::Token& token)
{
    auto element = qo::ColorTheme::syntaxElement(token);
    auto& cached = dimmed_[std::size_t(element)];
    if (!cached) {
        qo::DynamicColor color = theme_->color(element);
        // The light and dark variants are dimmed separately and joined again, so the dimmed colour
        // still follows the appearance.
        auto dim = [](const NSColor::Ptr& color) { return qo::desaturated(color, 35)->colorWithAlphaComponent(0.45); };
        NSAttributedString::Attributes attributes{
            {NSForegroundColorAttributeName, qo::dynamic(dim(color.light()), dim(color.dark()))}};
        if (auto font = theme_->font(element))
            attributes.updateValue(*font, NSFontAttributeName);
        cached = std::move(attributes);
    }
    return {token.range(), *cached};
}

// The same cache scheme as for dimmed tokens, kept apart because here the theme's attributes stay
// as they are.
qo::TextStringAttribute XibPreviewBuilder::themeAttribute(const qo::Token& token)
{
    auto& cached = themed_[std::size_t(qo::ColorTheme::syntaxElement(token))];
    if (!cached)
        cached = theme_->attributes(token);
    return {token.range(), *cached};
}

// The common step of nearly all verdicts. An attribute of three tokens with a status adds three
// colours and one tooltip to the main list, and one mark to each of the two others. The tooltip
// and marks cover the whole range, including what lies between the tokens.
void XibPreviewBuilder::mark(const Tokens& tokens, Colouring colouring, const qo::QORTextRange& range,
                             const std::string& tooltip, std::optional<XibPreviewStatus> status)
{
    for (const auto& token : tokens)
        attributes_.push_back(colouring == Colouring::dimmed ? dimmedAttribute(*token) : themeAttribute(*token));
    attributes_.push_back(qo::TextStringAttribute::tooltip(range, tooltip));
    // Without a status there is no mark, so the callbacks below find nothing to underline or fill.
    if (!status)
        return;
    // The same status goes under two keys: the underline callbacks read the normal one, the
    // background callback the highlighted one.
    customAttributesNormal_.push_back(markOf(Delegate::normalMarkKey, range, *status));
    customAttributesHighlighted_.push_back(markOf(Delegate::highlightedMarkKey, range, *status));
}

void XibPreviewBuilder::markAttribute(const std::string& name, const Tokens& tokens, Colouring colouring,
                                      const char* lead, const char* tail, std::optional<XibPreviewStatus> status)
{
    // An attribute comes only as tokens, so its range is the one that encloses them.
    mark(tokens, colouring, qo::enclosingRange(tokens), lead + quoted(name) + tail, status);
}

// Takes a finished tooltip, for callers whose text does not name the node; the overload below
// builds one from the identifier.
void XibPreviewBuilder::markSubtree(const qo::TokenizedNode& node, const std::string& tooltip,
                                    std::optional<XibPreviewStatus> status)
{
    Tokens tokens = node.allTokens();
    Tokens attributeTokens = node.allAttributeTokens();
    tokens.insert(tokens.end(), attributeTokens.begin(), attributeTokens.end());
    mark(tokens, Colouring::dimmed, node.range(), tooltip, status);
}

void XibPreviewBuilder::markSubtree(const qo::TokenizedNode& node, const char* lead, const char* tail,
                                    XibPreviewStatus status)
{
    markSubtree(node, nodeTooltip(lead, node, tail), status);
}

void XibPreviewBuilder::defaultAttribute(const std::string& name, const Tokens& tokens)
{
    markAttribute(name, tokens, Colouring::dimmed, "Default attribute ", ".", Status::default_);
}

void XibPreviewBuilder::defaultNode(const qo::TokenizedNode& node)
{
    markSubtree(node, "Default node ", ".", Status::default_);
}

void XibPreviewBuilder::deprecatedAttribute(const std::string& name, const Tokens& tokens)
{
    markAttribute(name, tokens, Colouring::dimmed, "Deprecated attribute ", ".", Status::deprecated);
}

void XibPreviewBuilder::deprecatedNode(const qo::TokenizedNode& node)
{
    markSubtree(node, "Deprecated node ", ".", Status::deprecated);
}

void XibPreviewBuilder::notEncodableNode(const qo::TokenizedNode& node)
{
    markSubtree(node, "Not encodable node ", ".", Status::notEncodable);
}

void XibPreviewBuilder::notEncodableAttribute(const std::string& name, const Tokens& tokens)
{
    markAttribute(name, tokens, Colouring::dimmed, "Not encodable attribute ", ".", Status::notEncodable);
}

void XibPreviewBuilder::notFoundAttribute(const std::string& name, const Tokens& tokens)
{
    markAttribute(name, tokens, Colouring::dimmed, "Document property for attribute ", " is not found.", Status::notFound);
}

void XibPreviewBuilder::notFoundNode(const qo::TokenizedNode& node)
{
    markSubtree(node, "Document property for node ", " is not found.", Status::notFound);
}

void XibPreviewBuilder::notProcessibleNode(const qo::TokenizedNode& node)
{
    markSubtree(node, "Node ", " is not processible.", Status::notProcessible);
}

void XibPreviewBuilder::attributeWithErrors(const std::string& name, const Tokens& tokens)
{
    markAttribute(name, tokens, Colouring::dimmed, "Attribute ", " has code generation errors.", Status::hasErrors);
}

void XibPreviewBuilder::nodeWithErrors(const qo::TokenizedNode& node)
{
    markSubtree(node, "Node ", " has code generation errors.", Status::hasErrors);
}

// Keeps the theme's colours and passes no status, so a normal attribute gets a tooltip but no
// mark.
void XibPreviewBuilder::normalAttribute(const std::string& name, const Tokens& tokens)
{
    markAttribute(name, tokens, Colouring::theme, "Normal attribute ", ".", std::nullopt);
}

void XibPreviewBuilder::normalNode(const qo::TokenizedNode& node)
{
    // Copied, because the attribute tokens are appended and the node itself must stay unchanged.
    Tokens tokens = node.tokens;
    Tokens attributeTokens = node.attributeTokens();
    tokens.insert(tokens.end(), attributeTokens.begin(), attributeTokens.end());
    mark(tokens, Colouring::theme, node.range(), nodeTooltip("Normal node ", node, "."), std::nullopt);
}

// The one subtree verdict with a fixed tooltip, which leaves out the identifier.
void XibPreviewBuilder::comment(const qo::TokenizedNode& node) { markSubtree(node, "XML Comment.", Status::generic); }

void XibPreviewBuilder::declaration(const Tokens& tokens)
{
    mark(tokens, Colouring::dimmed, qo::enclosingRange(tokens), "XML Declaration.", Status::generic);
}

// Dims the node's own tokens and leaves its attributes and children to their own verdicts.
// Tooltips go on the single tokens, not on the node's whole range, and no status is recorded.
void XibPreviewBuilder::markOwnTags(const qo::TokenizedNode& node, const char* tail)
{
    // One dictionary for all the tags' tooltips: each tag's entry shares it.
    const qo::SharedAttributes tooltip =
        qo::TextStringAttribute::tooltip(node.range(), nodeTooltip("Node ", node, tail)).value;
    // Two entries for each token, a colour and a tooltip: a node with two tokens adds four.
    for (const auto& token : node.tokens) {
        attributes_.push_back(dimmedAttribute(*token));
        attributes_.push_back({token->range(), tooltip});
    }
}

void XibPreviewBuilder::nodeWithoutValidAttributes(const qo::TokenizedNode& node)
{
    markOwnTags(node, " has no valid attributes.");
}

void XibPreviewBuilder::nodeWithValidAttributes(const qo::TokenizedNode& node)
{
    markOwnTags(node, " has a valid attributes.");
}

// The inverse of the marking step: gives the status only if the attribute has the wanted key and a
// number within the known range, and nothing otherwise.
std::optional<XibPreviewStatus> XibPreviewBuilder::status(const NSAttributedString::Key& name, const Any& value,
                                                          const NSAttributedString::Key& key)
{
    if (name != key || !value.isNumber())
        return std::nullopt;
    auto code = value.intValue();
    // The upper bound is a named status, so one numbered above it would be ignored by all three
    // callbacks.
    if (!code || *code < 0 || *code > int(Status::notProcessible))
        return std::nullopt;
    return Status(*code);
}

bool XibPreviewBuilder::releaseUntil(std::chrono::steady_clock::time_point deadline)
{
    // The order matters: a list is reached only when the call for the one before it returned
    // false, and the first true ends the chain.
    return qo::releaseUntil(customAttributesHighlighted_, deadline) || qo::releaseUntil(customAttributesNormal_, deadline) ||
           qo::releaseUntil(attributes_, deadline);
}

// Unlike the underline, the background is given for every status that can be read back, with no
// further limit.
Any XibPreviewBuilder::backgroundColorForAttributeWithName(const NSAttributedString::Key& name, const Any& value)
{
    auto found = status(name, value, Delegate::highlightedMarkKey);
    if (!found)
        return Any();
    return color(*found);
}

Any XibPreviewBuilder::underlineStyleForAttributeWithName(const NSAttributedString::Key& name, const Any& value)
{
    auto found = status(name, value, Delegate::normalMarkKey);
    // An empty value answers for a foreign attribute as well as for a status outside the
    // underlined range.
    if (!found || !isUnderlined(*found))
        return Any();
    return underlineStyle;
}

// Makes the same checks as the underline style, so that a style and its colour are given for the
// same marks.
Any XibPreviewBuilder::underlineColorForAttributeWithName(const NSAttributedString::Key& name, const Any& value)
{
    auto found = status(name, value, Delegate::normalMarkKey);
    if (!found || !isUnderlined(*found))
        return Any();
    // The new alpha replaces the old one and is not multiplied by it: a colour stored at 0.35 is
    // drawn at 0.75, stronger than the background of the same status.
    return color(*found)->colorWithAlphaComponent(0.75);
}

}  // namespace ondrix
