/*
 * Ties the live-scroll callbacks and the inherited geometry callbacks to their notifications, so
 * that an observer exists only while its callback is set.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C1ScrollView.h"

#include "vynUIReusable/AppKit/Ladder/ObservationHandlers.h"

namespace qo {

void C1ScrollView::setup()
{
    // Binding comes before the hooks, so a callback stored by a hook already switches its
    // observation on.
    bindObservationHandlers();
    WithGeometryHandlers::setup();
}

void C1ScrollView::bindObservationHandlers()
{
    struct LiveScroll {
        CompletionHandler C1ScrollView::*handler;
        std::unique_ptr<NotificationObserver> C1ScrollView::*observer;
        NSNotificationName name;
    };
    for (const LiveScroll& live : {
             LiveScroll{&C1ScrollView::onWillStartLiveScroll, &C1ScrollView::willStartLiveScrollObserver_,
                        NSScrollViewWillStartLiveScrollNotification},
             LiveScroll{&C1ScrollView::onDidLiveScroll, &C1ScrollView::didLiveScrollObserver_,
                        NSScrollViewDidLiveScrollNotification},
             LiveScroll{&C1ScrollView::onDidEndLiveScroll, &C1ScrollView::didEndLiveScrollObserver_,
                        NSScrollViewDidEndLiveScrollNotification},
         }) {
        // The entry is captured by value, since the table is gone after the loop. The old observer
        // goes first, so clearing a callback leaves none.
        ladder_detail::bindObservation(*this, this->*live.handler, [live](C1ScrollView& view, bool isSet) {
            (view.*live.observer).reset();
            if (!isSet) return;
            view.*live.observer = ladder_detail::observePosted<C1ScrollView>(
                view, live.name, [handler = live.handler](C1ScrollView& view) { (view.*handler).fire(); });
        });
    }
    bindGeometryHandlers();
}

}  // namespace qo
