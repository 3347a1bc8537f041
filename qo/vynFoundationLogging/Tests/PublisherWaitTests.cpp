/*
 * Checks that wait() turns an asynchronous publisher into a blocking call that returns the last
 * value, rethrows the publisher's failure, or throws a PublisherWaitError. A scripted publisher
 * plays back values and an ending from a background queue, so each outcome can be set up as plain
 * data.
 */
#include "vynFoundationLogging/PublisherWait.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

using namespace qo;

namespace {

// Sends its values on a background queue after subscription, then completes after a delay, unless
// it never completes.
class ScriptedPublisher : public Publisher<int> {
public:
    struct Script {
        std::vector<int> values;
        enum class End { finish, fail, never } end = End::finish;
        // Holds back the completion only, in seconds; the values are sent without waiting.
        double delay = 0;
    };

    explicit ScriptedPublisher(Script script) : script_(std::move(script)) {}

    AnyCancellable sink(ReceiveCompletion completion, ReceiveValue value) override
    {
        // The block owns a copy of the script, so it doesn't depend on the publisher still being
        // alive when it runs.
        auto script = script_;
        DispatchQueue::global().async([script, completion, value] {
            for (int v : script.values) value(v);
            if (script.end == Script::End::never) return;
            if (script.delay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(script.delay));
            completion(script.end == Script::End::fail ? std::make_exception_ptr(std::runtime_error("broken"))
                                                       : nullptr);
        });
        // Cancelling does nothing, so the scripted block runs to its end even after wait() has
        // given up.
        return AnyCancellable([] {});
    }

private:
    Script script_;
};

std::shared_ptr<Publisher<int>> scripted(ScriptedPublisher::Script script)
{
    return std::make_shared<ScriptedPublisher>(std::move(script));
}

using End = ScriptedPublisher::Script::End;

TEST(PublisherWait, GivesTheLastValue)
{
    EXPECT_EQ(wait(scripted({{1, 2, 3}}), 5), 3);
    EXPECT_EQ(wait(scripted({{4}}), 5, DispatchQueue("given")), 4);
}

TEST(PublisherWait, Errors)
{
    struct Case {
        ScriptedPublisher::Script script;
        double timeout;
        std::optional<PublisherWaitError::Kind> kind;  // none: the publisher's own failure
    };
    // A failure wins over values already received, as with 1 and 2 in the second case. A value
    // without a completion is no result either: the last case would complete after 1, but the
    // timeout of 0.05 comes first.
    const Case cases[] = {
        {{{}, End::finish}, 5, PublisherWaitError::Kind::noResult},
        {{{1, 2}, End::fail}, 5, std::nullopt},
        {{{}, End::fail}, 5, std::nullopt},
        {{{1}, End::never}, 0.05, PublisherWaitError::Kind::timedOut},
        {{{1}, End::finish, 1}, 0.05, PublisherWaitError::Kind::timedOut},
    };
    for (const auto& c : cases) {
        try {
            wait(scripted(c.script), c.timeout);
            ADD_FAILURE() << "no error";
        } catch (const PublisherWaitError& error) {
            // In cases that expect the publisher's own failure, kind is empty, so a
            // PublisherWaitError arriving there fails this comparison.
            EXPECT_EQ(std::optional(error.kind()), c.kind);
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(c.kind, std::nullopt);
            EXPECT_STREQ(error.what(), "broken");
        }
    }
}

} // namespace
