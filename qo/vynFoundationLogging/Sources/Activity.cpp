/*
 * Gives each activity a number from a process-wide counter, or no number when there is no image
 * handle, in which case bodies passed to it are skipped. A scope only copies the number into its
 * state and clears it on leaving.
 */
#include "vynFoundationLogging/Activity.h"

#include <atomic>

namespace qo {

namespace {

constexpr Activity::Handle noneHandle = 0;
constexpr Activity::Handle currentHandle = 1;

std::optional<Activity::Handle> makeActivity(ImageHandle dso)
{
    // Starts at 2 because 0 and 1 are taken by the two special activities. Being atomic, it gives
    // threads distinct handles without a lock.
    static std::atomic<Activity::Handle> next{currentHandle + 1};
    if (!dso) return std::nullopt;
    return next++;
}

} // namespace

Activity::Activity(std::string_view, ImageHandle dso, Options) : activity_(makeActivity(dso)) {}

Activity::Activity(std::string_view, ImageHandle dso, std::optional<Activity>, Options)
    : activity_(makeActivity(dso))
{
}

const Activity& Activity::none()
{
    static const Activity activity{std::optional<Handle>(noneHandle)};
    return activity;
}

const Activity& Activity::current()
{
    static const Activity activity{std::optional<Handle>(currentHandle)};
    return activity;
}

void Activity::initiate(std::string_view, ImageHandle dso, Options, const Body& body)
{
    if (dso) body();
}

void Activity::labelUserAction(std::string_view, ImageHandle) {}

void Activity::apply(const Body& body) const
{
    if (activity_) body();
}

Activity::Scope::Scope(std::string_view description, ImageHandle dso, Options options)
{
    Activity activity(description, dso, options);
    // For an absent activity the state stays zero, the same value that the "none" activity gives.
    if (activity.activity()) state_[0] = *activity.activity();
}

Activity::Scope::Scope(const Activity& activity)
{
    if (activity.activity()) state_[0] = *activity.activity();
}

void Activity::Scope::leave()
{
    state_ = {};
}

} // namespace qo
