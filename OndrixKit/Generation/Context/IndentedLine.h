#pragma once
// Lines of a file being laid out: each keeps its identity and the indentation steps it will stand in,
// so that a line is copied once, when it is written.

#include "OndrixKit/Parsing/Encoding/SourceIdentity.h"

#include <string>
#include <vector>

namespace ondrix {

struct IndentedLine {
    SourceIdentityPtr line;
    // Steps in front of the code; a blank line stays blank.
    int depth = 0;
    // Written as a member of the class, where a statement is no longer marked as having errors.
    bool isMember = false;
};

using IndentedLines = std::vector<IndentedLine>;

// The lines as they are, no step in.
IndentedLines unindented(const std::vector<SourceIdentityPtr>& lines);
// One step further in; blank lines stay blank.
void indent(IndentedLines& lines);
// One step in even when blank.
IndentedLine alwaysIndented(const SourceIdentityPtr& line, const SourceCode& step);

// The lines as written: the blank `step` once per depth in front, `terminator` after each. A line that
// neither changes is the same identity.
std::vector<SourceIdentityPtr> writtenLines(const IndentedLines& lines, const SourceCode& step,
                                            const SourceCode& terminator);
// The texts of those lines joined, written into one string without making the lines.
std::string writtenText(const IndentedLines& lines, const SourceCode& step, const SourceCode& terminator);

}  // namespace ondrix
