/*
 * Turns a recorded problem into readable text. description() puts the file name and line before
 * the kind's message, which message() gets by visiting the payload with MessageOf, and what()
 * hands the same text out as a C string. Some messages pass through LocalizedStringTable with
 * their English format as the key, while the others are concatenated here and bypass the table.
 */
#include "OndrixKit/Parsing/Elements/Base/OndrixError.h"

#include "OndrixKit/Parsing/Elements/Base/ErrorLists.h"
#include "OndrixKit/Parsing/Elements/Base/LocalizedStringTable.h"

#include "vynFoundationExtensions/ArrayExtensions.h"
#include "vynFoundationExtensions/Path.h"

namespace ondrix {

namespace {

constexpr std::string_view errorDescription = "Error description.";

std::string joined(const std::vector<std::string>& parts, std::string_view separator)
{
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The separator precedes each part except the first, so an empty list gives "" and a
        // single part stands alone.
        if (i > 0)
            text += separator;
        text += parts[i];
    }
    return text;
}

std::string tagName(const OndrixError::NodeRef& node)
{
    // A null node gives an empty name, so the message still forms, with "" in the node's place.
    return node ? node->tag().name() : std::string();
}

// Each node as its tag name, with "[key]" in front when it has a "key" attribute; repeats dropped.
std::string nodeListText(const std::vector<OndrixError::NodeRef>& nodes)
{
    std::vector<std::string> texts;
    for (const auto& node : nodes) {
        if (!node)
            continue;
        // The key tells apart nodes that share a tag: two color nodes with the keys "textColor"
        // and "tintColor" become "[textColor]color" and "[tintColor]color" and both survive the
        // removal of repeats, while two without a key collapse into one "color".
        const std::string_view* key = node->attributes().find("key");
        texts.push_back(key ? "[" + std::string(*key) + "]" + node->tag().name() : node->tag().name());
    }
    return joined(qo::unique(texts), ", ");
}

std::string localized(std::string_view key, std::string_view comment, std::vector<std::string> arguments)
{
    return LocalizedStringTable::localizedFormat(key, comment, arguments);
}

// std::visit needs a callable for every alternative of the payload, so a new kind of error does
// not compile until it has an overload here.
struct MessageOf {
    using K = OndrixError::Kind;

    std::string operator()(const K::UnableToInitializeDueError& c) const
    {
        return "Unable to initialize: type='" + c.type + "'; error='" + c.error + "'.";
    }
    std::string operator()(const K::UnableToInitialize& c) const
    {
        return "Unable to initialize: type='" + c.type + "'; value='" + c.value + "'.";
    }
    std::string operator()(const K::UnableToInitializeElement& c) const
    {
        std::vector<std::string> names;
        // Keeps the attribute names and drops their values: x="1" and y="2" are reported as "x,y".
        for (const auto& [name, value] : c.attributes)
            names.push_back(name);
        return localized("Unable to initialize element \"%@\" from attributes: \"%@\".", errorDescription,
                         {c.type, joined(names, ",")});
    }
    std::string operator()(const K::UnexpectedValue& c) const
    {
        // Slots are filled by position, not by meaning: the value goes into the first and the key
        // into the second. A localized text that names the key first would therefore show the two
        // swapped, and the same holds for the other formats with two slots.
        return localized("Unexpected value \"%@\" for key \"%@\".", errorDescription, {c.value, c.key});
    }
    std::string operator()(const K::UnknownAttributes& c) const
    {
        return "Unknown attribute(s): \"" + joined(qo::unique(c.names), ", ") + "\" for element \"" +
               c.element.name() + "\" type of \"" + c.type + "\".";
    }
    std::string operator()(const K::MissedKey& c) const
    {
        return localized("Missed key \"%@\" for \"%@\".", errorDescription, {c.value, c.type});
    }
    std::string operator()(const K::UnableToEncode& c) const
    {
        return localized("Unable to encode \"%@\" from value: \"%@\".", errorDescription, {c.type, c.value});
    }
    std::string operator()(const K::UnableToEncodeEnumeration& c) const
    {
        return "Unable to encode enumeration: attribute=\"" + c.attribute.attributeName() + "\"; value=\"" +
               c.value + "\".";
    }
    std::string operator()(const K::UnknownElements& c) const
    {
        return localized("Unknown elements(s) \"%@\" for \"%@\".", errorDescription,
                         {nodeListText(c.nodes), c.element.name()});
    }
    std::string operator()(const K::UnexpectedNode& c) const
    {
        return localized("Unexpected node \"%@\" for \"%@\".", "Error `.unexpectedNode`.",
                         {tagName(c.node), c.expected.name()});
    }
    std::string operator()(const K::MissedSubelement& c) const
    {
        // The absent element fills the first slot and the node that lacks it the second, the
        // reverse of the field order in unexpectedNode's message, where the node found comes
        // first.
        return localized("Missed sub-element \"%@\" for \"%@\".", "Error `.missedSubelement`.",
                         {c.element.name(), tagName(c.node)});
    }
    std::string operator()(const K::MissedAttribute& c) const
    {
        return localized("Missed attribute \"%@\" for \"%@\".", "Error `.missedAttribute`.",
                         {c.attribute.attributeName(), tagName(c.node)});
    }
    std::string operator()(const K::UnknownValueForAttribute& c) const
    {
        return "When encoding \"" + c.type + "\" -> Unknown value \"" + c.value + "\" for attribute \"" +
               c.attribute.attributeName() + "\" in node \"" + tagName(c.node) + "\".";
    }
    std::string operator()(const K::EncodingProblemDueInconsistencyWhenEncoding& c) const
    {
        return "When encoding \"" + c.type + "\" -> Inconsistency in node \"" + tagName(c.node) + "\".";
    }
    std::string operator()(const K::MissedValue& c) const
    {
        return "When encoding \"" + c.type + "\" -> Missed value for type \"" + c.valueType + "\".";
    }
    std::string operator()(const K::UnexpectedRootNodeType&) const
    {
        // This format has no slots, so the looked-up text is returned unchanged.
        return localized("Unexpected root element type", errorDescription, {});
    }
};

}  // namespace

std::string OndrixError::Kind::message() const
{
    return std::visit(MessageOf{}, payload_);
}

OndrixError::OndrixError(std::string type, std::string nodeID, std::optional<std::string> attributeID, Kind kind,
                         std::string file, int line)
    : type_(std::move(type)),
      nodeID_(std::move(nodeID)),
      attributeID_(std::move(attributeID)),
      kind_(std::move(kind)),
      file_(std::move(file)),
      line_(line)
{
}

std::string OndrixError::description() const
{
    return qo::lastPathComponent(file_) + ":" + std::to_string(line_) + " - " + kind_.message();
}

const char* OndrixError::what() const noexcept
{
    // Building the text allocates and may throw, which would end the program if it left a noexcept
    // function; on failure the result is an empty string instead.
    try {
        whatText_ = description();
    } catch (...) {
        whatText_.clear();
    }
    // The pointer refers to the error's own member, so it lasts only until the next what() on the
    // same error or until that error is changed or destroyed.
    return whatText_.c_str();
}

const std::vector<OndrixError>& ErrorLists::none()
{
    // processing() and encoding() return references, so the empty case needs a list that outlives
    // the call; this one is shared by all objects without recorded errors and is const so that
    // none can add to it.
    static const std::vector<OndrixError> empty;
    return empty;
}

}  // namespace ondrix
