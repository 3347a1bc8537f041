#pragma once
// One generated line: its code and where it came from (the XML node, the attribute, whether that
// element or property had errors).

#include "OndrixKit/Parsing/Encoding/SourceCode.h"

#include <memory>
#include <optional>
#include <string>

namespace ondrix {

class SourceIdentity;
using SourceIdentityPtr = std::shared_ptr<SourceIdentity>;

class SourceIdentity {
public:
    SourceIdentity(std::string nodeID, SourceCode item) : nodeID_(std::move(nodeID)), code_(std::move(item)) {}
    SourceIdentity(std::string nodeID, std::optional<std::string> attributeID, SourceCode item)
        : nodeID_(std::move(nodeID)), code_(std::move(item)), attributeID_(std::move(attributeID)) {}
    virtual ~SourceIdentity() = default;

    static SourceIdentityPtr make(std::string nodeID, SourceCode item) {
        return std::make_shared<SourceIdentity>(std::move(nodeID), std::move(item));
    }
    static SourceIdentityPtr make(std::string nodeID, std::optional<std::string> attributeID, SourceCode item) {
        return std::make_shared<SourceIdentity>(std::move(nodeID), std::move(attributeID), std::move(item));
    }

    const std::string& nodeID() const { return nodeID_; }
    const std::optional<std::string>& attributeID() const { return attributeID_; }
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
    std::string nodeID_;
    SourceCode code_;
    std::optional<std::string> attributeID_;
    bool hasErrors_ = false;
};

}  // namespace ondrix
