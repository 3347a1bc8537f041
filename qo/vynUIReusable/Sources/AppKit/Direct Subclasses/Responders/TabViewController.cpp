/*
 * Runs the set-up hooks in a fixed order after the platform's own loading. Layout passes call
 * `setupLayoutDefaults` until `viewDidAppear` fulfils `layoutUntil`, after which the view's
 * subtree is checked for ambiguous layout.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TabViewController.h"

#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

namespace qo {

void TabViewController::viewDidLoad()
{
    NSTabViewController::viewDidLoad();
    setupUI();
    setupLayout();
    setupDataSource();
    setupHandlers();
    setupDefaults();
}

void TabViewController::viewDidLayout()
{
    NSTabViewController::viewDidLayout();
    layoutUntil.perform([this] { setupLayoutDefaults(); });
}

void TabViewController::viewDidAppear()
{
    NSTabViewController::viewDidAppear();
    layoutUntil.fulfill();
    assertOnAmbiguityInSubviewsLayout(*view());
}

}  // namespace qo
