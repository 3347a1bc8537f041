/*
 * Builds a static label with Auto Layout on; the text constructor delegates to the plain one, then
 * stores its text.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SimpleControls.h"

#include "vynUIExtensions/AppKit/Controls/NSControl+Text.h"

namespace qo {

Label::Label() : C0Label(CGRect())
{
    makeStaticLabel(*this);
    setTranslatesAutoresizingMaskIntoConstraints(false);
}

Label::Label(const std::string& text) : Label() { setText(*this, text); }

}  // namespace qo
