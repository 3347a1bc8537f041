#pragma once
// The application's list of recently opened documents, newest first and without duplicates, kept in the
// user defaults so that it outlives the process. The first controller made is the shared one; actions that
// nothing in the responder chain answers reach it last.

#include "AppKitQt/NSResponder.h"
#include "Foundation/URL.h"

#include <memory>
#include <vector>

class NSUserDefaults;

class NSDocumentController : public NSResponder {
public:
    // The user-defaults key of the list: an array of URL texts, newest first.
    static constexpr const char* recentDocumentsKey = "NSRecentDocumentURLs";

    // The first controller made that still exists; a plain one is made when there is none.
    static NSDocumentController& sharedDocumentController();
    // That controller, or null when none has been made.
    static NSDocumentController* existingSharedDocumentController();

    // Keeps the list in the given store; without one, in the standard store of the moment.
    explicit NSDocumentController(std::shared_ptr<NSUserDefaults> defaults = nullptr);
    ~NSDocumentController() override;
    NSDocumentController(const NSDocumentController&) = delete;
    NSDocumentController& operator=(const NSDocumentController&) = delete;

    // Read from the store at each call, at most maximumRecentDocumentCount() of them.
    std::vector<URL> recentDocumentURLs() const;
    // Puts the URL first, taking it out from further down, and drops the oldest beyond the limit.
    virtual void noteNewRecentDocumentURL(const URL& url);
    // Empties the list; also the action "clearRecentDocuments:".
    virtual void clearRecentDocuments(NSObject* sender);
    virtual long maximumRecentDocumentCount() const { return 10; }

private:
    std::shared_ptr<NSUserDefaults> store() const;
    void write(const std::vector<URL>& urls);

    std::shared_ptr<NSUserDefaults> defaults_;
};
