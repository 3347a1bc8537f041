/*
 * Checks the free functions that create and adjust Core Animation layers, from sibling order to
 * shadows and visibility. The tests on sibling order and on removal build a Stack, call a function
 * on its root or on one of its children, then compare the names read back in sublayer order. The
 * remaining tests set properties on a fresh layer and read them through its getters. No layer is
 * shared between tests.
 */
#include "vynUI/Extensions/CALayerExtensions.h"

#include <gtest/gtest.h>

using namespace qo;

namespace {

// The default of 7 lets a test see that makeLayer really constructed this subclass with its member
// initialisers.
struct TaggedLayer : CALayer {
    int tag = 7;
};

// A superlayer with the named sublayers, in order; an empty name makes a sublayer without a name.
struct Stack {
    explicit Stack(std::initializer_list<std::string> names) {
        for (const auto& name : names) {
            auto layer = CALayer::layer();
            if (!name.empty()) layer->setName(name);
            root->addSublayer(layer);
        }
    }
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        // An unnamed layer reads back as the empty string, so it can appear in an expected list.
        for (const auto& layer : allSublayers(*root)) result.push_back(layer->name().value_or(""));
        return result;
    }
    CALayer& at(size_t index) const { return *root->sublayers().at(index); }

    // This initialiser runs before the constructor body, which already adds sublayers to the
    // layer.
    std::shared_ptr<CALayer> root = CALayer::layer();
};

using Names = std::vector<std::string>;

}  // namespace

TEST(CALayerExtensions, MakeLayerBuildsTheRequestedClassWithItsBackground) {
    auto color = NSColor::colorWithRed(1, 0.5, 0, 1);
    std::shared_ptr<TaggedLayer> layer = makeLayer<TaggedLayer>(*color);
    EXPECT_EQ(layer->tag, 7);
    EXPECT_EQ(layer->backgroundColor(), color->cgColor());
}

TEST(CALayerExtensions, FrontAndBackReorderSiblings) {
    struct Case {
        const char* what;
        size_t index;
        void (*move)(CALayer&);
        Names expected;
    };
    // The last position is the front: bringing b (index 1) to the front of a, b, c gives a, c, b.
    // A layer already at the requested end keeps its place.
    for (const auto& c : {Case{"middle to front", 1, bringToFront, {"a", "c", "b"}},
                          Case{"topmost to front", 2, bringToFront, {"a", "b", "c"}},
                          Case{"middle to back", 1, sendToBack, {"b", "a", "c"}},
                          Case{"bottommost to back", 0, sendToBack, {"a", "b", "c"}}}) {
        SCOPED_TRACE(c.what);
        Stack stack{"a", "b", "c"};
        // Taken before the move, since the index may name a different sibling afterwards.
        CALayer& moved = stack.at(c.index);
        c.move(moved);
        EXPECT_EQ(stack.names(), c.expected);
        EXPECT_EQ(moved.superlayer(), stack.root.get());
    }

    // Without a superlayer there are no siblings to reorder, and both calls must leave the layer
    // detached.
    auto alone = CALayer::layer();
    bringToFront(*alone);
    sendToBack(*alone);
    EXPECT_EQ(alone->superlayer(), nullptr);
}

TEST(CALayerExtensions, RemovingSublayersByNameKeepsTheOthers) {
    Stack stack{"dot", "", "line", "dot", "dots"};
    // The whole name has to match: both dot layers go, while dots and the unnamed layer stay in
    // order.
    removeSublayers(*stack.root, "dot");
    EXPECT_EQ(stack.names(), (Names{"", "line", "dots"}));
    removeAllSublayers(*stack.root);
    EXPECT_TRUE(allSublayers(*stack.root).empty());
}

TEST(CALayerExtensions, AllAnimationsFollowTheKeyOrder) {
    auto layer = CALayer::layer();
    EXPECT_TRUE(allAnimations(*layer).empty());
    CAAnimation fade, slide;
    // Different durations tell the two animations apart in the result.
    fade.setDuration(1);
    slide.setDuration(2);
    layer->addAnimation(fade, "fade");
    layer->addAnimation(slide, "slide");
    auto animations = allAnimations(*layer);
    ASSERT_EQ(animations.size(), 2u);
    EXPECT_EQ(animations[0]->duration(), 1);
    EXPECT_EQ(animations[1]->duration(), 2);
}

TEST(CALayerExtensions, ShadowWithoutColourOrOffsetIsBlackAndKeepsTheOffset) {
    auto layer = CALayer::layer();
    // Set beforehand to show what the call overwrites: a null colour turns red into black, while a
    // missing offset leaves 4, 5 in place.
    layer->setShadowOffset({4, 5});
    layer->setShadowColor(NSColor::colorWithRed(1, 0, 0, 1)->cgColor());
    setShadow(*layer, nullptr, std::nullopt, 6, 0.5f);
    EXPECT_EQ(layer->shadowColor(), NSColor::blackColor()->cgColor());
    EXPECT_EQ(layer->shadowOffset(), (CGSize{4, 5}));
    EXPECT_EQ(layer->shadowRadius(), 6);
    EXPECT_EQ(layer->shadowOpacity(), 0.5f);

    auto red = NSColor::colorWithRed(1, 0, 0, 1);
    setShadow(*layer, red, CGSize{0, -1}, 2, 1);
    EXPECT_EQ(layer->shadowColor(), red->cgColor());
    EXPECT_EQ(layer->shadowOffset(), (CGSize{0, -1}));
}

TEST(CALayerExtensions, BorderCornersAndVisibility) {
    auto layer = CALayer::layer();
    auto blue = NSColor::colorWithRed(0, 0, 1, 1);
    setBorder(*layer, blue, 2);
    EXPECT_EQ(layer->borderWidth(), 2);
    EXPECT_EQ(layer->borderColor(), blue->cgColor());
    // A null colour clears the border colour instead of keeping the blue one.
    setBorder(*layer, nullptr, 1);
    EXPECT_EQ(layer->borderColor(), std::nullopt);

    setRoundedCorners(*layer, 5);
    EXPECT_TRUE(layer->masksToBounds());
    EXPECT_EQ(layer->cornerRadius(), 5);
    // Radius 0 also switches the clipping off again.
    setRoundedCorners(*layer, 0);
    EXPECT_FALSE(layer->masksToBounds());
    EXPECT_EQ(layer->cornerRadius(), 0);

    EXPECT_TRUE(isVisible(*layer));
    setVisible(*layer, false);
    EXPECT_TRUE(layer->isHidden());
    EXPECT_FALSE(isVisible(*layer));
}
