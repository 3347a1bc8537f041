/*
 * Keeps settings in three layers, searched in the order command-line arguments, stored values,
 * registered defaults, and saves the stored layer as a JSON file. A change is first noted in
 * unsaved_; then, with the file locked, the file is read again, the unsaved changes are laid over
 * its values, and the result replaces it by way of a temporary sibling and a rename. Values that
 * another process stored are thus taken in. writeMutex_ puts changes in line, while mutex_ guards
 * the maps for short stretches and is released during file work and notifications.
 */
#include "Foundation/NSUserDefaults.h"

#include "Foundation/JSONNesting.h"
#include "Foundation/ProcessInfo.h"
#include "Foundation/PropertyListFormats_p.h"
#include "Foundation/RegularFile_p.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <ctime>
#include <iostream>
#include <random>
#include <set>
#include <thread>
#include <variant>

using json = nlohmann::json;

namespace foundation_detail {
namespace {

// Tagged objects carry the kinds JSON lacks. A text-keyed dictionary that could be mistaken for a
// tag (one key, starting with "$") is wrapped in "$dictionary".
constexpr const char* dateTag = "$date";
constexpr const char* dataTag = "$data";
constexpr const char* realTag = "$real";
constexpr const char* dictionaryTag = "$dictionary";

json encode(const Any& value);

// JSON keys are text, so a key of another kind raises InvalidValue rather than being turned into
// text, where two keys might become one.
json encodeEntries(const AnyDictionary& dictionary) {
    json object = json::object();
    for (const auto& [key, element] : dictionary) {
        const std::string* text = key.stringValue();
        if (!text) throw NSUserDefaults::InvalidValue("user defaults: a dictionary key is not text but " + key.typeName());
        object[*text] = encode(element);
    }
    return object;
}

// Works by recursion and throws InvalidValue for null and object kinds at any depth, so an array
// with one null in it is refused whole.
json encode(const Any& value) {
    switch (value.kind()) {
    case Any::Kind::boolean: return *value.boolValue();
    case Any::Kind::integer: return *value.intValue();
    case Any::Kind::real: {
        double real = *value.doubleValue();
        if (std::isfinite(real)) return real;
        // JSON has no number for these, so they travel as text: minus infinity becomes {"$real":
        // "-inf"}.
        return json{{realTag, std::isnan(real) ? "nan" : real > 0 ? "inf" : "-inf"}};
    }
    case Any::Kind::string: return *value.stringValue();
    case Any::Kind::data: return json{{dataTag, propertylist::base64Encode(*value.dataValue())}};
    case Any::Kind::date: return json{{dateTag, value.dateValue()->timeIntervalSinceReferenceDate()}};
    case Any::Kind::array: {
        json array = json::array();
        for (const Any& element : *value.arrayValue()) array.push_back(encode(element));
        return array;
    }
    case Any::Kind::dictionary: {
        json object = encodeEntries(*value.dictionaryValue());
        // A caller's own dictionary {"$date": 5} is written as {"$dictionary": {"$date": 5}}.
        // Without the wrapping it would come back as a date.
        if (object.size() == 1 && object.begin().key().starts_with("$")) return json{{dictionaryTag, object}};
        return object;
    }
    case Any::Kind::null:
    case Any::Kind::object: break;
    }
    throw NSUserDefaults::InvalidValue("user defaults cannot hold a value of type " + value.typeName());
}

[[noreturn]] void malformed(const std::string& what) { throw std::runtime_error("malformed user defaults: " + what); }

Any decode(const json& value);

AnyDictionary decodeEntries(const json& object) {
    AnyDictionary dictionary;
    for (const auto& [key, element] : object.items()) dictionary.updateValue(decode(element), Any::string(key));
    return dictionary;
}

// The reverse of encode. One value it cannot take, such as a JSON null, throws and so refuses the
// whole text; load then moves the file aside.
Any decode(const json& value) {
    switch (value.type()) {
    case json::value_t::boolean: return Any::boolean(value.get<bool>());
    case json::value_t::number_integer: return Any::integer(value.get<std::int64_t>());
    // The parser gives non-negative integers this type, so a plain 5 arrives here and becomes an
    // integer again. 9223372036854775808 is one more than std::int64_t holds and becomes a real,
    // which may lose digits.
    case json::value_t::number_unsigned: {
        auto number = value.get<std::uint64_t>();
        if (std::in_range<std::int64_t>(number)) return Any::integer(static_cast<std::int64_t>(number));
        return Any::real(static_cast<double>(number));
    }
    case json::value_t::number_float: return Any::real(value.get<double>());
    case json::value_t::string: return Any::string(value.get<std::string>());
    case json::value_t::array: {
        AnyArray array;
        for (const json& element : value) array.push_back(decode(element));
        return Any::array(std::move(array));
    }
    case json::value_t::object: {
        // Two keys rule out a tag: {"$date": 1, "x": 2} is an ordinary dictionary.
        if (value.size() != 1 || !value.begin().key().starts_with("$")) return Any::dictionary(decodeEntries(value));
        const std::string& tag = value.begin().key();
        const json& payload = value.begin().value();
        if (tag == dateTag && payload.is_number()) return Any::date(Date(payload.get<double>()));
        if (tag == dataTag && payload.is_string()) {
            if (auto data = propertylist::base64Decode(payload.get<std::string>())) return Any::data(std::move(*data));
            malformed("bad base64 bytes");
        }
        if (tag == realTag && payload.is_string()) {
            const auto& text = payload.get_ref<const std::string&>();
            if (text == "nan") return Any::real(NAN);
            if (text == "inf") return Any::real(INFINITY);
            if (text == "-inf") return Any::real(-INFINITY);
        }
        if (tag == dictionaryTag && payload.is_object()) return Any::dictionary(decodeEntries(payload));
        // Known tags with the wrong payload end here too, for example {"$date": "x"} or {"$real":
        // "big"}.
        malformed("unknown tag " + tag);
    }
    case json::value_t::null:
    case json::value_t::binary:
    case json::value_t::discarded: break;
    }
    malformed("a value of JSON type " + std::string(value.type_name()));
}

}  // namespace

// The top level is written without the "$dictionary" wrapping even when its single key starts with
// "$", because decodeDefaults reads that level as a plain map and does not look for a tag there.
std::string encodeDefaults(const std::map<std::string, Any>& domain) {
    json object = json::object();
    for (const auto& [key, value] : domain) object[key] = encode(value);
    return object.dump(2) + "\n";
}

std::map<std::string, Any> decodeDefaults(std::string_view text) {
    // Values are decoded by recursion: deeper text is refused before it is parsed.
    if (!isJSONNestingWithin(text))
        malformed("arrays and objects nest deeper than " + std::to_string(maximumJSONNesting) + " levels");
    json object;
    try {
        object = json::parse(text);
    } catch (const json::exception& error) {
        // The library's exceptions derive from std::exception, not from std::runtime_error, which
        // is the type load catches. Without this translation a damaged file would throw out of
        // load instead of being set aside.
        malformed(error.what());
    }
    if (!object.is_object()) malformed("the top level is not an object");
    std::map<std::string, Any> domain;
    for (const auto& [key, value] : object.items()) domain[key] = decode(value);
    return domain;
}

}  // namespace foundation_detail

namespace {

std::mutex reporterMutex;
// Built at first use, so it is ready even while other static objects are still being set up. Hold
// reporterMutex while touching the result.
NSUserDefaults::Reporter& reporter() {
    static NSUserDefaults::Reporter instance;
    return instance;
}

void report(const std::string& message) {
    NSUserDefaults::Reporter current;
    {
        std::lock_guard lock(reporterMutex);
        // Copied under the lock but called outside it, so a reporter may itself call setReporter
        // without a deadlock.
        current = reporter();
    }
    if (current)
        current(message);
    else
        std::cerr << message << std::endl;
}

// Reads errno, so it must run before another call can change it.
std::string systemError(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

// Holds the exclusive lock of "<file>.lock" while alive; without it (no folder, no rights) the
// write goes ahead unlocked, as a lone writer would.
class FileLock {
public:
    // The lock sits on a separate file because each save puts a new file under the defaults name.
    // A lock on the defaults file itself would stay with the replaced one and not hold off a
    // writer that opens the new one.
    explicit FileLock(const std::filesystem::path& file) {
        std::filesystem::path path = file;
        path += ".lock";
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0) return;
        // Waits as long as another holder keeps the lock, and starts again when a signal
        // interrupts the wait.
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {}
    }
    ~FileLock() {
        // Closing the descriptor releases the lock. The ".lock" file itself stays on disk for the
        // next writer.
        if (fd_ >= 0) ::close(fd_);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_ = -1;
};

std::mutex openerMutex;
foundation_detail::DefaultsFileOpener& opener() {
    static foundation_detail::DefaultsFileOpener instance;
    return instance;
}

// Every open of the file and of its temporary siblings goes through here.
int openFile(const char* path, int flags) {
    foundation_detail::DefaultsFileOpener current;
    {
        std::lock_guard lock(openerMutex);
        current = opener();
    }
    // The mode counts only when O_CREAT makes a new file, which then gives access to its owner
    // alone.
    return current ? current(path, flags) : ::open(path, flags, 0600);
}

// Six letters and digits, as mkstemp would choose.
std::string randomSuffix() {
    // One generator per thread, so no lock is needed around it.
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    static constexpr char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string suffix;
    // sizeof counts the closing zero of the text as well, hence the minus one: 62 characters to
    // choose from.
    for (int i = 0; i < 6; ++i) suffix += alphabet[generator() % (sizeof alphabet - 1)];
    return suffix;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take less than it was given: of 10 bytes it may take 4, and the loop goes on
        // with the other 6.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The file a write replaces: the defaults file, or the file it leads to when it is a symbolic link (kept
// with a user's other settings, say), so that the link stays a link and its target takes the values.
std::variant<std::filesystem::path, std::string> replacedFile(const std::filesystem::path& file) {
    std::filesystem::path path = file;
    // The bound ends a circle such as a to b to a; a chain of 40 links is refused in the same way.
    for (int links = 0; links < 40; ++links) {
        std::error_code error;
        // A path that does not exist is no link either and is returned as it stands, so a first
        // save can create the file.
        if (!std::filesystem::is_symlink(path, error)) return path;
        std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) return "cannot follow the link " + path.string() + ": " + error.message();
        // A relative target counts from the link's own folder: /a/x.json leading to ../b/y.json
        // gives /a/../b/y.json.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return "cannot follow the link " + file.string() + ": " + std::strerror(ELOOP);
}

// Writes a temporary sibling, flushes it and renames it over the file (over a link's target, beside it);
// the problem when that fails.
std::optional<std::string> replaceFile(const std::filesystem::path& defaultsFile, std::string_view contents) {
    auto replaced = replacedFile(defaultsFile);
    if (const auto* problem = std::get_if<std::string>(&replaced)) return *problem;
    const std::filesystem::path& file = std::get<std::filesystem::path>(replaced);
    std::string pattern;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        // The name lies in the same folder because rename cannot cross file systems. For
        // defaults.json it looks like .defaults.json.aB3xY9, the form removeStaleTemporariesBeside
        // looks for, so the two must change together.
        pattern = (file.parent_path() / ("." + file.filename().string() + "." + randomSuffix())).string();
        // O_EXCL refuses a name that is already there instead of opening that file. Such a clash
        // leads to a new name, up to 100 times; another error ends the loop.
        fd = openFile(pattern.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return systemError("cannot create a temporary file for", file);
    // The bytes are flushed before the rename; otherwise a crash could leave the final name
    // leading to a file whose contents never reached the disk.
    bool ok = writeAll(fd, contents) && ::fsync(fd) == 0;
    // close stands first so that it also runs after a failed write. Its own failure counts, since
    // some file systems report a write error only here.
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(pattern.c_str(), file.c_str()) != 0) {
        // The message is built before unlink, which could change errno.
        std::string problem = systemError("cannot write", file);
        ::unlink(pattern.c_str());
        return problem;
    }
    // Flushing the folder makes the rename itself last through a crash. A failure here is not
    // reported, because the new contents are already in place under the name.
    int folder = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return std::nullopt;
}

// Writers hold the lock while their temporary file exists, so under the lock any left is a killed writer's.
void removeStaleTemporariesBeside(const std::filesystem::path& file) {
    std::string prefix = "." + file.filename().string() + ".";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
        std::string name = entry.path().filename().string();
        // For defaults.json the prefix has 15 characters, so names of exactly 21 match. The lock
        // file and files set aside lack the leading dot and are kept.
        if (name.size() == prefix.size() + 6 && name.starts_with(prefix)) std::filesystem::remove(entry.path(), error);
    }
}

// Temporary files of a linked defaults file lie beside its target, so that folder is swept as well
// when it is a link.
void removeStaleTemporaries(const std::filesystem::path& defaultsFile) {
    removeStaleTemporariesBeside(defaultsFile);
    auto replaced = replacedFile(defaultsFile);
    if (const auto* target = std::get_if<std::filesystem::path>(&replaced); target && *target != defaultsFile)
        removeStaleTemporariesBeside(*target);
}

// Failures that say nothing about the file: the process or the system is short of something for now.
bool isTransient(int error) {
    return error == EMFILE || error == ENFILE || error == EINTR || error == EAGAIN || error == ENOMEM;
}

struct FileRead {
    // load treats these differently: unreadable leads to the file being moved aside, while
    // unavailable leaves it in place and holds back the write.
    enum class Status { absent, read, unreadable, unavailable };
    Status status = Status::absent;
    std::string contents;
    std::string problem;
};

// Far more than any settings the application keeps; what is larger was not written by it.
constexpr std::size_t maximumFileSize = 16 * 1024 * 1024;

FileRead readFile(const std::filesystem::path& file) {
    using foundation_detail::RegularFileRead;
    constexpr int attempts = 6;
    int error = 0;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // The pauses double: 4, 8, 16, 32 and 64 milliseconds, at most 124 in all, during which
        // the calling thread, and the file lock it holds, wait.
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2 << attempt));
        int fd = openFile(file.c_str(), O_RDONLY | foundation_detail::regularFileOpenFlags);
        if (fd < 0) {
            error = errno;
            // A missing file is a normal first start and not a problem to report.
            if (error == ENOENT) return {FileRead::Status::absent, {}, {}};
            if (isTransient(error)) continue;
            return {FileRead::Status::unreadable, {}, std::strerror(error)};
        }
        std::string contents;
        RegularFileRead outcome = foundation_detail::readRegularFile(fd, maximumFileSize, contents);
        // Taken before close, which could overwrite errno.
        error = outcome == RegularFileRead::failed ? errno : 0;
        ::close(fd);
        if (outcome == RegularFileRead::read) return {FileRead::Status::read, std::move(contents), {}};
        if (outcome != RegularFileRead::failed)
            return {FileRead::Status::unreadable, {}, foundation_detail::refusalReason(outcome, maximumFileSize)};
        if (!isTransient(error)) return {FileRead::Status::unreadable, {}, std::strerror(error)};
    }
    // Reached when all six attempts met a passing shortage; the last error gives the reason.
    return {FileRead::Status::unavailable, {}, std::strerror(error)};
}

// "<file>.unreadable-20261216T093000Z", with "-2", "-3", … when that name is taken.
std::filesystem::path asideName(const std::filesystem::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::filesystem::path base = file;
    base += std::string(".unreadable-") + stamp;
    std::filesystem::path candidate = base;
    std::error_code error;
    // The stamp counts whole seconds, so two files set aside within one second need the suffix. An
    // error from exists reads as false and ends the search.
    for (int suffix = 2; std::filesystem::exists(candidate, error); ++suffix) {
        candidate = base;
        candidate += "-" + std::to_string(suffix);
    }
    return candidate;
}

// Reads "-name value" pairs, starting after the program name. From app -size 12 --x -name a come
// size "12" and name "a", and --x is passed over. The word after a name is its value even with a
// leading dash, so -offset -5 gives "-5"; a name at the very end has no value and is dropped.
// Values stay text, which the typed getters parse.
std::map<std::string, Any> argumentDomain(const std::vector<std::string>& arguments) {
    std::map<std::string, Any> domain;
    for (std::size_t i = 1; i + 1 < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name.size() < 2 || name[0] != '-' || name[1] == '-') continue;
        domain[name.substr(1)] = Any::string(arguments[i + 1]);
        ++i;
    }
    return domain;
}

// Guards both variables below.
std::mutex standardMutex;
std::shared_ptr<NSUserDefaults> standardStore;
bool standardInMemory = false;

// The pointer leads into the map and holds only until that entry is erased, so a caller reading a
// shared map keeps mutex_ while using it.
const Any* lookUp(const std::map<std::string, Any>& domain, const std::string& key) {
    auto found = domain.find(key);
    return found == domain.end() ? nullptr : &found->second;
}

// The whole text must be a number: "12" gives 12, while "12px", " 12", "+12", an empty text and a
// number too large for 64 bits give nothing.
std::optional<std::int64_t> integerText(const std::string& text) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Expects a number or a boolean. A real takes the shortest text that reads back as the same value,
// so 0.1 gives "0.1"; that always fits in the buffer.
std::string numberText(const Any& number) {
    if (number.kind() == Any::Kind::boolean) return *number.boolValue() ? "1" : "0";
    if (number.kind() == Any::Kind::integer) return std::to_string(*number.intValue());
    char buffer[64];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, *number.doubleValue()).ptr;
    return std::string(buffer, end);
}

}  // namespace

// An empty reporter sends messages to standard error again.
void NSUserDefaults::setReporter(Reporter newReporter) {
    std::lock_guard lock(reporterMutex);
    reporter() = std::move(newReporter);
}

NSUserDefaults::NSUserDefaults(std::optional<std::filesystem::path> file, const std::vector<std::string>& arguments)
    : file_(std::move(file)), arguments_(argumentDomain(arguments)) {
    // Without a file the store lives in memory alone, and change skips all file work.
    if (!file_) return;
    std::error_code error;
    // A failure is not reported here; it shows when the first change cannot be written.
    std::filesystem::create_directories(file_->parent_path(), error);
    // The lock must come before the sweep, which would otherwise delete the temporary file of a
    // writer still at work.
    FileLock lock(*file_);
    removeStaleTemporaries(*file_);
    persistent_ = load().domain;
}

// XDG_CONFIG_HOME counts only as an absolute path; a relative one is passed over for HOME, and an
// empty or missing HOME for the temporary folder.
std::filesystem::path NSUserDefaults::defaultFile() {
    std::filesystem::path folder;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        folder = config;
    else if (const char* home = std::getenv("HOME"); home && *home)
        folder = std::filesystem::path(home) / ".config";
    else
        folder = std::filesystem::temp_directory_path();
    return folder / "ondrix" / "defaults.json";
}

// The lock is held while the store is built, so threads that ask at the same moment share one
// store, and the file is loaded once for it.
std::shared_ptr<NSUserDefaults> NSUserDefaults::standard() {
    std::lock_guard lock(standardMutex);
    if (!standardStore) {
        std::optional<std::filesystem::path> file;
        if (!standardInMemory) file = defaultFile();
        standardStore = std::make_shared<NSUserDefaults>(file, ProcessInfo::processInfo()->arguments());
    }
    return standardStore;
}

// Takes effect when standard() next builds a store; one that already exists keeps its file. Call
// it before the first use.
void NSUserDefaults::setStandardInMemory(bool inMemory) {
    std::lock_guard lock(standardMutex);
    standardInMemory = inMemory;
}

// A null pointer makes the next standard() build a new store. Whoever still holds the old one
// keeps it alive.
void NSUserDefaults::setStandard(std::shared_ptr<NSUserDefaults> defaults) {
    std::lock_guard lock(standardMutex);
    standardStore = std::move(defaults);
}

// An empty opener brings back the plain open call.
void foundation_detail::setDefaultsFileOpener(DefaultsFileOpener newOpener) {
    std::lock_guard lock(openerMutex);
    opener() = std::move(newOpener);
}

// Called with the file locked. A file that exists but cannot be read or decoded is renamed aside
// byte for byte; one that cannot be read for now, or cannot be moved, is left where it is.
NSUserDefaults::Loaded NSUserDefaults::load() const {
    FileRead read = readFile(*file_);
    std::string problem;
    switch (read.status) {
    case FileRead::Status::absent: return {};
    case FileRead::Status::unavailable:
        report("user defaults: " + file_->string() + " cannot be read for now (" + read.problem +
               "); it is left as it is and read again at the next change");
        return {LoadStatus::unavailable, {}};
    case FileRead::Status::unreadable: problem = read.problem; break;
    case FileRead::Status::read:
        try {
            return {LoadStatus::read, foundation_detail::decodeDefaults(read.contents)};
        } catch (const std::runtime_error& error) {
            problem = error.what();
        }
        break;
    }
    std::filesystem::path aside = asideName(*file_);
    std::error_code renameError;
    std::filesystem::rename(*file_, aside, renameError);
    if (renameError) {
        report("user defaults: " + file_->string() + " cannot be read (" + problem + ") nor moved aside (" +
               renameError.message() + "); it is left as it is and no change is written over it");
        // This status stops change from replacing a file whose values were never read.
        return {LoadStatus::unavailable, {}};
    }
    report("user defaults: " + file_->string() + " cannot be read (" + problem + "); it was kept as " +
           aside.string() + " and the store goes on without its values");
    // The name is free now, so change may write a new file there from the values it has in memory.
    return {LoadStatus::setAside, {}};
}

Any NSUserDefaults::objectForKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    // Arguments come first, so after a launch with -size 12 a stored size is saved but not seen in
    // that run. The value is returned as a copy because the maps may change once the lock is
    // released.
    for (const Domain* domain : {&arguments_, &persistent_, &registered_})
        if (const Any* value = lookUp(*domain, key)) return *value;
    return Any();
}

Any NSUserDefaults::valueForKey(const std::string& key) const { return objectForKey(key); }

bool NSUserDefaults::setObject(Any value, const std::string& key) {
    // The result is thrown away; only the exception matters. It has to come before change, because
    // a value that cannot be encoded would stay in unsaved_ and make later saves fail too. Null is
    // let through, as it means removal.
    if (!value.isNull()) foundation_detail::encodeDefaults({{key, value}});  // rejects what cannot be stored
    return change(key, std::move(value));
}

bool NSUserDefaults::setBool(bool value, const std::string& key) { return change(key, Any::boolean(value)); }

bool NSUserDefaults::setInteger(std::int64_t value, const std::string& key) { return change(key, Any::integer(value)); }

bool NSUserDefaults::setURL(const std::optional<URL>& url, const std::string& key) {
    return change(key, url ? Any::string(url->absoluteString()) : Any());
}

bool NSUserDefaults::removeObjectForKey(const std::string& key) { return change(key, Any()); }

// True from the moment a change is noted until a save succeeds, and so also for a short time
// during a normal save.
bool NSUserDefaults::isUnsaved(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return unsaved_.contains(key);
}

bool NSUserDefaults::change(const std::string& key, Any value) {
    // Held to the end, so that saving and notifying for one change finish before the next begins.
    std::lock_guard writing(writeMutex_);
    Domain updated;
    Domain unsaved;
    bool isWritten = true;
    {
        std::lock_guard lock(mutex_);
        // Noted before the write is tried, so that a failure leaves it for the next change. A
        // second change of the same key replaces the first. Null stands for a removal, which a
        // later save must repeat on the file.
        unsaved_[key] = value;
        unsaved = unsaved_;
        updated = persistent_;
    }
    auto apply = [&](Domain& domain) {
        for (const auto& [name, change] : unsaved)
            if (change.isNull())
                domain.erase(name);
            else
                domain[name] = change;
    };
    std::string problem;
    if (file_) {
        FileLock lock(*file_);
        // Unless the file was read, updated remains the copy of persistent_. A file deleted in the
        // meantime is thus written again with the values held in memory.
        Loaded loaded = load();
        // What another writer stored is taken in; a file that could not be read adds nothing.
        if (loaded.status == LoadStatus::read) updated = std::move(loaded.domain);
        // Unsaved changes win over the file: if it holds size 1 and color red from another
        // process, and size 2 is unsaved here, the result is size 2 and color red.
        apply(updated);
        if (loaded.status == LoadStatus::unavailable) {
            problem = "the file could not be read";
        } else if (auto failure = replaceFile(*file_, foundation_detail::encodeDefaults(updated))) {
            problem = *failure;
        }
        isWritten = problem.empty();
    } else {
        apply(updated);
    }
    if (isWritten) {
        {
            std::lock_guard lock(mutex_);
            // Nothing was added since the copy was taken, because writeMutex_ has been held
            // throughout.
            unsaved_.clear();
        }
        // file_ is set here, since the flag is raised only after a failed save to a file.
        if (hasReportedUnsaved_) report("user defaults: the changes kept in memory are now written to " + file_->string());
        hasReportedUnsaved_ = false;
    } else if (!hasReportedUnsaved_) {
        // Once per run of failures: every later change fails the same way until one succeeds.
        hasReportedUnsaved_ = true;
        report("user defaults: the change of " + key + " is not saved to " + file_->string() + " (" + problem +
               "); it is kept in memory and written again with the next change");
    }

    // The written key, and every key another writer changed since the last load.
    std::set<std::string> changed{key};
    {
        std::lock_guard lock(mutex_);
        // The first loop finds changed and removed keys, the second new ones. Going from a=1, b=2
        // to a=1, c=3 adds b and c but not a.
        for (const auto& [name, old] : persistent_)
            if (const Any* now = lookUp(updated, name); !now || !(*now == old)) changed.insert(name);
        for (const auto& [name, now] : updated)
            if (!persistent_.contains(name)) changed.insert(name);
    }
    // Called before the swap, and didChangeValueForKey after it, so observers can read the old
    // value and then the new one. mutex_ is free during both, because reading goes through
    // objectForKey, which takes it.
    for (const std::string& name : changed) willChangeValueForKey(name);
    {
        std::lock_guard lock(mutex_);
        // Done even when the save failed, so reads show the new value while the result false tells
        // the caller it is not on disk.
        persistent_ = std::move(updated);
    }
    for (const std::string& name : changed) didChangeValueForKey(name);
    return isWritten;
}

std::optional<std::string> NSUserDefaults::stringForKey(const std::string& key) const {
    Any value = objectForKey(key);
    if (const std::string* text = value.stringValue()) return *text;
    // A number is given as text, and a stored true as "1".
    if (value.isNumber()) return numberText(value);
    return std::nullopt;
}

std::int64_t NSUserDefaults::integerForKey(const std::string& key) const {
    Any value = objectForKey(key);
    if (value.isNumber()) {
        if (auto exact = value.intValue()) return *exact;
        double real = *value.doubleValue();
        // Reals are cut toward zero: 2.9 gives 2 and -2.9 gives -2. The bounds lie just inside the
        // 64-bit range, about 9.22e18, beyond which the conversion is undefined; such values,
        // infinities and NaN give 0.
        if (std::isfinite(real) && real > -9.2e18 && real < 9.2e18) return static_cast<std::int64_t>(real);
        return 0;
    }
    if (const std::string* text = value.stringValue()) return integerText(*text).value_or(0);
    return 0;
}

// Text counts as true for "yes" and "true" in any case, and for a whole number other than zero.
// "2" is true; "0", "no" and "1.5" are false, as is a missing key.
bool NSUserDefaults::boolForKey(const std::string& key) const {
    Any value = objectForKey(key);
    if (value.isNumber()) return *value.doubleValue() != 0;
    if (const std::string* text = value.stringValue()) {
        std::string lower;
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which bytes outside ASCII can have.
        for (char c : *text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == "yes" || lower == "true") return true;
        return integerText(*text).value_or(0) != 0;
    }
    return false;
}

std::optional<URL> NSUserDefaults::URLForKey(const std::string& key) const {
    Any value = objectForKey(key);
    const std::string* text = value.stringValue();
    if (!text || text->empty()) return std::nullopt;
    // Text that starts with "/" or "~" is a path at once. Other text is a URL only if it has a
    // scheme, so notes.txt ends up as a file URL too.
    if (text->front() != '/' && text->front() != '~')
        if (auto url = URL::URLWithString(*text); url && !url->scheme().empty()) return url;
    std::string path = *text;
    // With HOME set to /home/u, "~/x" becomes /home/u/x. Without HOME the "~" stays in the path.
    if (path.front() == '~')
        if (const char* home = std::getenv("HOME")) path = home + path.substr(1);
    return URL::fileURLWithPath(path);
}

std::optional<Data> NSUserDefaults::dataForKey(const std::string& key) const { return objectForKey(key).as<Data>(); }

std::optional<AnyDictionary> NSUserDefaults::dictionaryForKey(const std::string& key) const {
    return objectForKey(key).as<AnyDictionary>();
}

std::optional<AnyArray> NSUserDefaults::arrayForKey(const std::string& key) const {
    return objectForKey(key).as<AnyArray>();
}

// Adds to earlier registrations and replaces equal keys. These values are not written to the file
// and send no notifications, so a program must register them on each run.
void NSUserDefaults::registerDefaults(const std::map<std::string, Any>& defaults) {
    std::lock_guard lock(mutex_);
    for (const auto& [key, value] : defaults) registered_[key] = value;
}
