#pragma once
// The spool of a background URL session: one file per kept request, locked (flock) by the task that
// owns it. Private to the URL loading system.
#include "Foundation/URLRequest.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace url_session_detail {

class SpoolEntry {
public:
    ~SpoolEntry();
    SpoolEntry(const SpoolEntry&) = delete;
    SpoolEntry& operator=(const SpoolEntry&) = delete;

    // Writes the request under a new name, locked before the name appears, and syncs the folder;
    // none when the folder cannot be written.
    // The description is the caller's name for the request, kept with it and never sent.
    static std::unique_ptr<SpoolEntry> write(const std::string& folder, const URLRequest& request,
                                             const std::string& description = {});
    // Locks a kept entry and reads its request; none when another task holds it. An entry that cannot
    // be read as a request (not a regular file, larger than maximumBytes, not in the form write gives
    // it) is renamed "<name>.unreadable", out of the listing, and reported; it is never removed unseen.
    static std::unique_ptr<SpoolEntry> take(const std::string& path, std::size_t maximumBytes,
                                            const std::function<void(const std::string& message)>& report);

    const std::string& path() const { return path_; }
    const URLRequest& request() const { return request_; }
    const std::string& description() const { return description_; }
    // False once anyone has removed the file (a cap, an expiry, a discard), even while it is locked.
    bool isStillKept() const;
    // Attempts made by this process, for the back-off.
    int attempts = 0;

    // Deletes the file; the lock goes with this object.
    void remove();

private:
    SpoolEntry(std::string path, int fd, URLRequest request, std::string description);

    std::string path_;
    int fd_;
    URLRequest request_;
    std::string description_;
};

// "$XDG_STATE_HOME/ondrix/Transfers/<identifier>", made with its parents (owner-only) when missing;
// none when it cannot be made.
std::optional<std::string> spoolFolder(const std::string& identifier);
// The same folder when it exists; nothing is made.
std::optional<std::string> existingSpoolFolder(const std::string& identifier);
// The kept entries, oldest first.
std::vector<std::string> spoolEntryPaths(const std::string& folder);
// How long ago the entry was written, from its name; none for a name it did not give.
std::optional<std::chrono::system_clock::duration> spoolEntryAge(const std::string& path);
// The descriptions of the kept entries that can be read, whether or not a task holds them.
std::vector<std::string> spoolEntryDescriptions(const std::string& folder, std::size_t maximumBytes);
// Removes the temporary files of writers that died before naming their entry.
void removeStaleTemporaries(const std::string& folder);
// Writes every byte, retrying interrupted writes; false on failure.
bool writeAll(int fd, const char* bytes, std::size_t count);
// Letters, digits and "-_.@", not empty and not "." or "..".
bool isValidSpoolIdentifier(const std::string& identifier);

}  // namespace url_session_detail
