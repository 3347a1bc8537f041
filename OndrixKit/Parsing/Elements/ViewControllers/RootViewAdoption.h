#pragma once
// The steps by which view controllers of both toolkits make a root view keyed "view" their own.

namespace ondrix {

class Element;
class ViewElement;

// Appends the controller's first layout guides to the root's properties (once, however often it runs) and
// names the root as the first item of each root constraint that names none.
void adoptLayoutOfRootView(const Element& controller, ViewElement& root);

}  // namespace ondrix
