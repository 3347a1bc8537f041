/*
 * Carries lines through layout as an identity and a depth, and turns them into output at the end.
 * Nesting a block only raises counters through indent(); the indentation itself is put in by
 * writtenLines() or writtenText(). These two have to keep to one rule: the step once per depth,
 * the code, then the terminator, with no step before a blank line.
 */
#include "OndrixKit/Generation/Context/IndentedLine.h"

#include <algorithm>
#include <cstring>

namespace ondrix {

IndentedLines unindented(const std::vector<SourceIdentityPtr>& lines) {
    IndentedLines result;
    result.reserve(lines.size());
    for (const auto& line : lines) result.push_back({line});
    return result;
}

void indent(IndentedLines& lines) {
    for (auto& each : lines) ++each.depth;
}

IndentedLine alwaysIndented(const SourceIdentityPtr& line, const SourceCode& step) {
    // The writers ignore the depth of a blank line, so here the step becomes part of its code.
    if (line->code().isEmpty()) return {line->prepending(step)};
    return {line, 1};
}

std::vector<SourceIdentityPtr> writtenLines(const IndentedLines& lines, const SourceCode& step,
                                            const SourceCode& terminator) {
    std::vector<SourceIdentityPtr> written;
    written.reserve(lines.size());
    // The blank in front of a line at each depth, made once.
    std::vector<SourceCode> blanks;
    const auto blankAt = [&](std::size_t steps) -> const SourceCode& {
        // Fills each depth up to the one asked for: a first call with 2 adds the empty blank, one
        // step and two steps. The returned reference holds only until a call that grows the list.
        while (blanks.size() <= steps) {
            std::string blank;
            for (std::size_t i = 0; i < blanks.size(); ++i) blank += step.string();
            blanks.push_back(SourceCode::whitespace(std::move(blank)));
        }
        return blanks[steps];
    };
    for (const auto& [line, depth, isMember] : lines) {
        const auto& code = line->code();
        const auto steps = code.isEmpty() ? 0 : std::size_t(depth);
        if (steps == 0 && terminator.isEmpty()) {
            written.push_back(line);
            continue;
        }
        auto copy = line->withCode(SourceCode::concatenated({&blankAt(steps), &code, &terminator}));
        // A member moved in by at least one step loses its error mark; at depth 0 the mark stays.
        copy->setHasErrors(line->hasErrors() && !(isMember && steps > 0));
        written.push_back(std::move(copy));
    }
    return written;
}

std::string writtenText(const IndentedLines& lines, const SourceCode& step, const SourceCode& terminator) {
    const auto& indent = step.string();
    const auto& end = terminator.string();
    const auto stepsOf = [](const IndentedLine& line) {
        return line.line->code().isEmpty() ? std::size_t(0) : std::size_t(std::max(line.depth, 0));
    };
    std::size_t size = 0;
    // This sum must match what the loop below writes, as put() checks no bounds. With a step of
    // two spaces and a terminator of one character, `a()` at depth 2 takes 4 + 3 + 1 = 8.
    for (const auto& line : lines) size += stepsOf(line) * indent.size() + line.line->code().string().size() + end.size();
    // Sized once and filled in place.
    std::string text(size, '\0');
    char* at = text.data();
    const auto put = [&at](const std::string& piece) {
        std::memcpy(at, piece.data(), piece.size());
        at += piece.size();
    };
    for (const auto& line : lines) {
        for (auto steps = stepsOf(line); steps > 0; --steps) put(indent);
        put(line.line->code().string());
        put(end);
    }
    return text;
}

}  // namespace ondrix
