#pragma once
// The ladder view most screens derive from: it lays itself out with Auto Layout from the start.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C4View.h"

namespace qo {

class View : public C4View {
public:
    using C4View::C4View;

protected:
    // Switches the autoresizing translation off, then runs the ladder's set-up.
    void setup() override;
};

}  // namespace qo
