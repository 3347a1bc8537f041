#pragma once
// The command line of ondrix-generate:
//   ondrix-generate [--output DIR] [--author NAME] [--company NAME] [--date YYYY-MM-DD] FILE...

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ondrix::generate {

struct CalendarDay {
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const CalendarDay&, const CalendarDay&) = default;
};

struct GenerateOptions {
    std::optional<std::string> outputDirectory;
    std::string author = "Author";
    std::string company = "Company";
    // Today when absent.
    std::optional<CalendarDay> date;
    std::vector<std::string> files;
    bool showsHelp = false;
};

struct UsageError {
    std::string message;
};

// The arguments after the program name. "--" ends the options.
std::variant<GenerateOptions, UsageError> parseArguments(const std::vector<std::string>& arguments);

// Exactly YYYY-MM-DD naming a day that exists.
std::optional<CalendarDay> parseCalendarDay(const std::string& text);

std::string usageText();

}  // namespace ondrix::generate
