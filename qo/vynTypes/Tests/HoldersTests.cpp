/*
 * Exercises small value and holder types: a bounded number, a min and max pair, a lazily made
 * value, strong, unowned and weak holders, and values attached to an object under a key. Each test
 * builds its own objects and checks what is read back after every step, so the order of the steps
 * within a test matters. The lifetime tests drop the last owner on purpose and then look at what
 * remains. The association calls are static, so the object's address and the key's address are
 * what tell one stored value from another.
 */
#include "vynTypes/BoundedValue.h"
#include "vynTypes/CMutableRefHolder.h"
#include "vynTypes/CRefHolder.h"
#include "vynTypes/CUnownedRefHolder.h"
#include "vynTypes/InstanceHolder.h"
#include "vynTypes/MinMax.h"
#include "vynTypes/ObjCAssociation.h"
#include "vynTypes/QORLazyProperty.h"
#include "vynTypes/WeakRef.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace qo {
namespace {

// The constructor takes the lower bound, the upper bound and the default, in that order. Writing
// 20 reads back as 10 and writing -5 as 0, while 4 lies inside and stays 4.
TEST(BoundedValueTests, WritesAreBroughtIntoTheBounds) {
    BoundedValue<double> value(0, 10, 20);
    EXPECT_EQ(value.current(), 20);  // the default is not clamped
    const std::vector<std::pair<double, double>> writes = {{20, 10}, {-5, 0}, {4, 4}};
    for (const auto& [written, read] : writes) {
        value.setCurrent(written);
        EXPECT_EQ(value.current(), read) << written;
    }
    // A fraction is a position between the bounds: 0 + 0.25 * (10 - 0) = 2.5.
    value.setFraction(0.25);
    EXPECT_EQ(value.current(), 2.5);
    EXPECT_EQ(value.fraction(), 0.25);
    // Fraction 2 would land on 20, so the upper bound 10 is kept instead.
    value.setFraction(2);
    EXPECT_EQ(value.current(), 10);
    // Reset brings back the default as it was given, 20, although a write of 20 would read back as
    // 10.
    value.reset();
    EXPECT_EQ(value.current(), 20);

    BoundedValue<double> inverted(10, 0, 5);
    // Raising -3 to the lower bound 10 and then lowering it to the upper bound 0 gives 0; the
    // opposite order would give 10.
    inverted.setCurrent(-3);
    EXPECT_EQ(inverted.current(), 0);  // max wins when min > max
    // Equal bounds leave a length of zero to divide by. NaN is unequal even to itself, so this
    // needs isnan and not EXPECT_EQ.
    EXPECT_TRUE(std::isnan(BoundedValue<double>(3, 3, 3).fraction()));
}

TEST(MinMaxTests, OrderedAndUnorderedConstruction) {
    const auto sorted = MinMax<int>::fromUnordered(7, 3);
    EXPECT_EQ(std::make_pair(sorted.min, sorted.max), std::make_pair(3, 7));
    // The plain constructor keeps the order it is given, so only fromUnordered ensures min <= max.
    const MinMax<int> asGiven(7, 3);
    EXPECT_EQ(std::make_pair(asGiven.min, asGiven.max), std::make_pair(7, 3));
    EXPECT_EQ(sorted.length(), 4);
}

TEST(QORLazyPropertyTests, HookRunsOncePerFill) {
    // The counter is part of the made value, so 10 means the first run of this initializer and 20
    // would reveal a second.
    int made = 0;
    std::vector<int> hooked;
    QORLazyProperty<int> property([&] { return ++made * 10; });

    property.ifInitialized([&](int&) { FAIL() << "must not create the value"; });
    EXPECT_FALSE(property.isInitialized());
    property.setOnInitialized([&](int& v) { hooked.push_back(v); });
    EXPECT_TRUE(hooked.empty());
    // The first read makes the value and passes it to the hook; the second returns the kept value,
    // so the hook list holds 10 once.
    EXPECT_EQ(property.value(), 10);
    EXPECT_EQ(property.value(), 10);
    EXPECT_EQ(hooked, (std::vector<int>{10}));

    property.setOnInitialized([&](int& v) { hooked.push_back(-v); });  // value exists: called at once
    EXPECT_EQ(hooked, (std::vector<int>{10, -10}));

    // Reset drops the value but keeps the latest hook. The next read fills from the new
    // initializer, and that hook records -7; the old initializer is not run again, so made stays
    // 1.
    property.reset();
    property.setMInitializer([] { return 7; });
    EXPECT_EQ(property.value(), 7);
    property.setValue(99);  // direct writes call no hook
    EXPECT_EQ(property.value(), 99);
    EXPECT_EQ(hooked, (std::vector<int>{10, -10, -7}));
    EXPECT_EQ(made, 1);
}

TEST(ReferenceHolderTests, HoldersShareOrCopyAsDeclared) {
    auto shared = std::make_shared<std::string>("a");
    // The holder keeps the pointer, not a copy of the text, so the later append shows through it.
    const InstanceHolder<std::shared_ptr<std::string>> holder(shared);
    *shared += "b";
    EXPECT_EQ(*holder.instance(), "ab");

    const CRefHolder<std::string> box("x");
    EXPECT_EQ(box.ø, "x");
    auto mutableBox = std::make_shared<CMutableRefHolder<int>>(1);
    // The lambda copies the shared pointer, not the box, so both calls change the same number: 1 +
    // 2 = 3.
    const auto increment = [mutableBox] { ++mutableBox->value; };
    increment();
    increment();
    EXPECT_EQ(mutableBox->value, 3);
    std::string target = "t";
    // This holder refers to the caller's variable, which must therefore outlive it.
    CUnownedRefHolder<std::string> unowned(target);
    unowned.ø += "!";
    EXPECT_EQ(target, "t!");
}

TEST(WeakRefTests, ReleasedWhenTheLastOwnerLetsGo) {
    auto object = std::make_shared<int>(5);
    WeakRef<int> ref(object);
    int seen = 0;
    ref.ifAlive([&](int& v) { seen = v; });
    EXPECT_EQ(seen, 5);
    EXPECT_FALSE(ref.isReleased());
    // This was the only owner, so the integer is destroyed here; afterwards the reference reads as
    // null and ifAlive skips its block.
    object.reset();
    EXPECT_TRUE(ref.isReleased());
    EXPECT_EQ(ref.value(), nullptr);
    ref.ifAlive([&](int&) { FAIL(); });
}

TEST(ObjCAssociationTests, ValuesAreTypedAndEndWithTheirObject) {
    // The addresses serve as keys, so two variables with the same content are still different
    // keys.
    static const char key = 0, otherKey = 0;
    auto object = std::make_shared<int>(0);
    ObjCAssociation::setCopied<std::string>(std::string("closure"), object, &key);
    EXPECT_EQ(ObjCAssociation::value<std::string>(object, &key), "closure");
    EXPECT_FALSE(ObjCAssociation::value<int>(object, &key));  // another type
    EXPECT_FALSE(ObjCAssociation::value<std::string>(object, &otherKey));

    // Storing an empty optional clears the entry.
    ObjCAssociation::setRetained<std::string>(std::nullopt, object, &key);
    EXPECT_FALSE(ObjCAssociation::value<std::string>(object, &key));

    // A retained value lives until its object goes.
    auto payload = std::make_shared<std::string>("payload");
    // A weak pointer watches the payload without keeping it alive, so after payload.reset() only
    // the association can be holding it.
    std::weak_ptr<std::string> watch = payload;
    ObjCAssociation::setRetained(std::optional(payload), object, &key);
    payload.reset();
    EXPECT_FALSE(watch.expired());
    // The address is saved first because the pointer is empty after the reset; the lookup then
    // shows that a dead object's values can no longer be read.
    const void* address = object.get();
    object.reset();
    EXPECT_FALSE(ObjCAssociation::value<std::shared_ptr<std::string>>(address, &key));
    // The write uses another object and the other key, so the payload cannot end merely by having
    // its own entry overwritten.
    ObjCAssociation::setRetained<int>(1, std::make_shared<int>(0), &otherKey);  // any write purges
    EXPECT_TRUE(watch.expired());
}

TEST(ObjCAssociationTests, AssignDoesNotOwnAndAddressedObjectsAreRemovedByHand) {
    static const char key = 0;
    // A plain local has no shared owner whose end could be noticed; it is known by its address
    // alone, so its entries have to be removed explicitly.
    int owner = 0;
    auto target = std::make_shared<std::string>("target");
    // The local pointer remains the sole owner, so resetting it ends the string and the
    // association then reads as empty.
    ObjCAssociation::setAssign(std::optional(target), &owner, &key);
    EXPECT_EQ(ObjCAssociation::value<std::shared_ptr<std::string>>(&owner, &key), target);
    target.reset();
    EXPECT_FALSE(ObjCAssociation::value<std::shared_ptr<std::string>>(&owner, &key));

    ObjCAssociation::setRetainedAtomic<int>(42, &owner, &key);
    EXPECT_EQ(ObjCAssociation::value<int>(&owner, &key), 42);
    ObjCAssociation::removeAssociations(&owner);
    EXPECT_FALSE(ObjCAssociation::value<int>(&owner, &key));
}

}  // namespace
}  // namespace qo
