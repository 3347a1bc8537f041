/*
 * Checks that index path steps change the item and leave the section alone, that the compact text
 * puts the section before the item, and that the appearance wrapper keeps the very object it was
 * given.
 */
#include "vynFoundationExtensions/IndexPathExtensions.h"
#include "vynFoundationExtensions/QORAppearance.h"

#include <gtest/gtest.h>

using namespace qo;

TEST(IndexPathSteps, MoveTheItemWithinItsSection) {
    const auto path = IndexPath::indexPathForItem(5, 2);
    EXPECT_EQ(next(path).indexPath(), IndexPath::indexPathForItem(6, 2));
    EXPECT_EQ(previous(path).indexPath(), IndexPath::indexPathForItem(4, 2));
    // Stepping back from item 0 gives -1: there is no clamping and no move into the previous
    // section.
    EXPECT_EQ(previous(IndexPath::indexPathForItem(0, 1)).indexPath(), IndexPath::indexPathForItem(-1, 1));
    EXPECT_EQ(path, IndexPath::indexPathForItem(5, 2));
}

TEST(IndexPathSteps, CompactDescription) {
    EXPECT_EQ(compactDescription(IndexPath::indexPathForItem(5, 2)), "{2,5}");
    EXPECT_EQ(compactDescription(IndexPath::indexPathForItem(3, 0)), "{0,3}");
    EXPECT_EQ(compactDescription(IndexPath::indexPathForItem(-1, 0)), "{0,-1}");
}

TEST(QORAppearanceWrapper, SharesTheAppearance) {
    auto dark = NSAppearance::appearanceNamed(NSAppearanceNameDarkAqua);
    EXPECT_EQ(ext(dark).instance(), dark);
}
