#include "vynFoundationExtensions/Process.h"

#include "vynFoundationExtensions/UTF8.h"

#include "Foundation/NSPathUtilities.h"

#include <mutex>

NSTask::Error NSTask::Error::unexpectedTerminationStatus(std::int32_t status, std::source_location where) {
    std::string file = where.file_name();
    Error error(Kind::unexpectedTerminationStatus, "unexpectedTerminationStatus(" + std::to_string(status) + ", \"" +
                                                       file + "\", " + std::to_string(where.line()) + ")");
    error.status_ = status;
    error.file_ = std::move(file);
    error.line_ = where.line();
    return error;
}

NSTask::Error NSTask::Error::unableToConvertToDesiredType(std::string typeName) {
    Error error(Kind::unableToConvertToDesiredType, "unableToConvertToDesiredType(" + typeName + ")");
    error.typeName_ = std::move(typeName);
    return error;
}

namespace qo {

namespace {

bool isQuote(char c) { return c == '"' || c == '\''; }

std::vector<std::string> splitArgumentsLine(std::string_view line) {
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
    while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
    std::vector<std::string> arguments;
    if (line.empty()) return arguments;

    std::vector<std::string_view> words;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == ' ' || line[i] == '\t') {
            words.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }

    std::optional<std::string> run;
    for (auto word : words) {
        bool opens = !word.empty() && isQuote(word.front());
        bool closes = !word.empty() && isQuote(word.back());
        if (opens && closes) {
            // A lone quote character counts as an empty quoted argument.
            arguments.emplace_back(word.size() >= 2 ? word.substr(1, word.size() - 2) : std::string_view());
        } else if (opens) {
            run = std::string(word.substr(1)) + " ";
        } else if (closes) {
            arguments.push_back(run.value_or("") + std::string(word.substr(0, word.size() - 1)));
            run.reset();
        } else if (run) {
            *run += std::string(word) + " ";
        } else {
            arguments.emplace_back(word);
        }
    }
    return arguments;
}

constexpr std::string_view unicodeSpaces[] = {
    "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006",
    "\u2007", "\u2008", "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000"};

bool isASCIISpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Trims white space and line breaks, Unicode's included.
std::string trimmed(std::string_view text) {
    auto leading = [&] {
        if (isASCIISpace(text.front())) return std::size_t{1};
        for (auto space : unicodeSpaces)
            if (text.starts_with(space)) return space.size();
        return std::size_t{0};
    };
    auto trailing = [&] {
        if (isASCIISpace(text.back())) return std::size_t{1};
        for (auto space : unicodeSpaces)
            if (text.ends_with(space)) return space.size();
        return std::size_t{0};
    };
    for (std::size_t n; !text.empty() && (n = leading()) > 0;) text.remove_prefix(n);
    for (std::size_t n; !text.empty() && (n = trailing()) > 0;) text.remove_suffix(n);
    return std::string(text);
}

// Splits at LF, VT, FF, CR, NEL, LS and PS, each one a break of its own.
std::vector<std::string> splitLines(std::string_view text) {
    static const std::string_view breaks[] = {"\n", "\v", "\f", "\r", "\u0085", "\u2028", "\u2029"};
    std::vector<std::string> lines;
    std::size_t start = 0, i = 0;
    while (i < text.size()) {
        std::size_t length = 0;
        for (auto brk : breaks) {
            if (text.substr(i, brk.size()) == brk) {
                length = brk.size();
                break;
            }
        }
        if (length == 0) {
            ++i;
            continue;
        }
        lines.emplace_back(text.substr(start, i - start));
        i += length;
        start = i;
    }
    lines.emplace_back(text.substr(start));
    return lines;
}

std::optional<std::string> outputText(const Bytes& bytes) {
    if (bytes.empty()) return std::nullopt;
    std::string text(bytes.begin(), bytes.end());
    if (!utf8::isValid(text)) return std::nullopt;
    return text;
}

// Stops the reader thread whatever way the capture ends.
struct HandlerGuard {
    std::shared_ptr<FileHandle> handle;
    ~HandlerGuard() { handle->setReadabilityHandler(nullptr); }
};

} // namespace

Process::Process(std::string launchPath) { setLaunchPath(std::move(launchPath)); }

Process::Process(std::string launchPath, std::vector<std::string> arguments) {
    setLaunchPath(std::move(launchPath));
    setArguments(std::move(arguments));
}

Process Process::env(std::string command, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), std::move(command));
    return Process("/usr/bin/env", std::move(arguments));
}

Process Process::envArgumentsLine(std::string command, std::string_view argumentsLine) {
    return env(std::move(command), splitArgumentsLine(argumentsLine));
}

std::string Process::which(const std::string& name, bool login) {
    std::vector<std::string> arguments = {"-c", "which -- \"$1\"", "which", name};
    if (login) arguments.insert(arguments.begin(), "-l");
    return Process("/bin/bash", std::move(arguments)).runReadingOutput();
}

std::string Process::commandLine() const {
    std::vector<std::string> pieces;
    if (launchPath()) pieces.push_back(*launchPath());
    for (const auto& argument : arguments())
        pieces.push_back(argument.find(' ') == std::string::npos ? argument : "\"" + argument + "\"");
    std::string line;
    for (const auto& piece : pieces) {
        if (!line.empty()) line += ' ';
        line += piece;
    }
    return line;
}

std::int32_t Process::launchAndWait() {
    launch();
    waitUntilExit();
    return terminationStatus();
}

void Process::run() {
    auto status = launchAndWait();
    if (status != 0) throw Error::unexpectedTerminationStatus(status);
}

std::int32_t Process::runCapturingOutput(Bytes& into) {
    into.clear();
    auto pipe = std::make_shared<Pipe>();
    setStandardOutput(pipe);
    std::mutex mutex;
    HandlerGuard guard{pipe->fileHandleForReading()};
    guard.handle->setReadabilityHandler([&](FileHandle& handle) {
        auto chunk = handle.availableData();
        std::lock_guard lock(mutex);
        into.insert(into.end(), chunk.begin(), chunk.end());
    });
    launch();
    waitUntilExit();
    auto status = terminationStatus();
    guard.handle->setReadabilityHandler(nullptr);
    auto rest = guard.handle->readDataToEndOfFile();
    std::lock_guard lock(mutex);
    into.insert(into.end(), rest.begin(), rest.end());
    return status;
}

std::pair<std::int32_t, std::optional<std::string>> Process::runReadingOutputString() {
    Bytes output;
    auto status = runCapturingOutput(output);
    return {status, outputText(output)};
}

Bytes Process::runReadingData() {
    Bytes output;
    auto status = runCapturingOutput(output);
    if (status != 0) throw Error::unexpectedTerminationStatus(status);
    return output;
}

std::string Process::runReadingOutput() { return trimmed(outputText(runReadingData()).value_or("")); }

std::vector<std::string> Process::runReadingLines() { return splitLines(runReadingOutput()); }

} // namespace qo
