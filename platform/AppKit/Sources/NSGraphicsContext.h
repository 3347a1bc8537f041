#pragma once
// The AppKit drawing context that is current while something draws, over a Core Graphics context.

#include "CoreGraphics/CGContext.h"

#include <memory>

class NSGraphicsContext {
public:
    explicit NSGraphicsContext(std::unique_ptr<CGContext> context) : mContext(std::move(context)) {}

    // The context of the drawing in progress on this thread, or null outside drawing.
    static NSGraphicsContext* currentContext();
    static void setCurrentContext(NSGraphicsContext* context);

    CGContext& cgContext() { return *mContext; }

private:
    std::unique_ptr<CGContext> mContext;
};
