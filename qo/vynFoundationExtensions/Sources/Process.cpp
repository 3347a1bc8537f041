/*
 * Runs child processes and collects what they write to standard output. The static makers prepare
 * a launch path and arguments, and the reading methods all end up in runCapturingOutput, which
 * fills a buffer while the child runs. Decoding, trimming, splitting and parsing are layered on
 * top of that buffer. runReadingOutputString hands the status back to the caller, while the
 * methods built on runReadingData throw for a status other than 0 before they interpret any
 * output.
 */
#include "vynFoundationExtensions/Process.h"

#include "Foundation/CharacterSet.h"
#include "Foundation/JSONSerialization.h"
#include "Foundation/NSString.h"
#include "Foundation/PropertyListSerialization.h"

#include <mutex>

namespace qo {

namespace {

bool isQuote(char c) { return c == '"' || c == '\''; }

// Cuts the trimmed line at spaces and tabs, then joins the words from one that starts with a quote
// to one that ends with a quote. The line -m "two words" x is first cut into four words and ends
// as the three arguments -m, two words and x.
std::vector<std::string> splitArgumentsLine(std::string_view text) {
    auto trimmed = NSString(text).stringByTrimmingCharactersInSet(CharacterSet::whitespacesAndNewlines()).utf8();
    std::string_view line = trimmed;
    std::vector<std::string> arguments;
    if (line.empty()) return arguments;

    std::vector<std::string_view> words;
    std::size_t start = 0;
    // The loop goes one step past the last character, so that the final word is pushed as well.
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
            // Each word in a quoted run is followed by one space, standing for the separator
            // removed by the cut. Empty words add theirs too, so repeated spaces inside quotes
            // survive, while a tab becomes a space.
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

std::optional<std::string> outputText(const Data& bytes) {
    if (bytes.isEmpty()) return std::nullopt;
    return makeString(bytes, NSStringEncoding::utf8);
}

// Stops the reader thread whatever way the capture ends.
struct HandlerGuard {
    // Shared ownership keeps the handle alive until the destructor has cleared its handler.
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
    // After the script, bash takes the next word as $0 and the one after it as $1, so "which"
    // fills the first place and the name lands in $1. The "--" keeps a name with a leading dash
    // from being read as an option.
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

// The status is asked for last, because a task has one only after it has exited.
std::int32_t Process::launchAndWait() {
    launch();
    waitUntilExit();
    return terminationStatus();
}

void Process::run() {
    auto status = launchAndWait();
    if (status != 0) throw Error::unexpectedTerminationStatus(status);
}

ExitCode Process::runReturningExitCode() { return ExitCode(launchAndWait()); }

// The handler drains the pipe while the child runs. Without it, a child that writes more than the
// pipe can hold would block, and waitUntilExit would never return.
std::int32_t Process::runCapturingOutput(Data& into) {
    into = Data();
    auto pipe = std::make_shared<Pipe>();
    setStandardOutput(pipe);
    std::mutex mutex;
    // Declared after the mutex and therefore destroyed before it, so the handler is cleared while
    // the mutex it refers to still exists, even when launch throws.
    HandlerGuard guard{pipe->fileHandleForReading()};
    guard.handle->setReadabilityHandler([&](FileHandle& handle) {
        auto chunk = handle.availableData();
        std::lock_guard lock(mutex);
        into.append(chunk);
    });
    launch();
    waitUntilExit();
    auto status = terminationStatus();
    // The handler goes first, so that it does not compete with the final read for the remaining
    // bytes.
    guard.handle->setReadabilityHandler(nullptr);
    auto rest = guard.handle->readDataToEndOfFile();
    std::lock_guard lock(mutex);
    into.append(rest);
    return status;
}

std::pair<std::int32_t, std::optional<std::string>> Process::runReadingOutputString() {
    Data output;
    auto status = runCapturingOutput(output);
    return {status, outputText(output)};
}

Data Process::runReadingData() {
    Data output;
    auto status = runCapturingOutput(output);
    if (status != 0) throw Error::unexpectedTerminationStatus(status);
    return output;
}

std::string Process::runReadingOutput() {
    auto text = outputText(runReadingData());
    if (!text) return {};
    return NSString(*text).stringByTrimmingCharactersInSet(CharacterSet::whitespacesAndNewlines()).utf8();
}

// Empty output gives one empty line, not an empty list. A carriage return and a line feed count as
// two breaks, so "a\r\nb" gives "a", an empty line and "b".
std::vector<std::string> Process::runReadingLines() {
    std::vector<std::string> lines;
    for (const auto& line : NSString(runReadingOutput()).componentsSeparatedByCharactersInSet(CharacterSet::newlines()))
        lines.push_back(line.utf8());
    return lines;
}

namespace {

// The parsers answer an Any of whatever shape the output has, so the wanted shape is checked here,
// and a mismatch throws with the wanted type's name.
template <class T>
T parsedAs(const Any& value) {
    auto typed = value.as<T>();
    if (!typed) throw NSTask::Error::unableToConvertToDesiredType(anyTypeName<T>());
    return std::move(*typed);
}

} // namespace

AnyDictionary Process::runReadingPropertyList() {
    return parsedAs<AnyDictionary>(PropertyListSerialization::propertyListFrom(runReadingData()));
}

AnyDictionary Process::runReadingJSONDictionary() {
    return parsedAs<AnyDictionary>(JSONSerialization::JSONObjectWithData(runReadingData()));
}

std::vector<AnyDictionary> Process::runReadingJSONArray() {
    return parsedAs<std::vector<AnyDictionary>>(JSONSerialization::JSONObjectWithData(runReadingData()));
}

} // namespace qo
