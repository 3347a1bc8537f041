#pragma once
// What a view tells the gesture recognizers by among the objects that its "gestureRecognizers" outlet
// collections name: every gesture recognizer element is one. The view names, prepares and writes them as
// the objects they are, so it needs nothing more of their class.

namespace ondrix {

class ViewGestureRecognizer {
public:
    virtual ~ViewGestureRecognizer() = default;
};

}  // namespace ondrix
