#pragma once
// Where the layout layer reports what it had to give up (a constraint that cannot be satisfied). Messages go
// to standard error unless a handler is installed; the application routes them to its own log.

#include <functional>
#include <string_view>

using LayoutLogHandler = std::function<void(std::string_view message)>;

// An empty handler restores standard error. Returns the previous handler.
LayoutLogHandler setLayoutLogHandler(LayoutLogHandler handler);
void layoutLog(std::string_view message);
