/*
 * Builds the four edge constraints between a view and its container, then follows them through
 * inset, activation, layout and deactivation.
 */
#include "vynUI/Extensions/ConstraintsSet.h"

#include "Layout/TestLayoutView.h"

#include <gtest/gtest.h>

using qo::ConstraintsSet::AllEdges;

TEST(ConstraintsSetAllEdges, InsetsMoveEveryEdgeInwards) {
    ViewTree tree;
    TestLayoutView& container = tree.root("container", CGRect(0, 0, 400, 300));
    TestLayoutView& view = tree.add("view", container);
    AllEdges edges(view, container);
    EXPECT_EQ(descriptions({edges.top, edges.bottom, edges.leading, edges.trailing}),
              (std::vector<std::string>{"view.top == container.top", "container.bottom == view.bottom",
                                        "view.leading == container.leading",
                                        "container.trailing == view.trailing"}));
    EXPECT_FALSE(edges.top->isActive());

    // The container comes first in the bottom and trailing constraints, so positive insets shrink
    // the view on each side: 400 - 16 - 16 = 368 wide and 300 - 8 - 8 = 284 high.
    edges.update({8, 16, 8, 16});
    edges.activate();
    for (const auto& constraint : {edges.top, edges.bottom, edges.leading, edges.trailing})
        EXPECT_TRUE(constraint->isActive());
    container.layoutSubtreeIfNeeded();
    EXPECT_EQ(view.frame(), CGRect(16, 8, 368, 284));

    edges.deactivate();
    for (const auto& constraint : {edges.top, edges.bottom, edges.leading, edges.trailing})
        EXPECT_FALSE(constraint->isActive());
}
