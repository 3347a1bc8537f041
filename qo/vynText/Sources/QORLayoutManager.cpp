/*
 * Forwards to the wrapped layout manager, which is held by plain pointer and so has to outlive the
 * wrapper.
 */
#include "vynText/QORLayoutManager.h"

namespace qo {

void QORLayoutManager::enumerateLineFragmentsForGlyphRange(NSRange glyphRange,
                                                           const NSLayoutManager::LineFragmentBlock& block) const
{
    instance()->enumerateLineFragmentsForGlyphRange(glyphRange, block);
}

QORLayoutManager::TemporaryAttributes QORLayoutManager::temporaryAttributesAtCharacterIndex(NSInteger charIndex) const
{
    TemporaryAttributes result;
    // The attributes are returned, while their range is written through the pointer.
    result.attributes = instance()->temporaryAttributesAtCharacterIndex(charIndex, &result.effectiveRange);
    return result;
}

}  // namespace qo
