/*
 * Shows a one-line privacy note whose click opens the privacy page. `setupUI` builds the label and
 * a spacer into a stack, `setupLayout` pins the stack to the view's edges, and `setupHandlers`
 * puts a click recognizer on the label. The views are made on first use and handed to their
 * parents by `release`, while the accessors go on being used to reach them.
 */
#include "OndrixAppUI/Report/PrivacyLinkView.h"

#include "OndrixAppUI/Common/Links.h"

#include "OndrixApp/L10n.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKitQt/NSGestureRecognizer.h"
#include "vynFoundationExtensions/PlatformColor.h"
#include "vynFoundationExtensions/QORMutableAttributedString.h"
#include "vynUI/DynamicColor.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUI/Extensions/LayoutPriority.h"
#include "vynUIExtensions/AppKit/Containers/NSStackView+Helpers.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"
#include "vynUIExtensions/Common/ClosureActions.h"
#include "vynUIReusable/AppKit/Composites/Views/ViewsFactory.h"

namespace ondrix {

using qo::PlatformColor;

NSAttributedString privacyNote(const std::string& text)
{
    auto string = std::make_shared<NSMutableAttributedString>(
        NSString(text), NSAttributedString::Attributes{
                            {NSForegroundColorAttributeName,
                             qo::DynamicColor(PlatformColor::rgb333333(), PlatformColor::rgbCBCBCB()).dynamic()}});
    // Runs after the base colour was set on the whole string, so the link colour replaces it
    // inside the spans. "See our *policy*." becomes "See our policy." with "policy" underlined.
    qo::ext(string).addAttributesToSpansEnclosedBy(
        NSString("*"), {{NSUnderlineStyleAttributeName, long(NSUnderlineStyleSingle)},
                        {NSForegroundColorAttributeName, NSColor::linkColor()}});
    return *string;
}

qo::Label& PrivacyLinkView::privacyLabel()
{
    return privacyLabel_.get([] { return std::make_unique<qo::Label>(); });
}

qo::View& PrivacyLinkView::spacer()
{
    return spacer_.get([] { return qo::ViewsFactory::spacer(); });
}

qo::StackView& PrivacyLinkView::privacyStackView()
{
    return privacyStackView_.get([] { return qo::make<qo::StackView>(); });
}

void PrivacyLinkView::setupUI()
{
    qo::StackView& stack = privacyStackView();
    stack.setAlignment(NSStackView::Attribute::centerY);
    qo::Label& label = privacyLabel();
    label.setAttributedStringValue(privacyNote(L10n::Report::Privacy::note()));
    // A long note gives way instead of forcing the window wider.
    qo::setHorizontalCompressionResistance(label, qo::LayoutPriority::belowDefaultLow);
    // Called for its effect: the view must have been made before `release` can hand it over.
    spacer();
    // The spacer comes after the label and takes the width the text leaves free.
    qo::add(stack, privacyLabel_.release(), spacer_.release());
    privacyStackView_.addTo(*this);
}

void PrivacyLinkView::setupLayout()
{
    qo::activate(qo::LayoutConstraintPin().edges({&privacyStackView()}));
}

void PrivacyLinkView::setupHandlers()
{
    auto recognizer = std::make_shared<NSClickGestureRecognizer>();
    // The whole label reacts, not just the underlined words, but the spacer does not. `opener_` is
    // read at the click, so an opener set after this setup is still used.
    qo::setHandler(*recognizer, this,
                   [](PrivacyLinkView& view) { openTellingFailure(WebsiteURL::privacy, view.opener_); });
    privacyLabel().addGestureRecognizer(recognizer);
}

}  // namespace ondrix
