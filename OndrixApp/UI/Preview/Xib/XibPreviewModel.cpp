/*
 * Turns a parsed document and its text into status colouring, and answers which nodes or attribute
 * a selection falls on. A load swaps in text, document and token tree together; a rebuild then
 * makes a fresh builder and walks the token tree beside the element tree, matching the two by node
 * ID and attribute name. The walk lives in a stack of frames rather than in recursion, so it can
 * stop at a deadline and resume. Those frames borrow pointers from the tree and the document, so
 * both must stay unchanged while a walk is under way.
 */
#include "OndrixAppUI/Preview/Xib/XibPreviewModel.h"

#include "OndrixApp/AppLog.h"

#include "OndrixKit/Parsing/Elements/Document/DocumentElement.h"
#include "OndrixKit/Parsing/Properties/Base/Property.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/NSRegularExpression.h"
#include "vynFoundationTypes/CommentNode.h"
#include "vynRuntime/Assertion.h"

#include <unordered_map>
#include <utility>

namespace ondrix {

namespace {

enum class Verdict { errors, deprecated, notEncodable, normal, defaultValue };

// Errors first, then deprecation and encodability of a value that is not the default.
Verdict verdict(const PropertyInfo& property)
{
    // The order decides overlaps: a deprecated property that holds its default gives defaultValue,
    // and one that is both deprecated and not encodable gives deprecated.
    if (property.hasErrors())
        return Verdict::errors;
    PropertyTraits traits = property.traits();
    if (traits.contains(PropertyTraits::isDefaultProperty))
        return Verdict::defaultValue;
    if (traits.contains(PropertyTraits::isDeprecatedProperty) || traits.contains(PropertyTraits::isSoftDeprecatedProperty))
        return Verdict::deprecated;
    return traits.contains(PropertyTraits::isEncodableProperty) ? Verdict::normal : Verdict::notEncodable;
}

NSInteger rangeEnd(const qo::Node& node)
{
    // A node without an end tag ends where its start tag does.
    return node.locationEnd() ? node.locationEnd()->end : node.locationStart().end;
}

// The first entry of each key; lookups during the walk stay constant-time however many children an element has.
template <class Value, class Key>
std::unordered_map<std::string, const Value*> firstByKey(const std::vector<std::shared_ptr<Value>>& values, Key key)
{
    std::unordered_map<std::string, const Value*> index;
    index.reserve(values.size());
    for (const auto& value : values)
        if (auto name = key(*value))
            index.emplace(std::move(*name), value.get());
    return index;
}

}  // namespace

XibPreviewModel::XibPreviewModel()
    : document_(DocumentElement::makeEmpty()),
      textString_(NSString(), qo::QORTextMode::characters, qo::QORTextStringParsingMode::regexes)
{
}

const std::shared_ptr<XibPreviewBuilder>& XibPreviewModel::builder()
{
    // A builder made here is empty: its lists are filled only by a rebuild.
    if (!builder_)
        builder_ = std::make_shared<XibPreviewBuilder>(colorTheme(), string_);
    return builder_;
}

XibPreviewModel::Prepared XibPreviewModel::prepare(std::string string, std::shared_ptr<DocumentElement> document,
                                                   const std::function<void(const NSString&)>& textRead)
{
    NSString nsString(string);
    if (textRead) textRead(nsString);
    qo::QORTextString textString(nsString, qo::QORTextMode::utf16, qo::QORTextStringParsingMode::regexes);
    qo::QORTokenizer tokenizer(string, document->node());
    qo::QORTokenizerResult tree = tokenizer.tokenize();
    // The string and the document are moved only now, because the tokenizer above still reads
    // both. The document must not be null.
    return {std::move(string), std::move(document), std::move(nsString), std::move(textString), std::move(tree)};
}

void XibPreviewModel::load(std::string string, std::shared_ptr<DocumentElement> document)
{
    // Whatever prepare throws leaves before the other overload changes a member, which is how the
    // previous state survives a failure.
    load(prepare(std::move(string), std::move(document)));
}

void XibPreviewModel::load(Prepared prepared)
{
    // The old text's tokens are a great many small blocks, which took a reload of a long document a tenth of a
    // second to free: a worker thread lets go of them. Nothing else holds them (the walk over them is cleared
    // below); the document nodes they share with the old document are counted atomically.
    if (isLoaded_)
        DispatchQueue::global(DispatchQoS::QoSClass::utility)
            .async([old = std::make_shared<qo::QORTokenizerResult>(std::move(tree_))]() mutable { old.reset(); });
    document_ = std::move(prepared.document);
    string_ = std::make_shared<const std::string>(std::move(prepared.string));
    nsString_ = std::move(prepared.nsString);
    textString_ = std::move(prepared.textString);
    tree_ = std::move(prepared.tree);
    // The frames still point into the old tree and document, so they must go before the walk can
    // continue. Clearing them reads none of those pointers.
    walk_.clear();
    isLoaded_ = true;
}

void XibPreviewModel::rebuildAttributes()
{
    beginRebuildingAttributes();
    // With this deadline the first call runs the walk to its end and returns false.
    while (continueRebuildingAttributes(std::chrono::steady_clock::time_point::max())) {
    }
}

std::shared_ptr<XibPreviewBuilder> XibPreviewModel::beginRebuildingAttributes()
{
    walk_.clear();
    if (!isLoaded_)
        return nullptr;
    std::shared_ptr<XibPreviewBuilder> replaced = std::exchange(builder_, std::make_shared<XibPreviewBuilder>(colorTheme(), string_));
    // The declaration and the root are marked at once. The root leaves the first frame, unless it
    // is not processible or has no children; then the walk is already over.
    builder_->declaration(tree_.declaration);
    markStatus(tree_.node, *document_);
    return replaced;
}

bool XibPreviewModel::continueRebuildingAttributes(std::chrono::steady_clock::time_point deadline)
{
    // The clock is read once every few children: most of them take a few microseconds.
    constexpr int childrenBetweenClockReadings = 32;
    int sinceReading = 0;
    while (!walk_.empty()) {
        // The count starts anew in each call and includes finished frames, so even a deadline
        // already past allows 31 steps before the 32nd reads the clock. Repeated calls therefore
        // always get further.
        if (++sinceReading == childrenBetweenClockReadings) {
            sinceReading = 0;
            if (std::chrono::steady_clock::now() >= deadline)
                return true;
        }
        WalkFrame& frame = walk_.back();
        if (frame.next == frame.node->nodes.size()) {
            walk_.pop_back();
            continue;
        }
        // Marking a child may push a frame and reallocate the stack, which invalidates `frame`.
        // The index is advanced before the call, and the reference must not be used after it. A
        // pushed frame is on top, so a child's own children come before its next sibling.
        markChild(frame.node->nodes[frame.next++], frame);
    }
    return false;
}

NSInteger XibPreviewModel::rebuiltLength() const
{
    // A node's attributes lie within it, and the walk goes through the nodes in the order they start.
    for (auto frame = walk_.rbegin(); frame != walk_.rend(); ++frame)
        if (frame->next < frame->node->nodes.size())
            return frame->node->nodes[frame->next].node->locationStart().start;
    return NSInteger(nsString_.length());
}

void XibPreviewModel::markStatus(const qo::TokenizedNode& node, const Element& element)
{
    if (element.isNotProcessible()) {
        // No frame is pushed, so nothing inside this node gets a status of its own.
        builder_->notProcessibleNode(node);
        return;
    }
    // Goes before the children, so that their later entries win where ranges overlap.
    markAttributes(node, element);
    if (node.nodes.empty())
        return;
    auto elements = firstByKey(element.elements(), [](const Element& child) -> std::optional<std::string> {
        return child.node()->nodeID();
    });
    auto properties = firstByKey(element.properties(), [](const Property& property) -> std::optional<std::string> {
        return property.nodeID();
    });
    walk_.push_back(WalkFrame{&node, std::move(elements), std::move(properties)});
}

void XibPreviewModel::markChild(const qo::TokenizedNode& child, WalkFrame& frame)
{
    const std::string nodeID = child.node->nodeID();
    if (auto found = frame.elements.find(nodeID); found != frame.elements.end()) {
        // `frame` may dangle once this returns, hence the immediate return.
        markStatus(child, *found->second);
        return;
    }
    auto found = frame.properties.find(nodeID);
    if (found == frame.properties.end()) {
        // Comments are expected to match neither an element nor a property; any other unmatched
        // node is reported and marked as not found.
        if (dynamic_cast<const qo::CommentNode*>(child.node.get())) {
            builder_->comment(child);
        } else {
            qo::Assertion::failure("");
            builder_->notFoundNode(child);
        }
        return;
    }
    // A child that is a property is marked as one piece; its descendants are not walked.
    switch (verdict(*found->second)) {
    case Verdict::errors: builder_->nodeWithErrors(child); break;
    case Verdict::deprecated: builder_->deprecatedNode(child); break;
    case Verdict::notEncodable: builder_->notEncodableNode(child); break;
    case Verdict::normal: builder_->normalNode(child); break;
    case Verdict::defaultValue: builder_->defaultNode(child); break;
    }
}

void XibPreviewModel::markAttributes(const qo::TokenizedNode& node, const Element& element)
{
    bool anyNormal = false;
    if (!node.attributes.empty()) {
        auto properties = firstByKey(element.properties(), [](const Property& property) { return property.attributeID(); });
        for (const auto& attribute : node.attributes) {
            auto found = properties.find(attribute.attribute);
            if (found == properties.end()) {
                builder_->notFoundAttribute(attribute.attribute, attribute.tokens);
                continue;
            }
            switch (verdict(*found->second)) {
            case Verdict::errors: builder_->attributeWithErrors(attribute.attribute, attribute.tokens); break;
            case Verdict::deprecated: builder_->deprecatedAttribute(attribute.attribute, attribute.tokens); break;
            case Verdict::notEncodable: builder_->notEncodableAttribute(attribute.attribute, attribute.tokens); break;
            case Verdict::normal:
                builder_->normalAttribute(attribute.attribute, attribute.tokens);
                anyNormal = true;
                break;
            case Verdict::defaultValue: builder_->defaultAttribute(attribute.attribute, attribute.tokens); break;
            }
        }
    }
    // Only a normal verdict counts as valid: one default and one deprecated attribute still dim
    // the tag. A node with no attributes at all takes the other branch.
    if (!node.attributes.empty() && !anyNormal)
        builder_->nodeWithoutValidAttributes(node);
    else
        builder_->nodeWithValidAttributes(node);
}

XibPreviewModel::Nodes XibPreviewModel::nodes(NSRange selectedRange) const
{
    if (!isLoaded_ || !tree_.node.node)
        return {};
    const auto& root = tree_.node.node;
    auto start = root->nodeAt(selectedRange.location);
    // An empty selection uses one node for both ends.
    auto end = selectedRange.length <= 0 ? start : root->nodeAt(selectedRange.location + selectedRange.length);
    if (!start && !end)
        return {};
    if (!start || !end)
        return {start ? start : end};
    if (start->hasSameLocation(*end) || start->contains(*end))
        return {start};
    if (end->contains(*start))
        return {end};
    auto parent = start->parent();
    if (!parent)
        return {start, end};
    Nodes result;
    for (const auto& sibling : parent->nodes()) {
        // With siblings at 10–20, 20–30 and 30–40, a selection from 12 to 35 has the first and
        // third as its ends and yields all three.
        if (sibling->locationStart().start >= start->locationStart().start && rangeEnd(*sibling) <= rangeEnd(*end))
            result.push_back(sibling);
    }
    return result;
}

std::optional<std::string> XibPreviewModel::lookupAttribute(const qo::Node& node, NSRange selectedRange) const
{
    const NSInteger start = node.locationStart().start;
    const NSInteger end = node.locationStart().end;
    const NSInteger location = selectedRange.location;
    if (location < start || location > end)
        return std::nullopt;
    std::unique_ptr<NSRegularExpression> expression;
    try {
        // A quote closes the value only before whitespace, `?`, `/` or `>`, so the apostrophe in
        // `a="x'y"` stays inside it.
        expression = std::make_unique<NSRegularExpression>(NSString(R"(\s+(.+?)=['"].+?['"](?=[\s\?\/\>]))"));
    } catch (const std::exception& error) {
        appLog()->error(error);
        return std::nullopt;
    }
    for (const auto& match : expression->matchesInString(nsString_, 0, NSRange(start, end - start))) {
        NSRange range = match.range();
        // The end is exclusive: in ` id="a" x="b"` the first match covers offsets 0 to 6, and
        // offset 7 belongs to `x`.
        if (range.location <= location && location < range.location + range.length)
            return nsString_.substringWithRange(match.rangeAtIndex(1)).utf8();
    }
    return std::nullopt;
}

}  // namespace ondrix
