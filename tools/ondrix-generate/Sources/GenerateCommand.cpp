/*
 * Runs one whole command: the arguments are parsed, then each document goes through the converter
 * and its files are either printed or handed to the output folder. Problems pass through report,
 * which shortens quoted text and then escapes control characters, so each takes one line on the
 * error stream. A failed document or file sets the exit status but the run goes on to the next
 * document, while a lost standard output or a folder that cannot be made ends it at once.
 */
#include "OndrixGenerate/GenerateCommand.h"

#include "OndrixGenerate/DocumentConverter.h"
#include "OndrixGenerate/OutputDirectory.h"

#include "vynFoundationExtensions/StringExtensions.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

namespace ondrix::generate {
namespace {

// A document's text can hold line breaks and other control characters; each problem stays on one line.
std::string oneLine(const std::string& text)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string line;
    line.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative, fall below 0x20 and
        // be escaped. As unsigned it passes through unchanged, while 0x1B still becomes \x1b.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n')
            line += "\\n";
        else if (c == '\r')
            line += "\\r";
        else if (c == '\t')
            line += "\\t";
        else if (byte < 0x20 || byte == 0x7f)
            line += std::string("\\x") + hex[byte >> 4] + hex[byte & 0xf];
        else
            line += c;
    }
    return line;
}

// A message quotes the document's text between double quotes: each stretch is cut after this many
// characters, and the message as a whole after a few of them, so that a huge name stays a short line.
constexpr long quotedTextLength = 200;
constexpr long messageLength = 1000;

std::string withShortQuotes(const std::string& message)
{
    std::string text;
    bool isQuoted = false;
    // The flag flips at each quote mark, so stretches alternate between outside and inside: in
    // cannot read "abc" now, only abc is subject to the quoted limit. After an unclosed quote, the
    // rest of the message counts as quoted.
    for (std::size_t start = 0;; isQuoted = !isQuoted) {
        const auto quote = message.find('"', start);
        const auto stretch = std::string_view(message).substr(start, quote == std::string::npos ? quote : quote - start);
        text += isQuoted ? qo::shortened(stretch, quotedTextLength) : std::string(stretch);
        if (quote == std::string::npos)
            break;
        text += '"';
        start = quote + 1;
    }
    return qo::shortened(text, messageLength);
}

void report(std::ostream& errors, const std::string& path, const std::string& message)
{
    // Shortening comes before escaping, so the limits apply to the original text and an escape
    // such as \x1b is not cut in half.
    errors << oneLine(path) << ": " << oneLine(withShortQuotes(message)) << '\n';
}

// Whether what was written to the output is lost (standard output full, closed, gone); says so once, with
// the system's reason.
bool outputFailed(std::ostream& output, std::ostream& errors)
{
    if (output)
        return false;
    // The callers clear errno before they write, so a nonzero value here does not date from
    // earlier work. A stream can also fail without setting it, and then EIO serves as the reason.
    const int code = errno != 0 ? errno : EIO;
    errors << "ondrix-generate: cannot write to standard output: " << std::strerror(code) << '\n';
    return true;
}

}  // namespace

int runGenerate(const std::vector<std::string>& arguments, DocumentConverter& converter, std::ostream& output,
                std::ostream& errors)
{
    const auto parsed = parseArguments(arguments);
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        errors << "ondrix-generate: " << usage->message << '\n' << usageText();
        return exitUsage;
    }
    const auto& options = std::get<GenerateOptions>(parsed);
    if (options.showsHelp) {
        errno = 0;
        // The flush pushes buffered text out now, so that a write error shows in the stream before
        // the status is chosen.
        output << usageText() << std::flush;
        return outputFailed(output, errors) ? exitFailure : exitSuccess;
    }

    std::optional<OutputDirectory> directory;
    if (options.outputDirectory) {
        // The folder is made before any conversion, so a bad path is told before time is spent on
        // documents.
        directory.emplace(*options.outputDirectory);
        if (const auto problem = directory->create()) {
            errors << "ondrix-generate: " << *problem << '\n';
            return exitFailure;
        }
    }

    const HeaderValues header{options.author, options.company, options.date};
    int status = exitSuccess;
    for (const auto& path : options.files) {
        const auto document = converter.convert(path, header);
        if (document.failure) {
            report(errors, path, *document.failure);
            status = exitFailure;
            continue;
        }
        // Such a document is reported but leaves the status as it was, unlike a failure.
        if (document.compatibility) {
            report(errors, path, *document.compatibility);
            continue;
        }
        for (const auto& problem : document.problems)
            report(errors, path, problem);
        if (document.files.empty())
            report(errors, path, "no file was generated");
        if (!directory) {
            // Each document's files reach the output before the next is read: a failure is told at once.
            errno = 0;
            for (const auto& file : document.files)
                output << "// " << file.fileName << '\n' << file.text;
            output.flush();
            if (outputFailed(output, errors))
                return exitFailure;
            continue;
        }
        // The texts are views into document, which outlives the write; only the names are copied.
        std::vector<std::pair<std::string, std::string_view>> files;
        files.reserve(document.files.size());
        for (const auto& file : document.files)
            files.emplace_back(file.fileName, file.text);
        const auto results = directory->write(files);
        // Results keep the order of the files, so index i pairs each result with the name that was
        // asked for.
        for (std::size_t i = 0; i < results.size(); ++i) {
            const auto& result = results[i];
            const auto& fileName = document.files[i].fileName;
            if (!result.wasWritten()) {
                report(errors, path, result.message);
                status = exitFailure;
            } else if (result.wasRenamed(fileName)) {
                report(errors, path, "warning: " + fileName + " was generated more than once; this one is " + result.name);
            }
        }
    }
    errno = 0;
    output.flush();
    return outputFailed(output, errors) ? exitFailure : status;
}

}  // namespace ondrix::generate
