#pragma once
// The ready-to-use clip view.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C1ClipView.h"

namespace qo {

class ClipView : public C1ClipView {
public:
    using C1ClipView::C1ClipView;
};

}  // namespace qo
