#pragma once
// For a concrete view that destroys its subviews together with itself.

class LayoutView;

// Called before the subviews go: the view's subtree leaves the layout of its tree at once (a whole tree drops
// its engine), and its views are then destroyed without layout work of their own.
void beginLayoutTeardown(LayoutView& view);
