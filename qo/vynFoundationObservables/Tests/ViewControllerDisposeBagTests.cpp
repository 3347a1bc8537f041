/*
 * Checks that a controller has one dispose bag, found again by each new wrapper, and that
 * destroying the controller disposes its contents. Built only where ONDRIX_HAS_APPKIT_QT is
 * nonzero.
 */
#if ONDRIX_HAS_APPKIT_QT

#include "vynFoundationObservables/BlockDisposable.h"
#include "vynFoundationObservables/NSViewControllerAsObservable.h"

#include <gtest/gtest.h>

#include <memory>

namespace qo {
namespace {

TEST(ViewControllerDisposeBagTest, OneBagPerControllerDisposedWithTheController)
{
    int disposals = 0;
    auto controller = std::make_unique<NSViewController>();
    DisposeBag& bag = asObservable(*controller).disposeBag();
    EXPECT_TRUE(bag.isEmpty());
    bag += std::make_shared<BlockDisposable>([&] { ++disposals; });
    // A new wrapper finds the same bag.
    DisposeBag& again = NSViewControllerAsObservable(*controller).disposeBag();
    EXPECT_EQ(&again, &bag);
    again += std::make_shared<BlockDisposable>([&] { ++disposals; });
    EXPECT_EQ(disposals, 0);

    NSViewController other;
    EXPECT_NE(&asObservable(other).disposeBag(), &bag);

    // One closure was added through each reference, so both count. Neither reference may be used
    // from here on.
    controller.reset();
    EXPECT_EQ(disposals, 2);
}

} // namespace
} // namespace qo

#endif
