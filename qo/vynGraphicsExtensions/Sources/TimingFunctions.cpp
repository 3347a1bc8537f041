/*
 * Each getter keeps its function in a local static, which C++ initialises once even when threads
 * race, and returns another owner of that same object.
 */
#include "vynGraphicsExtensions/TimingFunctions.h"

namespace qo::TimingFunction {

std::shared_ptr<CAMediaTimingFunction> easeIn() {
    static const auto function = CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionEaseIn);
    return function;
}

std::shared_ptr<CAMediaTimingFunction> easeOut() {
    static const auto function = CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionEaseOut);
    return function;
}

std::shared_ptr<CAMediaTimingFunction> easeInEaseOut() {
    static const auto function = CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionEaseInEaseOut);
    return function;
}

}  // namespace qo::TimingFunction
