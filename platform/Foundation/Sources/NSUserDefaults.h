#pragma once
// The user-defaults store: an argument domain ("-key value" launch arguments), the persistent
// domain (a JSON file, or memory only) and a registration domain, read in that order.
//
// Every write or removal notifies key-value observers of that key synchronously, on the writing
// thread; a removal carries no new value. A write takes the file's lock, re-reads the file, applies
// the one change and replaces the file whole (temporary sibling, flush, rename), so other processes'
// keys are kept and a killed writer leaves the old or the new file. Keys other processes changed are
// picked up, and notified, at the next write. A file that is a symbolic link is written through: its target
// is replaced in the target's folder and the link stays.
//
// The file is read only as a regular file of at most 16 MiB, opened without waiting (a pipe never holds
// the start), and as JSON nested at most maximumJSONNesting deep. One that exists but cannot be read or
// parsed is never replaced blindly: it is renamed to
// "<file>.unreadable-<UTC time>", one report names that copy, and the store goes on from what it had
// read. A read that fails for want of resources (EMFILE, ENFILE, EINTR, EAGAIN) is tried again; when it
// keeps failing the file is left alone, and writes fail until it can be read. A write that cannot
// reach the disk keeps the value in memory (reads and observers see it, isUnsaved tells it apart),
// returns false, is reported once, and is written again with the next change.

#include "Foundation/Any.h"
#include "Foundation/NSObject.h"
#include "Foundation/URL.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class NSUserDefaults : public NSObject {
public:
    // A value the store cannot hold: anything but text, numbers, Booleans, dates, bytes, and arrays
    // and text-keyed dictionaries of these.
    class InvalidValue : public std::invalid_argument {
    public:
        using std::invalid_argument::invalid_argument;
    };

    // The file store's problems (an unreadable file set aside, a failed write) go here; the default
    // writes a line to stderr.
    using Reporter = std::function<void(const std::string& message)>;
    static void setReporter(Reporter reporter);

    // A store kept in the file, or in memory only when file is absent.
    explicit NSUserDefaults(std::optional<std::filesystem::path> file,
                            const std::vector<std::string>& arguments = {});

    // "$XDG_CONFIG_HOME/ondrix/defaults.json", or "~/.config/ondrix/defaults.json".
    static std::filesystem::path defaultFile();

    // The standard store over defaultFile() and the launch arguments, made at first use; memory
    // only when so chosen before then.
    static std::shared_ptr<NSUserDefaults> standard();
    static void setStandardInMemory(bool inMemory);
    // Replaces the standard store (tests start from a fresh one).
    static void setStandard(std::shared_ptr<NSUserDefaults> defaults);

    const std::optional<std::filesystem::path>& file() const { return file_; }

    // The value of the key in the first domain that has it; null when none has.
    Any objectForKey(const std::string& key) const;
    Any valueForKey(const std::string& key) const override;

    // A null value removes the key from the persistent domain. Each write returns whether the change
    // reached the file (always true for a store in memory).
    bool setObject(Any value, const std::string& key);
    bool setBool(bool value, const std::string& key);
    bool setInteger(std::int64_t value, const std::string& key);
    // Kept as the URL's text; absent removes the key.
    bool setURL(const std::optional<URL>& url, const std::string& key);
    bool removeObjectForKey(const std::string& key);

    // Whether the key's last change is held in memory only, waiting for a write that succeeds.
    bool isUnsaved(const std::string& key) const;

    // Numbers as their text; absent for anything else.
    std::optional<std::string> stringForKey(const std::string& key) const;
    // Numbers (truncated) and integer text; 0 for anything else.
    std::int64_t integerForKey(const std::string& key) const;
    // Non-zero numbers, "yes", "true" and non-zero integer text; false for anything else.
    bool boolForKey(const std::string& key) const;
    // What setURL stored, or a text path as a file URL.
    std::optional<URL> URLForKey(const std::string& key) const;
    std::optional<Data> dataForKey(const std::string& key) const;
    std::optional<AnyDictionary> dictionaryForKey(const std::string& key) const;
    std::optional<AnyArray> arrayForKey(const std::string& key) const;

    // Values read when neither the arguments nor the persistent domain has the key; never stored.
    void registerDefaults(const std::map<std::string, Any>& defaults);

private:
    using Domain = std::map<std::string, Any>;

    enum class LoadStatus { read, setAside, unavailable };
    struct Loaded {
        LoadStatus status = LoadStatus::read;
        Domain domain;
    };

    bool change(const std::string& key, Any value);
    Loaded load() const;

    std::optional<std::filesystem::path> file_;
    mutable std::mutex mutex_;
    // Held through a whole change, notices included, so changes apply in order; observers may write.
    std::recursive_mutex writeMutex_;
    Domain arguments_;
    Domain persistent_;
    Domain registered_;
    // Changes not yet in the file, null for a removal; applied over the file at each write.
    Domain unsaved_;
    // Touched under writeMutex_ only.
    bool hasReportedUnsaved_ = false;
};

using UserDefaults = NSUserDefaults;

namespace foundation_detail {

// The JSON form of the persistent domain; decoding throws std::runtime_error on anything the
// encoder would not write.
std::string encodeDefaults(const std::map<std::string, Any>& domain);
std::map<std::string, Any> decodeDefaults(std::string_view text);

// Tests replace the call that opens the defaults file and its temporary siblings (to inject EMFILE,
// EACCES or EROFS, say); the flags tell a read from the creation of a temporary. Null restores open(2).
using DefaultsFileOpener = std::function<int(const char* path, int flags)>;
void setDefaultsFileOpener(DefaultsFileOpener opener);

}  // namespace foundation_detail
