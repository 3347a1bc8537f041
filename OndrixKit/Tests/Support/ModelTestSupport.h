#pragma once
// Small builders and probes for the document model tests.

#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"

#include "vynFoundationTypes/CommentNode.h"
#include "vynFoundationTypes/TagNode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ondrix::test {

// A tag node at the given place with children linked to it.
std::shared_ptr<qo::TagNode> tag(std::string name, qo::NodeAttributes attributes = {},
                                 std::vector<std::shared_ptr<qo::Node>> children = {}, qo::NodeLocalion at = {0, 0});
std::shared_ptr<qo::CommentNode> comment(std::string text);

// A context whose registry is emptied when the owner goes away, for elements made without a document.
struct ScopedContext {
    std::shared_ptr<DocumentContext> context = std::make_shared<DocumentContext>(TargetRuntime::iOS);
    ~ScopedContext() { context->removeAllElements(); }
};

// One line written through a logger while a LogCapture is alive.
struct CapturedLine {
    std::string category;
    std::string level;
    std::string message;
    std::string function;
    std::string file;
    std::uint64_t line;
};

// Collects every line written through loggers made by the installed capturing logger class.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    std::vector<CapturedLine> lines() const;
};

}  // namespace ondrix::test
