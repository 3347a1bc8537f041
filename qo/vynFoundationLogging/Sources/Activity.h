#pragma once
// Named activities that group the log lines of one piece of work. This platform keeps no activity
// trace, so activities are bare handles; blocks still run wherever an activity would run them.

#include "vynRuntime/ImageHandle.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace qo {

// A set of activity flags.
struct ActivityOptions {
    std::uint32_t rawValue = 0;

    constexpr ActivityOptions() = default;
    constexpr explicit ActivityOptions(std::uint32_t raw) : rawValue(raw) {}
    constexpr ActivityOptions(std::initializer_list<ActivityOptions> options)
    {
        for (auto option : options) rawValue |= option.rawValue;
    }
    constexpr bool contains(ActivityOptions other) const { return (rawValue & other.rawValue) == other.rawValue; }
    constexpr ActivityOptions operator|(ActivityOptions other) const { return ActivityOptions(rawValue | other.rawValue); }
    constexpr ActivityOptions operator&(ActivityOptions other) const { return ActivityOptions(rawValue & other.rawValue); }
    friend constexpr bool operator==(ActivityOptions, ActivityOptions) = default;

    static const ActivityOptions default_;
    static const ActivityOptions detached;
    static const ActivityOptions ifNonePresent;
};

class Activity {
public:
    using Handle = std::uint64_t;
    using Body = std::function<void()>;

    using Options = ActivityOptions;

    // A new activity below the current one; absent without an image handle.
    explicit Activity(std::string_view description, ImageHandle dso = QO_CALLER_IMAGE, Options options = {});
    // A new activity below the parent (the current activity when none is given).
    Activity(std::string_view description, ImageHandle dso, std::optional<Activity> parent, Options options);

    // The special activities "none" and "current".
    static const Activity& none();
    static const Activity& current();

    // Runs the body inside a new activity, before returning; does nothing without an image handle.
    static void initiate(std::string_view description, ImageHandle dso, Options options, const Body& body);
    static void labelUserAction(std::string_view description, ImageHandle dso = QO_CALLER_IMAGE);

    const std::optional<Handle>& activity() const { return activity_; }
    // Runs the body inside this activity; does nothing when it is absent.
    void apply(const Body& body) const;

    // Enters an activity for a stretch of code, until leave() on the same thread.
    class Scope {
    public:
        explicit Scope(std::string_view description, ImageHandle dso = QO_CALLER_IMAGE, Options options = {});
        explicit Scope(const Activity& activity);

        const std::array<std::uint64_t, 2>& state() const { return state_; }
        void leave();

    private:
        std::array<std::uint64_t, 2> state_{};
    };

private:
    explicit Activity(std::optional<Handle> handle) : activity_(handle) {}

    std::optional<Handle> activity_;
};

inline constexpr ActivityOptions ActivityOptions::default_{0};
inline constexpr ActivityOptions ActivityOptions::detached{1};
inline constexpr ActivityOptions ActivityOptions::ifNonePresent{2};

} // namespace qo
