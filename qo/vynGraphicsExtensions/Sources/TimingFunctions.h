#pragma once
// The shared media timing functions: each is made on first use and the same object is answered from then on.

#include "QuartzCore/CAMediaTimingFunction.h"

#include <memory>

namespace qo::TimingFunction {

std::shared_ptr<CAMediaTimingFunction> easeIn();
std::shared_ptr<CAMediaTimingFunction> easeOut();
std::shared_ptr<CAMediaTimingFunction> easeInEaseOut();

}  // namespace qo::TimingFunction
