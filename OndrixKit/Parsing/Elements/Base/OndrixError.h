/*
 * Carries one parsing problem as an exception object whose cause is a tagged union. A recorder
 * builds one of the Kind case structs, which converts to Kind and is stored beside the type name,
 * node, optional attribute and source position. Readers branch on the cause with index() or as(),
 * or take finished text from message(), description() or what(). Everything is held by value
 * except nodes, which are shared, so an error can outlive the parsing step that recorded it.
 */
#pragma once
// One problem found in an interface document: who recorded it, on which node and attribute, what went
// wrong, and the source position of the check. Recorded on elements and properties; thrown only by the
// document entry.

#include "OndrixKit/Parsing/Elements/Base/AttributeType.h"

#include "vynFoundationTypes/TagNode.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace ondrix {

class OndrixError : public std::exception {
public:
    using NodeRef = std::shared_ptr<const qo::TagNode>;

    // What went wrong. Types are held by their simple names (see TypeName.h).
    class Kind {
    public:
        // Keep the member order of these structs: recorders fill them by brace lists without
        // names, so swapping two strings still compiles but changes the meaning.
        struct UnableToInitializeDueError { std::string type; std::string error; };
        struct UnableToInitialize { std::string type; std::string value; };
        struct UnableToInitializeElement { std::string type; std::vector<std::pair<std::string, std::string>> attributes; };
        struct UnexpectedValue { std::string key; std::string value; };
        struct UnknownAttributes { std::vector<std::string> names; std::string type; qo::TagType element; };
        struct MissedKey { std::string type; std::string value; };
        struct UnableToEncode { std::string type; std::string value; };
        struct UnableToEncodeEnumeration { AttributeType attribute; std::string value; };
        // The nodes are held by shared pointer, so each one listed stays alive as long as the
        // error does.
        struct UnknownElements { std::vector<NodeRef> nodes; qo::TagType element; };
        struct UnexpectedNode { NodeRef node; qo::TagType expected; };
        struct MissedSubelement { NodeRef node; qo::TagType element; };
        struct MissedAttribute { AttributeType attribute; NodeRef node; };
        struct UnknownValueForAttribute { std::string type; AttributeType attribute; std::string value; NodeRef node; };
        struct EncodingProblemDueInconsistencyWhenEncoding { std::string type; NodeRef node; };
        struct MissedValue { std::string type; std::string valueType; };
        struct UnexpectedRootNodeType {};

        // The alternatives in case order.
        using Payload = std::variant<UnableToInitializeDueError, UnableToInitialize, UnableToInitializeElement,
                                     UnexpectedValue, UnknownAttributes, MissedKey, UnableToEncode,
                                     UnableToEncodeEnumeration, UnknownElements, UnexpectedNode, MissedSubelement,
                                     MissedAttribute, UnknownValueForAttribute,
                                     EncodingProblemDueInconsistencyWhenEncoding, MissedValue, UnexpectedRootNodeType>;

        // Left implicit so that a recorder can pass a case such as UnableToEncode{...} where a
        // Kind is expected. The constraint removes this constructor for types the variant cannot
        // hold.
        template <class Case>
            requires std::is_constructible_v<Payload, Case&&>
        Kind(Case payload) : payload_(std::move(payload)) {}

        const Payload& payload() const { return payload_; }
        // The case's number, 0 to 15.
        std::size_t index() const { return payload_.index(); }
        // Null when another case is held. The pointer leads into this Kind and must not outlive
        // it.
        template <class Case>
        const Case* as() const { return std::get_if<Case>(&payload_); }

        std::string message() const;

    private:
        // index() follows the order of the alternatives in Payload: UnknownAttributes is 4 and
        // UnknownElements is 8. Inserting a case in the middle renumbers those after it.
        Payload payload_;
    };

    OndrixError(std::string type, std::string nodeID, std::optional<std::string> attributeID, Kind kind,
                std::string file, int line);

    const std::string& type() const { return type_; }
    const std::string& nodeID() const { return nodeID_; }
    const std::optional<std::string>& attributeID() const { return attributeID_; }
    const Kind& kind() const { return kind_; }
    const std::string& file() const { return file_; }
    int line() const { return line_; }

    // The file's last path component, ":", the line, " - " and the kind's message.
    std::string description() const;
    const char* what() const noexcept override;

private:
    std::string type_;
    std::string nodeID_;
    std::optional<std::string> attributeID_;
    Kind kind_;
    std::string file_;
    int line_;
    // Mutable because what() is const yet returns a bare pointer, which needs storage that lives
    // beyond the call.
    mutable std::string whatText_;
};

}  // namespace ondrix
