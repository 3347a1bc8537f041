/*
 * Keeps the drawing context that is current on each thread and the one backend the process shares,
 * and builds bitmap contexts through that backend.
 */
#include "AppKit/NSGraphicsContext.h"

#include <mutex>

namespace {

// Not owned: whoever sets a context keeps it alive while drawing uses it.
thread_local NSGraphicsContext* current = nullptr;

struct Backend {
    std::mutex mutex;
    std::shared_ptr<NSGraphicsBackend> backend;
};

Backend& installed() {
    static Backend shared;
    return shared;
}

}  // namespace

NSGraphicsContext* NSGraphicsContext::currentContext() { return current; }
void NSGraphicsContext::setCurrentContext(NSGraphicsContext* context) { current = context; }

std::unique_ptr<NSGraphicsContext> NSGraphicsContext::graphicsContextWithBitmapImageRep(NSBitmapImageRep& bitmap) {
    auto backend = NSGraphicsContext::backend();
    if (!backend) return nullptr;
    auto context = backend->makeBitmapContext(bitmap);
    return context ? std::make_unique<NSGraphicsContext>(std::move(context), false) : nullptr;
}

std::shared_ptr<NSGraphicsBackend> NSGraphicsContext::backend() {
    std::lock_guard lock(installed().mutex);
    // The copy is taken under the lock, so a caller's backend outlives a setBackend that replaces
    // it meanwhile.
    return installed().backend;
}

void NSGraphicsContext::setBackend(std::shared_ptr<NSGraphicsBackend> backend) {
    std::lock_guard lock(installed().mutex);
    installed().backend = std::move(backend);
}
