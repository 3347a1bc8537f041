/*
 * Looks up texts in per-language tables that are read from disk on first use and then kept for the
 * life of the process. A lookup takes the language from the environment, tries that table and then
 * the English one, and falls back to the caller's value or the key. One mutex covers the cached
 * tables and the reporter.
 */
#include "Foundation/NSLocalizedString.h"

#include "Foundation/NSPathUtilities.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <tuple>

namespace {

using Table = std::map<std::string, std::string>;

// Held during a whole lookup, including calls to the reporter while a table is read. The mutex is
// not recursive, so a reporter must not call NSLocalizedString or setLocalizationReporter.
std::mutex tablesMutex;
LocalizationReporter reporter = [](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); };

// An unknown escape such as \q keeps its backslash, and so does a lone backslash at the end of the
// text.
std::string unescaped(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char next = text[++i];
        if (next == 'n') out += '\n';
        else if (next == 't') out += '\t';
        else if (next == '\\') out += '\\';
        else out += std::string("\\") + next;
    }
    return out;
}

// None when the file is missing.
std::optional<Table> readTable(const std::string& path)
{
    std::ifstream file(path);
    if (!file) return std::nullopt;
    Table table;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        // Drops the carriage return left over from files with CRLF line ends.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        // The first separator counts: "a = b = c" gives the key "a" and the text "b = c". An empty
        // key is reported like a missing separator.
        auto separator = line.find(" = ");
        if (separator == std::string::npos || separator == 0) {
            reporter(path + ":" + std::to_string(number) + ": not a \"key = text\" line, skipped");
            continue;
        }
        // Only the text is unescaped, not the key. A repeated key keeps its last text.
        table[line.substr(0, separator)] = unescaped(std::string_view(line).substr(separator + 3));
    }
    return table;
}

// The caller must hold tablesMutex. A missing file is cached as none, so it is not tried again.
// The returned pointer stays valid because entries are never erased and map nodes do not move.
const Table* table(const Bundle& bundle, const std::string& language, const std::string& name)
{
    static std::map<std::tuple<std::string, std::string, std::string>, std::optional<Table>> tables;
    auto key = std::make_tuple(bundle.bundlePath(), language, name);
    auto found = tables.find(key);
    if (found == tables.end()) {
        auto folder = NSStringPath::stringByAppendingPathComponent(bundle.resourcePath(), language + ".lproj");
        found = tables.emplace(key, readTable(NSStringPath::stringByAppendingPathComponent(folder, name + ".strings"))).first;
    }
    return found->second ? &*found->second : nullptr;
}

} // namespace

std::string preferredLocalization()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string text = value;
        // "C.UTF-8" is cut to "C" and so means English. The search stops at the first variable
        // with a value: LC_ALL=C wins over LANG=de.
        std::string language = text.substr(0, text.find_first_of("_.@"));
        if (language.empty() || language == "C" || language == "POSIX") return "en";
        return language;
    }
    return "en";
}

std::string NSLocalizedString(const std::string& key, const std::string& tableName, const Bundle& bundle,
                              const std::string& value, const std::string&)
{
    std::string name = tableName.empty() ? "Localizable" : tableName;
    std::lock_guard lock(tablesMutex);
    for (const std::string& language : {preferredLocalization(), std::string("en")}) {
        if (const Table* found = table(bundle, language, name)) {
            auto entry = found->find(key);
            // An entry with an empty text counts as found and is returned empty, without trying
            // English.
            if (entry != found->end()) return entry->second;
        }
    }
    return value.empty() ? key : value;
}

void setLocalizationReporter(LocalizationReporter newReporter)
{
    std::lock_guard lock(tablesMutex);
    // An empty function restores the default, so the reporter can be called without a check.
    reporter = newReporter ? std::move(newReporter)
                           : [](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); };
}
