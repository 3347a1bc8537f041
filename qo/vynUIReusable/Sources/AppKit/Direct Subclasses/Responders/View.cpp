/*
 * Autoresizing translation goes off first, so constraints added by the hooks meet no autoresizing
 * ones.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/View.h"

namespace qo {

void View::setup()
{
    setTranslatesAutoresizingMaskIntoConstraints(false);
    C4View::setup();
}

}  // namespace qo
