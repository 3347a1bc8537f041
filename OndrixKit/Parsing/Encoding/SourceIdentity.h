#pragma once
// One generated line: its code, where it came from (the XML node, the attribute) and whether its value was
// refused, which leaves it out of its method.

#include "OndrixKit/Parsing/Encoding/SourceCode.h"

#include <memory>
#include <optional>
#include <string>

namespace ondrix {

class SourceIdentity;
using SourceIdentityPtr = std::shared_ptr<SourceIdentity>;

class SourceIdentity {
public:
    // Node and attribute never change, and the copies a line goes through on its way into a file share them.
    struct Origin {
        std::string nodeID;
        std::optional<std::string> attributeID;
    };

    SourceIdentity(std::string nodeID, SourceCode item) : origin_(originOf(std::move(nodeID), std::nullopt)), code_(std::move(item)) {}
    SourceIdentity(std::string nodeID, std::optional<std::string> attributeID, SourceCode item)
        : origin_(originOf(std::move(nodeID), std::move(attributeID))), code_(std::move(item)) {}
    SourceIdentity(std::shared_ptr<const Origin> origin, SourceCode item, bool hasErrors)
        : origin_(std::move(origin)), code_(std::move(item)), hasErrors_(hasErrors) {}
    virtual ~SourceIdentity() = default;

    static SourceIdentityPtr make(std::string nodeID, SourceCode item) {
        return std::make_shared<SourceIdentity>(std::move(nodeID), std::move(item));
    }
    static SourceIdentityPtr make(std::string nodeID, std::optional<std::string> attributeID, SourceCode item) {
        return std::make_shared<SourceIdentity>(std::move(nodeID), std::move(attributeID), std::move(item));
    }
    // Another line of the same node and attribute, with the error flag of this one.
    SourceIdentityPtr withCode(SourceCode code) const;

    const std::string& nodeID() const { return origin_->nodeID; }
    const std::optional<std::string>& attributeID() const { return origin_->attributeID; }
    const SourceCode& code() const { return code_; }
    void setCode(SourceCode code) { code_ = std::move(code); }
    bool hasErrors() const { return hasErrors_; }
    void setHasErrors(bool hasErrors) { hasErrors_ = hasErrors; }

    // Copies with the fragment joined before or after the code; node, attribute and error flag are kept.
    SourceIdentityPtr prepending(const SourceCode& prefix) const;
    SourceIdentityPtr appending(const SourceCode& suffix) const;

    // Code texts, nodes and attributes; tokens and the error flag are not compared.
    friend bool operator==(const SourceIdentity& a, const SourceIdentity& b);
    // The code texts.
    friend bool operator<(const SourceIdentity& a, const SourceIdentity& b) { return a.code_ < b.code_; }

private:
    static std::shared_ptr<const Origin> originOf(std::string nodeID, std::optional<std::string> attributeID);

    std::shared_ptr<const Origin> origin_;
    SourceCode code_;
    bool hasErrors_ = false;
};

}  // namespace ondrix
