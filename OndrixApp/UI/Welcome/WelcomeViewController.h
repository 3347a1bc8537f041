#pragma once
// The welcome window's content: on the left the header, the drop hint and the resource links over the drop
// zone, which fills the column; on the right the recent documents. Everything the user does in either column
// reaches the owner as one `Event`.
#include "OndrixAppUI/Welcome/Views/WelcomeBottomView.h"
#include "OndrixAppUI/Welcome/Views/WelcomeDropFilesView.h"
#include "OndrixAppUI/Welcome/Views/WelcomeMiddleView.h"
#include "OndrixAppUI/Welcome/Views/WelcomeRecentDocumentsView.h"
#include "OndrixAppUI/Welcome/Views/WelcomeTopView.h"

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/View.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ViewController.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include "Foundation/URL.h"

#include <functional>
#include <memory>
#include <vector>

namespace ondrix {

class AnalyticsModel;

class WelcomeViewController : public qo::ViewController {
public:
    class Event {
    public:
        enum class Kind { openURLs, openDocument, feedback, releaseNotes };

        // Dropped documents, all of one drop in pasteboard order, or the one recent document clicked.
        static Event openURLs(std::vector<URL> urls) { return Event(Kind::openURLs, std::move(urls)); }
        static Event openDocument() { return Event(Kind::openDocument, {}); }
        static Event feedback() { return Event(Kind::feedback, {}); }
        static Event releaseNotes() { return Event(Kind::releaseNotes, {}); }

        Kind kind() const { return kind_; }
        // Empty but for openURLs.
        const std::vector<URL>& urls() const { return urls_; }
        bool operator==(const Event&) const = default;

    private:
        Event(Kind kind, std::vector<URL> urls) : kind_(kind), urls_(std::move(urls)) {}

        Kind kind_;
        std::vector<URL> urls_;
    };

    WelcomeViewController() = default;
    ~WelcomeViewController() override;

    // Set by the application; until then the user's actions do nothing.
    std::function<void(const Event&)> eventHandler;

    // Each made on first use, then kept.
    qo::View& leftContainerView();
    // The one-pixel divider between the columns.
    qo::View& spacer();
    WelcomeRecentDocumentsView& rightContainerView();
    WelcomeDropFilesView& dragDestinationView();
    WelcomeTopView& topView();
    qo::View& spacerTopView();
    WelcomeMiddleView& middleView();
    qo::View& spacerBottomView();
    WelcomeBottomView& bottomView();
    const std::shared_ptr<AnalyticsModel>& analytics();

    // Then one "welcome" screen event, at every appearance.
    void viewDidAppear() override;

protected:
    void setupUI() override;
    void setupLayout() override;
    void setupHandlers() override;

private:
    void send(const Event& event) const;

    qo::HeldView<qo::View> leftContainerView_;
    qo::HeldView<qo::View> spacer_;
    qo::HeldView<WelcomeRecentDocumentsView> rightContainerView_;
    qo::HeldView<WelcomeDropFilesView> dragDestinationView_;
    qo::HeldView<WelcomeTopView> topView_;
    qo::HeldView<qo::View> spacerTopView_;
    qo::HeldView<WelcomeMiddleView> middleView_;
    qo::HeldView<qo::View> spacerBottomView_;
    qo::HeldView<WelcomeBottomView> bottomView_;
    std::shared_ptr<AnalyticsModel> analytics_;
};

}  // namespace ondrix
