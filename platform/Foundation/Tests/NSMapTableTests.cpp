#include "Foundation/NSMapTable.h"

#include <gtest/gtest.h>

#include <string>

TEST(NSMapTable, AWeakToWeakEntryLastsWhileItsKeyAndValueLive)
{
    auto table = NSMapTable<int, std::string>::weakToWeakObjectsMapTable();
    auto key = std::make_shared<int>(1);
    auto other = std::make_shared<int>(1);
    auto value = std::make_shared<std::string>("layer");
    table.setObjectForKey(value, key);
    EXPECT_EQ(table.objectForKey(key), value);
    // Keys match by identity, not by equal contents.
    EXPECT_EQ(table.objectForKey(other), nullptr);
    EXPECT_EQ(table.count(), 1u);

    // Holding nothing: the value goes when its owner drops it, and so does an entry whose key goes.
    std::weak_ptr<std::string> watched = value;
    value.reset();
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(table.objectForKey(key), nullptr);
    EXPECT_EQ(table.count(), 0u);

    auto kept = std::make_shared<std::string>("kept");
    table.setObjectForKey(kept, key);
    key.reset();
    EXPECT_EQ(table.count(), 0u);
    EXPECT_EQ(kept.use_count(), 1);

    table.setObjectForKey(kept, other);
    EXPECT_EQ(table.objectForKey(other), kept);
    table.removeObjectForKey(other);
    EXPECT_EQ(table.objectForKey(other), nullptr);
}
