/*
 * Passes layout messages to the installed handler, or to standard error while there is none.
 */
#include "AppKit/Layout/LayoutLog.h"

#include <cstdio>

namespace {

LayoutLogHandler& handler() {
    static LayoutLogHandler current;
    return current;
}

}  // namespace

LayoutLogHandler setLayoutLogHandler(LayoutLogHandler handler) {
    LayoutLogHandler previous = std::move(::handler());
    ::handler() = std::move(handler);
    return previous;
}

void layoutLog(std::string_view message) {
    if (handler()) {
        handler()(message);
        return;
    }
    // A string_view need not end in a null, so its length bounds the print.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}
