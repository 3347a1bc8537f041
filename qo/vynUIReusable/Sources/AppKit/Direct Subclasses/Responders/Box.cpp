#include "vynUIReusable/AppKit/Direct Subclasses/Responders/Box.h"

#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

namespace qo {

View& BoxContent::view() const { return instance()->customContentView(); }

void Box::setup()
{
    setTranslatesAutoresizingMaskIntoConstraints(false);
    WithSetupSequence::setup();
}

View& Box::customContentView()
{
    if (View* view = customContentView_.existing()) return *view;
    View& view = customContentView_.get([] { return make<View>(); });
    usingAutoresizingMask(view);
    NSView* content = contentView();
    if (content) customContentView_.addTo(*content);
    sizeToFit();
    // Margins first: the view then takes the content view's final bounds, which it follows by its mask.
    setContentViewMargins(CGSize());
    view.setFrame(content ? content->bounds() : CGRect());
    resizingWithSuperview(view);
    return view;
}

}  // namespace qo
