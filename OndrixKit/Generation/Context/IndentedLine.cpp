#include "OndrixKit/Generation/Context/IndentedLine.h"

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
        copy->setHasErrors(line->hasErrors() && !(isMember && steps > 0));
        written.push_back(std::move(copy));
    }
    return written;
}

}  // namespace ondrix
