#pragma once
// Comment nodes of the located XML tree.

#include "vynFoundationTypes/Node.h"

namespace qo {

class CommentNode : public Node {
public:
    CommentNode(std::string contents, NodeLocalion locationStart) : Node(locationStart), contents_(std::move(contents)) {}

    const std::string& contents() const { return contents_; }

    DebugInfo debugInfo() const override;

private:
    std::string contents_;
};

}  // namespace qo
