#pragma once
// Encodes the Auto Layout constraints of the views a file registered: the statements of its
// setupLayout method and those that change constraints per trait variation.
//
// This is the seam the layout constraints subsystem fills: until it does, encode() yields nothing,
// so files are complete for documents without constraints.

#include "OndrixKit/Generation/Context/StatementsGroup.h"

#include <memory>
#include <vector>

namespace ondrix {

class GeneratorContext;
class ViewElement;

class ConstraintsEncoder {
public:
    struct Result {
        std::vector<StatementsGroup> layout;
        std::vector<StatementsGroup> variations;
    };

    ConstraintsEncoder(std::vector<std::shared_ptr<ViewElement>> views, GeneratorContext& context)
        : views_(std::move(views)), context_(context) {}

    Result encode();

    const std::vector<std::shared_ptr<ViewElement>>& views() const { return views_; }
    GeneratorContext& context() const { return context_; }

private:
    std::vector<std::shared_ptr<ViewElement>> views_;
    GeneratorContext& context_;
};

}  // namespace ondrix
