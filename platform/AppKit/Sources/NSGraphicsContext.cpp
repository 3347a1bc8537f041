#include "AppKit/NSGraphicsContext.h"

namespace {
thread_local NSGraphicsContext* current = nullptr;
}

NSGraphicsContext* NSGraphicsContext::currentContext() { return current; }
void NSGraphicsContext::setCurrentContext(NSGraphicsContext* context) { current = context; }
