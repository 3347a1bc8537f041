#pragma once
// A wrapper around a layout manager, for its line fragments and its temporary attributes.

#include "AppKitQt/NSLayoutManager.h"
#include "vynTypes/InstanceHolder.h"

namespace qo {

class QORLayoutManager : public InstanceHolder<NSLayoutManager*> {
public:
    struct TemporaryAttributes {
        NSAttributedString::Attributes attributes;
        NSRange effectiveRange{NSNotFound, 0};
    };

    explicit QORLayoutManager(NSLayoutManager& layoutManager) : InstanceHolder(&layoutManager) {}

    // The block gets each fragment's rectangle, used rectangle, container and glyph range, and may stop.
    virtual void enumerateLineFragmentsForGlyphRange(NSRange glyphRange,
                                                     const NSLayoutManager::LineFragmentBlock& block) const;
    // Empty outside the text.
    virtual TemporaryAttributes temporaryAttributesAtCharacterIndex(NSInteger charIndex) const;
};

}  // namespace qo
