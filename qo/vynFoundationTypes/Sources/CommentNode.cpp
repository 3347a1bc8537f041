/*
 * Extends the base node's debug entries with the comment's text.
 */
#include "vynFoundationTypes/CommentNode.h"

namespace qo {

DebugInfo CommentNode::debugInfo() const {
    DebugInfo info = Node::debugInfo();
    info.emplace("comment", contents_);
    return info;
}

}  // namespace qo
