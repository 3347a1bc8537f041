#include "vynRuntime/RunApplication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An application class with the members the runner uses, recording its calls.
class RecordingApplication {
public:
    enum class ActivationPolicy { regular = 0, accessory = 1 };

    // Static, because fetching the shared object is itself a static call to be recorded. The test
    // therefore empties it first.
    static inline std::vector<std::string> calls;

    template <class Subclass>
    static Subclass& sharedApplication()
    {
        static Subclass shared;
        calls.push_back("shared");
        return shared;
    }
    bool setActivationPolicy(ActivationPolicy policy)
    {
        // A policy other than regular is noted as "other" and fails the comparison.
        calls.push_back(policy == ActivationPolicy::regular ? "regular" : "other");
        return true;
    }
    void run() { calls.push_back("run"); }
};

class Subclass : public RecordingApplication {};

}  // namespace

TEST(RunApplication, MakesTheSharedApplicationOfTheClassRegularThenRunsIt)
{
    RecordingApplication::calls.clear();
    qo::runApplication<Subclass>();
    EXPECT_EQ(RecordingApplication::calls, (std::vector<std::string>{"shared", "regular", "run"}));
}
