#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qo {

// Which moments an observer of a contextual observable property hears of.
enum class ObservablePropertyChangeKind { New, Old, Initial };

// A set of options over an integer raw value.
struct ObservablePropertyObservingOption {
    int rawValue = 0;

    static const ObservablePropertyObservingOption Initial;
    static const ObservablePropertyObservingOption New;
    static const ObservablePropertyObservingOption Old;

    constexpr bool contains(ObservablePropertyObservingOption other) const
    {
        return (rawValue & other.rawValue) == other.rawValue;
    }

    friend constexpr ObservablePropertyObservingOption operator|(ObservablePropertyObservingOption a,
                                                                 ObservablePropertyObservingOption b)
    {
        return {a.rawValue | b.rawValue};
    }
    friend constexpr ObservablePropertyObservingOption operator&(ObservablePropertyObservingOption a,
                                                                 ObservablePropertyObservingOption b)
    {
        return {a.rawValue & b.rawValue};
    }
    friend constexpr bool operator==(ObservablePropertyObservingOption, ObservablePropertyObservingOption) = default;

    // The reflection, for debugging: "Initial", "New" and "Old", each with whether it is set.
    std::vector<std::pair<std::string, bool>> reflection() const
    {
        return {{"Initial", contains(Initial)}, {"New", contains(New)}, {"Old", contains(Old)}};
    }
};

inline constexpr ObservablePropertyObservingOption ObservablePropertyObservingOption::Initial{1};
inline constexpr ObservablePropertyObservingOption ObservablePropertyObservingOption::New{2};
inline constexpr ObservablePropertyObservingOption ObservablePropertyObservingOption::Old{4};

} // namespace qo
