/*
 * Checks that a toolbar item's action is sent only when its target implements it, and that the
 * receiver gets the item itself as the sender.
 */
#include "AppKitQt/NSToolbarItem.h"

#include <gtest/gtest.h>

TEST(NSToolbarItem, SendsItsActionToItsTargetWithItselfAsSender)
{
    NSToolbarItem item("share");
    EXPECT_EQ(item.itemIdentifier(), "share");
    EXPECT_FALSE(item.sendAction());

    ActionTarget target;
    NSObject* sender = nullptr;
    target.implementAction("share:", [&](NSObject* from) { sender = from; });
    item.setTarget(&target);
    item.setAction("share:");
    EXPECT_TRUE(item.sendAction());
    EXPECT_EQ(sender, &item);

    item.setAction("print:");
    EXPECT_FALSE(item.sendAction());
}
