#pragma once
// The module's own namespace; it holds nothing yet.

namespace qo {

struct GraphicsAlias {
    GraphicsAlias() = delete;
};

}  // namespace qo
