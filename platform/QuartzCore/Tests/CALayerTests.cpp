/*
 * Pins down CALayer through its public interface: defaults, copying, the order and ownership of
 * the sublayer tree, rejected calls and keyed animations. The last test covers the named timing
 * curves. Most tree tests build layers with named() and compare names(), so a wrong order shows up
 * as a readable list of strings.
 */
#include "Foundation/NSException.h"
#include "QuartzCore/CALayer.h"

#include <gtest/gtest.h>

namespace {

// An unnamed layer appears as "?", so it still takes its place in the compared list.
std::vector<std::string> names(const CALayer& layer) {
    std::vector<std::string> result;
    for (const auto& sublayer : layer.sublayers()) result.push_back(sublayer->name().value_or("?"));
    return result;
}

std::shared_ptr<CALayer> named(const std::string& name) {
    auto layer = CALayer::layer();
    layer->setName(name);
    return layer;
}

}  // namespace

TEST(CALayer, StartsWithThePlatformsDefaults) {
    CALayer layer;
    EXPECT_EQ(layer.backgroundColor(), std::nullopt);
    EXPECT_EQ(layer.borderColor(), CGColor::genericGray(0, 1));
    EXPECT_EQ(layer.borderWidth(), 0);
    EXPECT_EQ(layer.shadowColor(), CGColor::genericGray(0, 1));
    EXPECT_EQ(layer.shadowOffset(), (CGSize{0, -3}));
    EXPECT_EQ(layer.shadowRadius(), 3);
    // Zero opacity is what keeps the shadow unseen, since its colour, offset and radius already
    // have values.
    EXPECT_EQ(layer.shadowOpacity(), 0);
    EXPECT_FALSE(layer.masksToBounds());
    EXPECT_FALSE(layer.isHidden());
    EXPECT_EQ(layer.name(), std::nullopt);
    EXPECT_TRUE(layer.sublayers().empty());
    EXPECT_TRUE(layer.animationKeys().empty());
}

TEST(CALayer, PropertiesRoundTripAndCopyWithTheLayerButNotItsTree) {
    auto red = CGColor::sRGB(1, 0, 0, 1);
    CALayer layer;
    layer.setBackgroundColor(red);
    layer.setBorderColor(std::nullopt);
    layer.setBorderWidth(2);
    layer.setCornerRadius(4);
    layer.setMasksToBounds(true);
    layer.setShadowColor(red.copyWithAlpha(0.5));
    layer.setShadowOffset({1, 2});
    layer.setShadowRadius(6);
    layer.setShadowOpacity(0.25f);
    layer.setHidden(true);
    layer.setName("fill");
    // A child and an animation are added so that the copy has something to leave behind.
    layer.addSublayer(named("child"));
    layer.addAnimation(CAAnimation(), "fade");

    // Run on the original first and then on the copy, so a broken setter or getter is told apart
    // from a property lost in copying.
    auto expectProperties = [&red](const CALayer& l) {
        EXPECT_EQ(l.backgroundColor(), red);
        EXPECT_EQ(l.borderColor(), std::nullopt);
        EXPECT_EQ(l.borderWidth(), 2);
        EXPECT_EQ(l.cornerRadius(), 4);
        EXPECT_TRUE(l.masksToBounds());
        EXPECT_EQ(l.shadowColor(), red.copyWithAlpha(0.5));
        EXPECT_EQ(l.shadowOffset(), (CGSize{1, 2}));
        EXPECT_EQ(l.shadowRadius(), 6);
        EXPECT_EQ(l.shadowOpacity(), 0.25f);
        EXPECT_TRUE(l.isHidden());
        EXPECT_EQ(l.name(), "fill");
    };
    expectProperties(layer);
    EXPECT_EQ(layer.sublayers().size(), 1u);
    EXPECT_EQ(layer.animationKeys().size(), 1u);

    CALayer copy(layer);
    expectProperties(copy);
    EXPECT_TRUE(copy.sublayers().empty());
    EXPECT_TRUE(copy.animationKeys().empty());
}

TEST(CALayer, InsertionAndRemovalKeepTheOrder) {
    auto root = CALayer::layer();
    auto a = named("a"), b = named("b"), c = named("c"), d = named("d");
    root->addSublayer(a);
    root->addSublayer(c);
    // Index 1 is the slot c holds, so c moves up to index 2.
    root->insertSublayerAtIndex(b, 1);
    EXPECT_EQ(names(*root), (std::vector<std::string>{"a", "b", "c"}));
    // Index 3 equals the count, which appends d. The next call names d again while it is still a
    // sublayer, so it has to move to the front and not appear twice.
    root->insertSublayerAtIndex(d, 3);
    root->insertSublayerBelow(d, a.get());
    EXPECT_EQ(names(*root), (std::vector<std::string>{"d", "a", "b", "c"}));
    // Taking d out of slot 0 shifts c from index 3 to 2, so "above c" must be worked out after the
    // removal for d to land last.
    root->insertSublayerAbove(d, c.get());
    EXPECT_EQ(names(*root), (std::vector<std::string>{"a", "b", "c", "d"}));

    b->removeFromSuperlayer();
    EXPECT_EQ(names(*root), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(b->superlayer(), nullptr);
    EXPECT_EQ(c->superlayer(), root.get());

    // Re-inserting a present layer moves it, as bringing it to the front does.
    a->removeFromSuperlayer();
    // With a taken out, size() is 2, and inserting at 2 puts it last.
    root->insertSublayerAtIndex(a, root->sublayers().size());
    EXPECT_EQ(names(*root), (std::vector<std::string>{"c", "d", "a"}));
    // Here a is still a sublayer at index 2, so this insertion is a move.
    root->insertSublayerAtIndex(a, 0);
    EXPECT_EQ(names(*root), (std::vector<std::string>{"a", "c", "d"}));

    // The replacement takes over the slot of c, index 1, and b can be used because it was detached
    // above.
    root->replaceSublayer(c.get(), b);
    EXPECT_EQ(names(*root), (std::vector<std::string>{"a", "b", "d"}));
    EXPECT_EQ(c->superlayer(), nullptr);
}

TEST(CALayer, MovingALayerTakesItFromItsOldSuperlayer) {
    auto first = CALayer::layer(), second = CALayer::layer();
    auto child = named("child");
    first->addSublayer(child);
    // The child is not removed from the first layer beforehand; adding it to the second must do
    // that, as a layer has one superlayer at a time.
    second->addSublayer(child);
    EXPECT_TRUE(first->sublayers().empty());
    EXPECT_EQ(child->superlayer(), second.get());

    // Replacing the whole list must also clear the back reference of the layers dropped from it,
    // which the test can check because it still holds the child.
    second->setSublayers({named("x"), named("y")});
    EXPECT_EQ(names(*second), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(child->superlayer(), nullptr);
}

TEST(CALayer, ALayerThatOnlyItsSuperlayerHoldsSurvivesItsOwnRemoval) {
    auto root = CALayer::layer();
    root->addSublayer(named("only"));
    std::weak_ptr<CALayer> watch = root->sublayers().front();
    // The superlayer's list owns this layer, so the removal gives up that ownership while the
    // layer's own method is running. The call has to finish normally, and the expired weak pointer
    // then shows that nothing else kept the layer alive.
    root->sublayers().front()->removeFromSuperlayer();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(root->sublayers().empty());
}

TEST(CALayer, SublayersOutliveTheirSuperlayerWithoutADanglingBackReference) {
    auto child = named("child");
    {
        // The root dies at the end of this block while the child lives on, so the root's
        // destruction has to reset the child's superlayer.
        auto root = CALayer::layer();
        root->addSublayer(child);
    }
    EXPECT_EQ(child->superlayer(), nullptr);
}

TEST(CALayer, RejectsCyclesBadIndexesAndStrangers) {
    auto root = CALayer::layer(), child = CALayer::layer(), grandchild = CALayer::layer(), stranger = CALayer::layer();
    root->addSublayer(child);
    child->addSublayer(grandchild);
    // The shortest cycle is a layer inside itself; the next line tries a longer one, an ancestor
    // put under its own grandchild.
    EXPECT_THROW(root->addSublayer(root), NSException);
    EXPECT_THROW(grandchild->addSublayer(root), NSException);
    // The root has one sublayer, so index 5 is past the end.
    EXPECT_THROW(root->insertSublayerAtIndex(CALayer::layer(), 5), NSException);
    EXPECT_THROW(root->insertSublayerBelow(CALayer::layer(), stranger.get()), NSException);
    EXPECT_THROW(root->addSublayer(nullptr), NSException);
    // The rejected calls must leave the tree as it was: the root still has its one child, and the
    // grandchild its parent.
    EXPECT_EQ(root->sublayers().size(), 1u);
    EXPECT_EQ(grandchild->superlayer(), child.get());
}

TEST(CALayer, AnimationsAreCopiedAndKeptByKeyInOrder) {
    CALayer layer;
    CAAnimation fade;
    fade.setDuration(0.25);
    fade.setTimingFunction(CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionEaseOut));
    layer.addAnimation(fade, "fade");
    layer.addAnimation(CAAnimation(), "move");
    // An animation without a key is accepted but does not appear in animationKeys().
    layer.addAnimation(CAAnimation(), std::nullopt);
    // Changed after the animation was added: the layer must still report 0.25 below, since it
    // keeps a copy.
    fade.setDuration(1);

    EXPECT_EQ(layer.animationKeys(), (std::vector<std::string>{"fade", "move"}));
    ASSERT_NE(layer.animationForKey("fade"), nullptr);
    EXPECT_EQ(layer.animationForKey("fade")->duration(), 0.25);
    EXPECT_EQ(layer.animationForKey("none"), nullptr);

    // Adding under a used key replaces the old animation and moves the key to the end, so "fade"
    // now follows "move".
    layer.addAnimation(fade, "fade");
    EXPECT_EQ(layer.animationKeys(), (std::vector<std::string>{"move", "fade"}));
    EXPECT_EQ(layer.animationForKey("fade")->duration(), 1);

    layer.removeAnimationForKey("move");
    EXPECT_EQ(layer.animationKeys(), (std::vector<std::string>{"fade"}));
    layer.removeAllAnimations();
    EXPECT_TRUE(layer.animationKeys().empty());
}

TEST(CAMediaTimingFunction, NamedCurvesHaveTheStandardControlPoints) {
    struct Case {
        CAMediaTimingFunctionName name;
        std::array<float, 2> first, second;
    };
    // Exact float comparison works here because the expected values are the same literals the
    // curves are built from.
    for (const auto& c : {Case{kCAMediaTimingFunctionEaseIn, {0.42f, 0}, {1, 1}},
                          Case{kCAMediaTimingFunctionEaseOut, {0, 0}, {0.58f, 1}},
                          Case{kCAMediaTimingFunctionEaseInEaseOut, {0.42f, 0}, {0.58f, 1}}}) {
        auto function = CAMediaTimingFunction::functionWithName(c.name);
        EXPECT_EQ(function->controlPointAtIndex(1), c.first) << c.name;
        EXPECT_EQ(function->controlPointAtIndex(2), c.second) << c.name;
        EXPECT_EQ(function->controlPointAtIndex(3), (std::array<float, 2>{1, 1}));
    }
    EXPECT_THROW(CAMediaTimingFunction::functionWithName("bounce"), NSException);
}
