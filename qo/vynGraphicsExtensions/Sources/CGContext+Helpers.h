#pragma once
// Drawing in a saved graphics state, in a transparency layer, and the current AppKit context's Core
// Graphics context.

#include "AppKit/NSGraphicsContext.h"

#include <functional>

namespace qo {

// Saves the state, draws and restores it, only when `when` answers true.
void performSavingGState(CGContext& context, const std::function<bool()>& when, const std::function<void()>& body);
// Draws between the beginning and the end of a transparency layer.
void transparencyLayer(CGContext& context, const CGContext::AuxiliaryInfo* auxiliaryInfo, const std::function<void()>& body);

struct GraphicsContext {
    GraphicsContext() = delete;
    // None outside drawing.
    static CGContext* current();
};

}  // namespace qo
