/*
 * Checks which observers of a contextual property are called, in what order, and with which value,
 * kind and sender. Recorders log the calls as comparable records, and the tests compare whole
 * logs, so an extra, missing or misordered call fails as well as a wrong one. The last test covers
 * the option set by itself.
 */
#include "vynFoundationObservables/ContextualObservableProperty.h"

#include <gtest/gtest.h>

#include <string>

namespace qo {
namespace {

using Option = ObservablePropertyObservingOption;
using Kind = ObservablePropertyChangeKind;

struct Call {
    int value;
    Kind kind;
    // Compared by address; null stands for a change that named no sender.
    const void* sender;
    friend bool operator==(const Call&, const Call&) = default;
};

struct Recorder {
    std::vector<Call> calls;
    // The closure holds a pointer to this recorder, so the recorder must stay in place while the
    // subscription can still fire.
    auto handler()
    {
        return [this](const int& value, Kind kind, const void* sender) { calls.push_back({value, kind, sender}); };
    }
};

// Its address serves as a recognisable sender; the value is not read.
int sender;

struct ChangeCase {
    const char* name;
    Option options;
    std::vector<Call> expected; // subscribing to 1, then set(2, &sender)
};

class ContextualChangeTest : public ::testing::TestWithParam<ChangeCase> {};

// With New and Old together the log is {1, Old} then {2, New}: the old value is announced ahead of
// the new one. Initial alone hears the subscription and nothing of the later set().
TEST_P(ContextualChangeTest, ObserversHearTheMomentsTheyAskedFor)
{
    ContextualObservableProperty<int> property(1);
    Recorder recorder;
    auto subscription = property.observe(GetParam().options, recorder.handler());
    property.set(2, &sender);
    EXPECT_EQ(recorder.calls, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Options, ContextualChangeTest,
    ::testing::Values(ChangeCase{"Old", Option::Old, {{1, Kind::Old, &sender}}},
                      ChangeCase{"New", Option::New, {{2, Kind::New, &sender}}},
                      ChangeCase{"NewOld", Option::New | Option::Old, {{1, Kind::Old, &sender}, {2, Kind::New, &sender}}},
                      ChangeCase{"Initial", Option::Initial, {{1, Kind::Initial, nullptr}}},
                      ChangeCase{"All", Option::Initial | Option::New | Option::Old,
                                 {{1, Kind::Initial, nullptr}, {1, Kind::Old, &sender}, {2, Kind::New, &sender}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContextualObservablePropertyTest, EverySubscriptionReannouncesInitialToInitialObservers)
{
    ContextualObservableProperty<int> property(3);
    Recorder first, second;
    auto a = property.observe(Option::Initial, first.handler());
    // Subscribing the second observer calls the first one again with 3, although the newcomer
    // asked just for New and itself hears nothing.
    auto b = property.observe(Option::New, second.handler());
    EXPECT_EQ(first.calls, (std::vector<Call>{{3, Kind::Initial, nullptr}, {3, Kind::Initial, nullptr}}));
    EXPECT_TRUE(second.calls.empty());
}

TEST(ContextualObservablePropertyTest, TheSenderIsPassedOnlyForTheChangeItMade)
{
    ContextualObservableProperty<int> property(1);
    Recorder recorder;
    auto subscription = property.observe(Option::New, recorder.handler());
    property.set(5, &sender);
    property.setValue(6);
    // An empty optional leaves the value alone and calls nobody, so the log goes from 6 straight
    // to 7.
    property.set(std::optional<int>(), &sender); // ignored
    property.set(std::optional<int>(7), nullptr);
    EXPECT_EQ(recorder.calls, (std::vector<Call>{{5, Kind::New, &sender}, {6, Kind::New, nullptr}, {7, Kind::New, nullptr}}));
    EXPECT_EQ(property.value(), 7);
}

TEST(ContextualObservablePropertyTest, RemovingByIdentifierRemovesOnlyThoseObservers)
{
    ContextualObservableProperty<int> property(0);
    Recorder tagged, other, plain;
    auto a = property.observe(Option::New, std::string("tag"), tagged.handler());
    auto b = property.observe(Option::New, std::string("other"), other.handler());
    auto c = property.observe(Option::New, plain.handler());
    // Removal goes by the identifier given at subscription; the observer registered without one is
    // untouched.
    property.removeObserver(std::string("tag"));
    property.setValue(1);
    EXPECT_TRUE(tagged.calls.empty());
    EXPECT_EQ(other.calls.size(), 1u);
    EXPECT_EQ(plain.calls.size(), 1u);
}

TEST(ContextualObservablePropertyTest, OptionReflectionListsEachOption)
{
    using Children = std::vector<std::pair<std::string, bool>>;
    // 5 is 1 | 4, so Initial and Old are set while the bit for New, 2, is clear.
    EXPECT_EQ(Option{5}.reflection(), (Children{{"Initial", true}, {"New", false}, {"Old", true}}));
    EXPECT_EQ((Option::Initial | Option::Old).rawValue, 5);
    EXPECT_TRUE((Option::New | Option::Old).contains(Option::Old));
    EXPECT_FALSE(Option::New.contains(Option::Old));
}

} // namespace
} // namespace qo
