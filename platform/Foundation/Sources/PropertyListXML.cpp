/*
 * Converts an Any tree to XML property list text and back. Writing walks the value recursively and
 * appends to one string shared by all levels, so a WriteError anywhere abandons the whole text.
 * Reading hands the bytes to libxml2, insists on a well-formed document, and then walks its
 * elements recursively to build the tree. The base64, integer and real parsers report bad text as
 * an empty optional, which the tree walk turns into a ReadError. Views of element names point into
 * the libxml2 document, which therefore has to outlive the walk.
 */
#include "Foundation/PropertyListFormats_p.h"
#include "Foundation/PropertyListSerialization.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

namespace propertylist {

namespace {
// A character's index is its six-bit value, so 'A' is 0 and '/' is 63. The encoder indexes the
// table and the decoder searches it.
constexpr char base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}  // namespace

// Each three bytes become four characters of six bits each. A short last group is filled with zero
// bits and marked with '=': the single byte 0x4D gives the chunk 0x4D0000 and the text "TQ==".
std::string base64Encode(const Data& bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give 6 / 3 * 4 = 8 characters.
    text.reserve((bytes.count() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.count(); i += 3) {
        std::uint32_t chunk = std::uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.count()) chunk |= std::uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.count()) chunk |= bytes[i + 2];
        text += base64Alphabet[(chunk >> 18) & 63];
        text += base64Alphabet[(chunk >> 12) & 63];
        text += i + 1 < bytes.count() ? base64Alphabet[(chunk >> 6) & 63] : '=';
        text += i + 2 < bytes.count() ? base64Alphabet[chunk & 63] : '=';
    }
    return text;
}

// White space anywhere is skipped; padding may only end the text.
std::optional<Data> base64Decode(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    // Holds the bits read but not yet given out as a byte; `bits` counts them. For "TQ==", 'T'
    // brings 6 bits and 'Q' makes 12, so 0x4D goes out and 4 bits stay behind, which yield no
    // byte.
    std::uint32_t chunk = 0;
    int bits = 0;
    bool padded = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        if (c == '=') {
            padded = true;
            continue;
        }
        const char* found = std::strchr(base64Alphabet, c);
        // std::strchr also finds the terminating null of the alphabet, so a null character in the
        // text needs its own test or it would count as the value 64.
        if (padded || c == '\0' || !found) return std::nullopt;
        chunk = (chunk << 6) | std::uint32_t(found - base64Alphabet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(std::uint8_t(chunk >> bits));
            // Drops the bits just given out. At most 6 remain, so the next character never makes
            // more than 12 and the shift cannot overflow.
            chunk &= (1u << bits) - 1;
        }
    }
    return Data(std::move(bytes));
}

namespace {

using ReadError = PropertyListSerialization::ReadError;
using WriteError = PropertyListSerialization::WriteError;

// The result is a view into the caller's text and is valid only as long as that text is.
std::string_view trimmed(std::string_view text) {
    const char* space = " \t\r\n";
    auto first = text.find_first_not_of(space);
    // For empty or all-blank text `first` is npos, and substr would throw std::out_of_range.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts to unsigned char are needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char may hold.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string realText(double value) {
    // The special values are spelled out here in forms that realFromText reads back; std::to_chars
    // would write "inf".
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "+infinity" : "-infinity";
    // std::to_chars writes the shortest text that reads back as the same double, at most 24
    // characters, such as "0.1". It adds no terminating null, so the string is built from the two
    // ends.
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

std::optional<double> realFromText(std::string_view text) {
    text = trimmed(text);
    // The sign is set aside only to compare the special names; the number itself is parsed from
    // `text`.
    std::string_view unsigned_ = !text.empty() && (text[0] == '+' || text[0] == '-') ? text.substr(1) : text;
    if (equalsIgnoringCase(unsigned_, "nan")) return NAN;
    if (equalsIgnoringCase(unsigned_, "inf") || equalsIgnoringCase(unsigned_, "infinity"))
        return text[0] == '-' ? -INFINITY : INFINITY;
    // std::from_chars accepts a leading minus but no leading plus.
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must take up the whole text: "1.5x" leaves a rest and is refused, as are empty
    // text and "1e999", which is out of range.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Decimal, or hexadecimal after "0x", with an optional sign.
std::optional<std::int64_t> integerFromText(std::string_view text) {
    text = trimmed(text);
    // The sign comes off before the base is chosen, so "-0x10" is read as hexadecimal and gives
    // -16.
    bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
    int base = 10;
    // Asks for at least one character after the prefix. A bare "0x" is parsed as decimal, stops at
    // the 'x' and is refused.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // Unsigned, so that the magnitude of INT64_MIN fits, and so that std::from_chars refuses a
    // second minus sign as in "--5".
    std::uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (negative) {
        if (magnitude > std::uint64_t(INT64_MAX) + 1) return std::nullopt;
        // The magnitude 9223372036854775808 exists only as a negative number. It is returned as
        // INT64_MIN directly, since negating it as a signed value would overflow.
        return magnitude == std::uint64_t(INT64_MAX) + 1 ? INT64_MIN : -std::int64_t(magnitude);
    }
    if (magnitude > std::uint64_t(INT64_MAX)) return std::nullopt;
    return std::int64_t(magnitude);
}

// ---- writing

// Text XML 1.0 can carry: valid UTF-8 without control characters other than tab, line feed and
// carriage return (written as a reference, since a reader turns a raw one into a line feed).
void appendEscaped(std::string& out, const std::string& text) {
    if (!isValidUTF8(text)) throw WriteError("Property list text is not valid UTF-8");
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, so that the bytes of multi-byte characters, 0x80 and above, are not taken for
        // control characters below 0x20.
        unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '\r': out += "&#13;"; break;
            case '\t':
            case '\n': out += char(c); break;
            default:
                if (c < 0x20) throw WriteError("Property list text holds a control character that XML cannot carry");
                // U+FFFE and U+FFFF (EF BF BE, EF BF BF) are not XML characters either.
                if (c == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBF &&
                    static_cast<unsigned char>(text[i + 2]) >= 0xBE)
                    throw WriteError("Property list text holds a character that XML cannot carry");
                out += char(c);
        }
    }
}

// Appends one complete element, from its own indentation to a closing line feed, so callers add
// neither. `depth` is the number of tabs. Containers call it again for their contents, one level
// deeper.
void writeValue(std::string& out, const Any& value, int depth) {
    std::string indent(std::size_t(depth), '\t');
    out += indent;
    switch (value.kind()) {
        case Any::Kind::boolean: out += *value.boolValue() ? "<true/>\n" : "<false/>\n"; return;
        case Any::Kind::integer: out += "<integer>" + std::to_string(*value.intValue()) + "</integer>\n"; return;
        case Any::Kind::real: out += "<real>" + realText(*value.doubleValue()) + "</real>\n"; return;
        case Any::Kind::date: {
            auto text = dateText(*value.dateValue());
            if (!text) throw WriteError("Property list date is outside the years 0 to 9999");
            out += "<date>" + *text + "</date>\n";
            return;
        }
        case Any::Kind::string:
            out += "<string>";
            appendEscaped(out, *value.stringValue());
            out += "</string>\n";
            return;
        case Any::Kind::data: {
            // The text is cut into lines of 76 characters at the indentation of the tag: 100 bytes
            // give 136 characters, so lines of 76 and 60. base64Decode skips the added white
            // space. Empty data has no line between the tags.
            out += "<data>\n";
            std::string text = base64Encode(*value.dataValue());
            for (std::size_t i = 0; i < text.size(); i += 76) out += indent + text.substr(i, 76) + "\n";
            out += indent + "</data>\n";
            return;
        }
        case Any::Kind::array: {
            const AnyArray& array = *value.arrayValue();
            if (array.empty()) {
                out += "<array/>\n";
                return;
            }
            out += "<array>\n";
            for (const Any& element : array) writeValue(out, element, depth + 1);
            out += indent + "</array>\n";
            return;
        }
        case Any::Kind::dictionary: {
            const AnyDictionary& dictionary = *value.dictionaryValue();
            if (dictionary.empty()) {
                out += "<dict/>\n";
                return;
            }
            out += "<dict>\n";
            for (const auto& [key, element] : dictionary) {
                const std::string* text = key.stringValue();
                if (!text) throw WriteError("Property list dictionary key is not text: " + key.typeName());
                // The key is written here and not by writeValue, so it needs its extra tab added
                // by hand to line up with its value.
                out += indent + "\t<key>";
                appendEscaped(out, *text);
                out += "</key>\n";
                writeValue(out, element, depth + 1);
            }
            out += indent + "</dict>\n";
            return;
        }
        // These kinds have no property list element; they leave the switch and reach the throw
        // below.
        case Any::Kind::null:
        case Any::Kind::object: break;
    }
    throw WriteError("Property lists cannot hold a value of type " + value.typeName());
}

// ---- reading

struct DocumentDeleter {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
// Freeing a parser context does not free the document it produced, so each has an owner of its
// own.
struct ContextDeleter {
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};

// The view points into the document's tree and must not be kept after the document is freed.
std::string_view name(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

// Comments and processing instructions count as blank, so they may stand between the elements of a
// container. An entity reference does not.
bool isBlank(const xmlNode* node) {
    if (node->type == XML_COMMENT_NODE || node->type == XML_PI_NODE) return true;
    if (node->type != XML_TEXT_NODE) return false;
    return trimmed(reinterpret_cast<const char*>(node->content)).empty();
}

// The element children of a container; text other than white space is an error.
std::vector<const xmlNode*> elementChildren(const xmlNode* node) {
    std::vector<const xmlNode*> children;
    for (const xmlNode* child = node->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE)
            children.push_back(child);
        else if (!isBlank(child))
            throw ReadError("Unexpected content inside <" + std::string(name(node)) + ">");
    }
    return children;
}

// The text of a leaf element; entities other than the predefined ones are refused.
std::string textContent(const xmlNode* node) {
    // The text may be spread over several nodes, because a comment splits it: "ab<!-- x -->c" is
    // joined to "abc". The parser has already turned predefined entities and character references
    // into plain text, while others remain as reference nodes.
    std::string text;
    for (const xmlNode* child = node->children; child; child = child->next) {
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
            text += reinterpret_cast<const char*>(child->content);
        else if (child->type == XML_ENTITY_REF_NODE)
            throw ReadError("Unsupported entity reference &" + std::string(name(child)) + ";");
        else if (child->type == XML_ELEMENT_NODE)
            throw ReadError("Unexpected element inside <" + std::string(name(node)) + ">");
    }
    return text;
}

// Chooses by element name and calls itself for the contents of containers, so the recursion is as
// deep as the document's nesting, which libxml2 limits by default.
Any readValue(const xmlNode* node) {
    std::string_view tag = name(node);
    if (tag == "dict") {
        AnyDictionary dictionary;
        auto children = elementChildren(node);
        // Children come in document order as key, value, key, value. With three children the last
        // round has i = 2 and i + 1 equal to the size, so the missing value is found before it is
        // accessed.
        for (std::size_t i = 0; i < children.size(); i += 2) {
            if (name(children[i]) != "key") throw ReadError("Expected <key> inside <dict>, found <" + std::string(name(children[i])) + ">");
            if (i + 1 == children.size()) throw ReadError("Missing value for key in <dict>");
            dictionary.updateValue(readValue(children[i + 1]), Any::string(textContent(children[i])));
        }
        return Any::dictionary(std::move(dictionary));
    }
    if (tag == "array") {
        AnyArray array;
        for (const xmlNode* child : elementChildren(node)) array.push_back(readValue(child));
        return Any::array(std::move(array));
    }
    // Not trimmed, unlike the other leaf values: white space is part of a string.
    if (tag == "string") return Any::string(textContent(node));
    if (tag == "true" || tag == "false") {
        if (!trimmed(textContent(node)).empty()) throw ReadError("Unexpected text inside <" + std::string(tag) + ">");
        return Any::boolean(tag == "true");
    }
    if (tag == "integer") {
        auto value = integerFromText(textContent(node));
        if (!value) throw ReadError("Invalid <integer> value");
        return Any::integer(*value);
    }
    if (tag == "real") {
        auto value = realFromText(textContent(node));
        if (!value) throw ReadError("Invalid <real> value");
        return Any::real(*value);
    }
    if (tag == "date") {
        // The trimmed view refers to a temporary string, which lives until the end of this full
        // expression and so through the call.
        auto value = dateFromText(trimmed(textContent(node)));
        if (!value) throw ReadError("Invalid <date> value");
        return Any::date(*value);
    }
    if (tag == "data") {
        auto value = base64Decode(textContent(node));
        if (!value) throw ReadError("Invalid <data> value");
        return Any::data(std::move(*value));
    }
    throw ReadError("Unknown property list element <" + std::string(tag) + ">");
}

}  // namespace

Data writeXML(const Any& value) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    // The value starts at depth 0, so it is not indented inside <plist>.
    writeValue(out, value, 0);
    out += "</plist>\n";
    return Data(std::string_view(out));
}

Any readXML(const Data& data) {
    // libxml2 takes the size as an int, so a larger count would not survive the conversion below.
    if (data.count() > std::size_t(INT_MAX)) throw ReadError("Property list is too large");
    xmlInitParser();
    // Declared before the document and so destroyed after it. The context also owns the error read
    // below, so it must still exist when the message is built.
    std::unique_ptr<xmlParserCtxt, ContextDeleter> context(xmlNewParserCtxt());
    if (!context) throw ReadError("Unable to create an XML parser");
    // No network, no external DTD, no entity substitution, no messages on standard error.
    int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
    std::unique_ptr<xmlDoc, DocumentDeleter> document(
        xmlCtxtReadMemory(context.get(), data.view().data(), int(data.count()), nullptr,
                          nullptr, options));
    if (!document || !context->wellFormed) {
        const xmlError* error = xmlCtxtGetLastError(context.get());
        // Messages from libxml2 end with a line feed, which trimming removes before the line
        // number is added.
        std::string message(error && error->message ? trimmed(error->message) : std::string_view("not well formed"));
        if (error) message += " at line " + std::to_string(error->line);
        throw ReadError("Property list is not valid XML: " + message);
    }
    const xmlNode* root = xmlDocGetRootElement(document.get());
    if (!root) throw ReadError("Property list has no root element");
    // A root other than <plist> is read as the value itself.
    if (name(root) != "plist") return readValue(root);
    auto children = elementChildren(root);
    if (children.size() != 1) throw ReadError("<plist> must hold exactly one value");
    return readValue(children.front());
}

}  // namespace propertylist
