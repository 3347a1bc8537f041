#pragma once
// The right column of the welcome window: the recent documents as a one-column table, and the
// "Open Xib or Storyboard file ..." row at its foot. Choosing a row, by a click or the arrow keys, opens
// its document at once and leaves no row selected.
#include "OndrixAppUI/Welcome/Views/WelcomeRecentDocumentsOpenOtherView.h"

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ScrollView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TableView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/View.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include "Foundation/URL.h"

#include <functional>
#include <optional>
#include <vector>

namespace ondrix {

class WelcomeRecentDocumentsView : public qo::View, public NSTableViewDelegate, public NSTableViewDataSource {
public:
    class Event {
    public:
        enum class Kind { documentDidSelected, openDocument };

        static Event documentDidSelected(URL url) { return Event(Kind::documentDidSelected, std::move(url)); }
        static Event openDocument() { return Event(Kind::openDocument, std::nullopt); }

        Kind kind() const { return kind_; }
        // Set for documentDidSelected.
        const std::optional<URL>& url() const { return url_; }
        bool operator==(const Event&) const = default;

    private:
        Event(Kind kind, std::optional<URL> url) : kind_(kind), url_(std::move(url)) {}

        Kind kind_;
        std::optional<URL> url_;
    };

    std::function<void(const Event&)> eventHandler;

    // Each made on first use, then kept.
    qo::TableView& tableView();
    qo::ScrollView& scrollView();
    WelcomeRecentDocumentsOpenOtherView& openOtherView();

    // The rows, in display order; the owner reloads the table after setting them.
    const std::vector<URL>& recentDocumentsURLs() const { return recentDocumentsURLs_; }
    void setRecentDocumentsURLs(std::vector<URL> urls) { recentDocumentsURLs_ = std::move(urls); }

    long numberOfRowsInTableView(NSTableView& table) override;
    NSView* viewForTableColumn(NSTableView& table, NSTableColumn* column, long row) override;
    NSTableRowView* rowViewForRow(NSTableView& table, long row) override;
    void tableViewSelectionDidChange(const NSNotification& notification) override;

    // Keeps the last row clear of the foot row.
    void layout() override;

protected:
    void setupUI() override;
    void setupLayout() override;
    void setupHandlers() override;

private:
    void send(const Event& event) const;

    qo::HeldView<qo::TableView> tableView_;
    qo::HeldView<qo::ScrollView> scrollView_;
    qo::HeldView<WelcomeRecentDocumentsOpenOtherView> openOtherView_;
    std::vector<URL> recentDocumentsURLs_;
};

}  // namespace ondrix
