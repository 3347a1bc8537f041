#pragma once
// The namespace wrapper of an appearance; the UI toolkit adds its operations to it.

#include "AppKit/NSAppearance.h"
#include "vynTypes/InstanceHolder.h"

#include <memory>

namespace qo {

class QORAppearance : public InstanceHolder<std::shared_ptr<NSAppearance>> {
public:
    using InstanceHolder::InstanceHolder;
};

inline QORAppearance ext(std::shared_ptr<NSAppearance> appearance) { return QORAppearance(std::move(appearance)); }

}  // namespace qo
