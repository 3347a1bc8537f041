// modelCast against dynamic_cast over a small hierarchy with the shapes that move a target within its
// object: single chains, a second base, a class holding its base twice, a base that is not public. Each
// question is asked many times in mixed order, so that remembered answers are checked, not only first ones.

#include "OndrixKit/Parsing/Elements/Base/ModelCast.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

namespace ondrix {
namespace {

struct Shape {
    virtual ~Shape() = default;
    int shapeData = 1;
};
struct Polygon : Shape {
    int corners = 0;
};
struct Square final : Polygon {};
struct Circle : Shape {};
struct Tagged {
    virtual ~Tagged() = default;
    long tag = 7;
};
struct Labelled : Shape, Tagged {};      // Tagged lies after Shape
struct TaggedFirst : Tagged, Polygon {};  // Polygon lies after Tagged
struct Left : Shape {};
struct Right : Shape {};
struct Pair : Left, Right, Tagged {};     // two Shapes: Shape is ambiguous from Tagged
struct Hidden : Shape, private Tagged {}; // Tagged is not reachable from outside
struct LeftA : Left {};
struct LeftB : Left {};
struct Twice : LeftA, LeftB {};          // two Lefts: the answer depends on the Shape asked from

struct Case {
    const char* name;
    std::function<bool()> agrees;
};

template <class T, class U>
Case sameAnswer(const char* name, U* source)
{
    return {name, [source] { return modelCast<T>(source) == dynamic_cast<T*>(source); }};
}

std::vector<Case> cases()
{
    static Square square;
    static Circle circle;
    static Labelled labelled;
    static TaggedFirst taggedFirst;
    static Pair pair;
    static Hidden hidden;
    static Twice twice;
    Shape* pairLeft = static_cast<Left*>(&pair);
    Shape* pairRight = static_cast<Right*>(&pair);
    Shape* twiceA = static_cast<LeftA*>(&twice);
    Shape* twiceB = static_cast<LeftB*>(&twice);
    return {
        sameAnswer<Polygon>("square to polygon", static_cast<Shape*>(&square)),
        sameAnswer<Square>("square to square", static_cast<Shape*>(&square)),
        sameAnswer<Polygon>("circle to polygon", static_cast<Shape*>(&circle)),
        sameAnswer<Circle>("square to circle", static_cast<Shape*>(&square)),
        sameAnswer<Tagged>("labelled shape across to its second base", static_cast<Shape*>(&labelled)),
        sameAnswer<Shape>("labelled tag across to its first base", static_cast<Tagged*>(&labelled)),
        sameAnswer<Labelled>("labelled tag down to the whole", static_cast<Tagged*>(&labelled)),
        sameAnswer<Polygon>("tag first to the polygon after it", static_cast<Tagged*>(&taggedFirst)),
        sameAnswer<const Tagged>("const polygon back to the tag", static_cast<const Shape*>(&taggedFirst)),
        sameAnswer<Left>("pair's left shape to left", pairLeft),
        sameAnswer<Left>("pair's right shape to left", pairRight),
        sameAnswer<Right>("pair's left shape to right", pairLeft),
        sameAnswer<Pair>("pair's right shape to the whole", pairRight),
        sameAnswer<Tagged>("pair's right shape to its tag", pairRight),
        sameAnswer<Shape>("pair's tag to its ambiguous shape", static_cast<Tagged*>(&pair)),
        sameAnswer<Right>("pair's tag to right", static_cast<Tagged*>(&pair)),
        sameAnswer<Left>("twice's first shape to its own left", twiceA),
        sameAnswer<Left>("twice's second shape to its own left", twiceB),
        sameAnswer<LeftB>("twice's first shape across to the second branch", twiceA),
        sameAnswer<Tagged>("hidden shape to its private base", static_cast<Shape*>(&hidden)),
        sameAnswer<Polygon>("no object", static_cast<Shape*>(nullptr)),
    };
}

TEST(ModelCastTest, AnswersAsDynamicCastAskedAgainInAnyOrder)
{
    const auto list = cases();
    for (int round = 0; round < 3; ++round) {
        for (std::size_t at = 0; at < list.size(); ++at) {
            // Forwards on even rounds, backwards on odd ones.
            const auto& one = list[round % 2 ? list.size() - 1 - at : at];
            EXPECT_TRUE(one.agrees()) << one.name << ", round " << round;
        }
    }
}

TEST(ModelCastTest, AnswersOnEachThread)
{
    const auto list = cases();
    std::vector<int> failures(list.size());
    std::thread other([&] {
        for (int round = 0; round < 2; ++round)
            for (std::size_t at = 0; at < list.size(); ++at)
                failures[at] += list[at].agrees() ? 0 : 1;
    });
    other.join();
    for (std::size_t at = 0; at < list.size(); ++at)
        EXPECT_EQ(failures[at], 0) << list[at].name;
}

TEST(ModelCastTest, SharedResultOwnsTheObject)
{
    std::shared_ptr<Shape> shape = std::make_shared<Labelled>();
    for (int round = 0; round < 2; ++round) {
        const auto tagged = modelCast<Tagged>(shape);
        ASSERT_EQ(tagged.get(), dynamic_cast<Tagged*>(shape.get()));
        EXPECT_EQ(tagged->tag, 7);
        EXPECT_EQ(shape.use_count(), 2);
    }
    EXPECT_EQ(modelCast<Circle>(shape), nullptr);
    EXPECT_EQ(shape.use_count(), 1);
}

}  // namespace
}  // namespace ondrix
