#pragma once
// A ladder view whose flipping, intrinsic content size and tag can be forced; with nothing stored, each
// answers the platform's value. Storing does not invalidate layout, intrinsic size or display.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0View.h"

#include <optional>

namespace qo {

class C1View : public C0View {
public:
    using C0View::C0View;

    bool isFlipped() const override { return _isFlipped ? *_isFlipped : C0View::isFlipped(); }
    CGSize intrinsicContentSize() const override
    {
        return _userDefinedIntrinsicContentSize ? *_userDefinedIntrinsicContentSize : C0View::intrinsicContentSize();
    }
    long tag() const override { return _tag ? *_tag : C0View::tag(); }

    // None falls back to the platform's value.
    void setTag(std::optional<long> tag) { _tag = tag; }
    void setFlipped(std::optional<bool> flipped) { _isFlipped = flipped; }
    void setIntrinsicContentSize(std::optional<CGSize> size) { _userDefinedIntrinsicContentSize = size; }

protected:
    std::optional<bool> _isFlipped;
    std::optional<CGSize> _userDefinedIntrinsicContentSize;
    std::optional<long> _tag;
};

}  // namespace qo
