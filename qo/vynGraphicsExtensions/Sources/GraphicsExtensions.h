#pragma once
// The module's own namespace; it holds nothing yet.

namespace qo {

struct GraphicsExtensions {
    GraphicsExtensions() = delete;
};

}  // namespace qo
