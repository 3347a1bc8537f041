/*
 * Lays out the two columns of the welcome window and turns what the subviews report into events of
 * its own. setupUI() builds the hierarchy, setupLayout() constrains it and so needs it in place,
 * and setupHandlers() connects the subviews' callbacks to send(), which passes an Event on if a
 * handler is set. Views are made by their accessors on first use and are reached through the same
 * accessors once they are in the hierarchy. Each appearance is also reported to analytics.
 */
#include "OndrixAppUI/Welcome/WelcomeViewController.h"

#include "OndrixApp/App.h"
#include "OndrixApp/AppLog.h"
#include "OndrixApp/Services/Analytics/AnalyticsEvent.h"
#include "OndrixApp/Services/Analytics/AnalyticsModel.h"
#include "OndrixApp/Services/ServiceFactory.h"
#include "OndrixApp/Settings/Persisted/AppColor.h"

#include "vynUI/Extensions/LayoutConstraint.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"
#include "vynUIReusable/AppKit/Composites/Views/ViewsFactory.h"

namespace ondrix {

using qo::LayoutConstraint;

WelcomeViewController::~WelcomeViewController() { appLog()->traceDeinit(); }

qo::View& WelcomeViewController::leftContainerView()
{
    return leftContainerView_.get([] { return qo::make<qo::View>(); });
}

qo::View& WelcomeViewController::spacer()
{
    // Its colour is set with the others.
    return spacer_.get([] { return qo::ViewsFactory::verticalLine(0, true, NSColor::blackColor()); });
}

WelcomeRecentDocumentsView& WelcomeViewController::rightContainerView()
{
    return rightContainerView_.get([] { return qo::make<WelcomeRecentDocumentsView>(); });
}

WelcomeDropFilesView& WelcomeViewController::dragDestinationView()
{
    return dragDestinationView_.get([] { return qo::make<WelcomeDropFilesView>(); });
}

WelcomeTopView& WelcomeViewController::topView()
{
    return topView_.get([] { return qo::make<WelcomeTopView>(); });
}

qo::View& WelcomeViewController::spacerTopView()
{
    return spacerTopView_.get([] { return qo::make<qo::View>(); });
}

WelcomeMiddleView& WelcomeViewController::middleView()
{
    return middleView_.get([] { return qo::make<WelcomeMiddleView>(); });
}

qo::View& WelcomeViewController::spacerBottomView()
{
    return spacerBottomView_.get([] { return qo::make<qo::View>(); });
}

WelcomeBottomView& WelcomeViewController::bottomView()
{
    return bottomView_.get([] { return qo::make<WelcomeBottomView>(); });
}

const std::shared_ptr<AnalyticsModel>& WelcomeViewController::analytics()
{
    // Fetched on the first call and not at construction, so the service factory has to be there by
    // the time the view first appears.
    if (!analytics_) analytics_ = App::shared().serviceFactory()->makeAnalyticsModel();
    return analytics_;
}

void WelcomeViewController::setupUI()
{
    qo::View& root = øview();
    // The accessors are called for their effect: each makes the view that release() then hands to
    // its parent. release() goes straight to the holder and would find nothing there otherwise.
    leftContainerView();
    spacer();
    rightContainerView();
    qo::addSubviews(root, leftContainerView_.release(), spacer_.release(), rightContainerView_.release());
    // The drop zone first, beneath the others.
    dragDestinationView();
    topView();
    middleView();
    bottomView();
    spacerTopView();
    spacerBottomView();
    qo::addSubviews(leftContainerView(), dragDestinationView_.release(), topView_.release(), middleView_.release(),
                    bottomView_.release(), spacerTopView_.release(), spacerBottomView_.release());
    spacer().setBackgroundColor(appSeparator());
    root.setBackgroundColor(appBackground().dynamic());
}

void WelcomeViewController::setupLayout()
{
    qo::View& root = øview();
    qo::View& left = leftContainerView();
    qo::View& divider = spacer();
    WelcomeRecentDocumentsView& right = rightContainerView();
    // The cast gives the list a single element type; with a pointer to a subclass among the others
    // the loop would not compile.
    for (qo::View* column : {&left, &divider, static_cast<qo::View*>(&right)}) {
        qo::activate(column->topAnchor().constraintEqualToAnchor(root.topAnchor()));
        qo::activate(column->bottomAnchor().constraintEqualToAnchor(root.bottomAnchor()));
    }
    // The columns share the width at 3 to 2: of 800, leaving the divider aside, the left one gets
    // 480 and the right one 320.
    qo::activate({
        root.leadingAnchor().constraintEqualToAnchor(left.leadingAnchor()),
        left.trailingAnchor().constraintEqualToAnchor(divider.leadingAnchor()),
        divider.trailingAnchor().constraintEqualToAnchor(right.leadingAnchor()),
        root.trailingAnchor().constraintEqualToAnchor(right.trailingAnchor()),
        left.widthAnchor().constraintEqualToAnchor(right.widthAnchor(), 1.5, 0),
    });

    qo::activate(qo::LayoutConstraintPin().edges({&dragDestinationView()}));
    qo::View& spacerTop = spacerTopView();
    qo::View& spacerBottom = spacerBottomView();
    // From the top: header, spacer, drop hint, spacer, links, with the standard gap between
    // neighbours. In a height of 472 the margins of 41 and 36 leave 395 for the five views and
    // four gaps, and the spacers take what the others do not use.
    qo::activate(LayoutConstraint::constraintsWithVisualFormat("V:|-41-[*]-[*]-[*]-[*]-[*]-36-|", 0, {},
                                                               {&topView(), &spacerTop, &middleView(), &spacerBottom,
                                                                &bottomView()}));
    qo::activate(topView().centerXAnchor().constraintEqualToAnchor(left.centerXAnchor()));
    // In a left column about 480 wide the hint becomes about 346 wide (480 - 2 × 67). The links
    // below are fixed only on the left and keep their own width, up to about 354.
    qo::activate(LayoutConstraint::constraintsWithVisualFormat("|-67-[*]-67-|", 0, {}, {&middleView()}));
    qo::activate(LayoutConstraint::constraintsWithVisualFormat("|-63-[*]-(>=63)-|", 0, {}, {&bottomView()}));
    // Equal spacers keep the drop hint halfway between the header and the links.
    qo::activate(spacerBottom.heightAnchor().constraintEqualToAnchor(spacerTop.heightAnchor(), 1, 0));
    // A centre and a width of 0 settle the spacers horizontally, so that only their height plays a
    // part.
    for (qo::View* spacerView : {&spacerTop, &spacerBottom}) {
        qo::activate(spacerView->centerXAnchor().constraintEqualToAnchor(left.centerXAnchor()));
        qo::activate(spacerView->widthAnchor().constraintEqualToConstant(0));
    }
}

void WelcomeViewController::setupHandlers()
{
    // The subviews keep these closures and the controller keeps the subviews, so a strong
    // reference would close a cycle. A callback that comes after the controller is gone does
    // nothing.
    const NSWeakReference<WelcomeViewController> weak(this);
    dragDestinationView().handleOpenURLs = [weak](const std::vector<URL>& urls) {
        if (auto* controller = weak.get()) controller->send(Event::openURLs(urls));
    };
    rightContainerView().eventHandler = [weak](const WelcomeRecentDocumentsView::Event& event) {
        auto* controller = weak.get();
        if (!controller) return;
        switch (event.kind()) {
        case WelcomeRecentDocumentsView::Event::Kind::documentDidSelected:
            // One recent document travels as a list of one, so the owner can open it in the same
            // way as a drop. An event without a URL is passed over.
            if (event.url()) controller->send(Event::openURLs({*event.url()}));
            return;
        case WelcomeRecentDocumentsView::Event::Kind::openDocument:
            controller->send(Event::openDocument());
            return;
        }
    };
    bottomView().onFeedback.set([weak] {
        if (auto* controller = weak.get()) controller->send(Event::feedback());
    });
    bottomView().onReleaseNotes.set([weak] {
        if (auto* controller = weak.get()) controller->send(Event::releaseNotes());
    });
}

void WelcomeViewController::send(const Event& event) const
{
    if (eventHandler) eventHandler(event);
}

void WelcomeViewController::viewDidAppear()
{
    ViewController::viewDidAppear();
    analytics()->track(ScreenAnalyticsEvent("welcome"));
}

}  // namespace ondrix
