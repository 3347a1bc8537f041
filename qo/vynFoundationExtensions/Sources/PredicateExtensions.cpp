/*
 * Builds the email check with MATCHES, which tests the whole text and needs no anchors.
 */
#include "vynFoundationExtensions/PredicateExtensions.h"

namespace qo {

std::shared_ptr<NSPredicate> emailAddressPredicate() {
    return NSPredicate::predicateWithFormat("SELF MATCHES %@", {"[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,32}"});
}

}  // namespace qo
