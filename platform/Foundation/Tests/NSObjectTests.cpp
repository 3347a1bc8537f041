/*
 * Covers the services NSObject gives its subclasses: values associated by key, weak references
 * that notice destruction, and class names for display. Associated values live as long as the
 * object or until they are replaced, and the store must accept writes from several threads. The
 * name test changes a global registration, so its steps depend on their order.
 */
#include "Foundation/NSClassRegistry.h"
#include "Foundation/NSObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

// Makes the lifetime of a stored value visible: a weak_ptr to the same int expires once the last
// stored copy is gone.
struct Counted {
    std::shared_ptr<int> alive;
};

class Widget : public NSObject {};

namespace inner {
class TabCell : public NSObject {};
}  // namespace inner

template <class T>
class Box : public NSObject {};

// Keys are told apart by address, not by content; both hold 0 and still name separate
// associations.
const char kTitleKey = 0;
const char kOtherKey = 0;

}  // namespace

TEST(NSObject, AssociatedObjectsAreKeptPerKeyAndReplaced) {
    Widget widget;
    EXPECT_FALSE(widget.associatedObject(&kTitleKey).has_value());

    widget.setAssociatedObject(&kTitleKey, std::string("first"));
    widget.setAssociatedObject(&kOtherKey, 7);
    widget.setAssociatedObject(&kTitleKey, std::string("second"));

    EXPECT_EQ(std::any_cast<std::string>(widget.associatedObject(&kTitleKey)), "second");
    EXPECT_EQ(std::any_cast<int>(widget.associatedObject(&kOtherKey)), 7);

    // An empty value removes the association for this key and leaves the other key alone.
    widget.setAssociatedObject(&kTitleKey, {});
    EXPECT_FALSE(widget.associatedObject(&kTitleKey).has_value());
    EXPECT_TRUE(widget.associatedObject(&kOtherKey).has_value());
}

TEST(NSObject, AssociatedValuesAreReleasedWithTheObjectOrOnReplacement) {
    auto first = std::make_shared<int>(1);
    auto second = std::make_shared<int>(2);
    std::weak_ptr<int> firstWatch = first, secondWatch = second;
    {
        Widget widget;
        // Moving the pointer in leaves the widget as the sole owner, so expiry shows exactly when
        // the association lets go.
        widget.setAssociatedObject(&kTitleKey, Counted{std::move(first)});
        widget.setAssociatedObject(&kOtherKey, Counted{std::move(second)});
        widget.setAssociatedObject(&kTitleKey, 0);
        EXPECT_TRUE(firstWatch.expired());
        EXPECT_FALSE(secondWatch.expired());
    }
    EXPECT_TRUE(secondWatch.expired());
}

TEST(NSObject, AssociationsCanBeWrittenFromSeveralThreads) {
    Widget widget;
    std::vector<std::thread> threads;
    // Each thread writes to its own element's address, so the last value per key is certain to be
    // 1999 while the threads still contend for the same widget.
    static const char keys[4] = {};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&widget, t] {
            for (int i = 0; i < 2000; ++i) widget.setAssociatedObject(&keys[t], i);
        });
    }
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < 4; ++t) EXPECT_EQ(std::any_cast<int>(widget.associatedObject(&keys[t])), 1999);
}

TEST(NSWeakReference, AnswersTheObjectUntilItIsDestroyed) {
    NSWeakReference<Widget> empty;
    EXPECT_TRUE(empty.isReleased());

    auto owned = std::make_unique<Widget>();
    NSWeakReference<Widget> weak(owned.get());
    // A reference typed as the base class must be cleared by the destruction of the derived object
    // too.
    NSWeakReference<NSObject> base(owned.get());
    EXPECT_EQ(weak.get(), owned.get());
    EXPECT_TRUE(base);

    owned.reset();
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_TRUE(base.isReleased());
}

TEST(NSStringFromClass, UsesTheRegisteredNameOrTheUnqualifiedClassName) {
    EXPECT_EQ(NSStringFromClass<Widget>(), "Widget");
    EXPECT_EQ(NSStringFromClass<inner::TabCell>(), "TabCell");
    // Only the qualifiers of the outer name are dropped; the template argument keeps its full
    // qualification.
    EXPECT_EQ(NSStringFromClass<Box<inner::TabCell>>(), "Box<(anonymous namespace)::inner::TabCell>");

    inner::TabCell cell;
    const NSObject& object = cell;
    EXPECT_EQ(object.className(), "TabCell");

    // Must come after the checks for "TabCell", because the registered name applies to existing
    // objects from here on.
    NSClassRegistry::registerName(typeid(inner::TabCell), "QORTabCell");
    EXPECT_EQ(object.className(), "QORTabCell");
    // rfind with position 0 tests for a prefix, as the address after 0x differs between runs.
    EXPECT_EQ(object.description().rfind("<QORTabCell: 0x", 0), 0u);
}
