/*
 * Brackets a caller's drawing between paired context calls, asking the condition before any state
 * is saved, and reaches through the current AppKit context to its Core Graphics context, answering
 * null when there is none.
 */
#include "vynGraphicsExtensions/CGContext+Helpers.h"

namespace qo {

void performSavingGState(CGContext& context, const std::function<bool()>& when, const std::function<void()>& body) {
    if (!when()) return;
    context.saveGState();
    body();
    context.restoreGState();
}

void transparencyLayer(CGContext& context, const CGContext::AuxiliaryInfo* auxiliaryInfo, const std::function<void()>& body) {
    context.beginTransparencyLayer(auxiliaryInfo);
    body();
    context.endTransparencyLayer();
}

CGContext* GraphicsContext::current() {
    auto* context = NSGraphicsContext::currentContext();
    return context ? &context->cgContext() : nullptr;
}

}  // namespace qo
