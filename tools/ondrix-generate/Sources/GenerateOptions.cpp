/*
 * Turns the argument list into either a full set of options or one usage error, stopping at the
 * first mistake. Files and options may be mixed until "--", and a repeated option keeps its last
 * value. A date is checked down to the day of its month before it is accepted.
 */
#include "OndrixGenerate/GenerateOptions.h"

#include <cctype>

namespace ondrix::generate {
namespace {

bool isLeapYear(int year)
{
    // Century years are leap only when 400 divides them: 2000 has a 29 February, 1900 has not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must be 1 to 12, as it indexes the table less one; parseCalendarDay checks that before
    // calling.
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

std::optional<int> digits(const std::string& text, std::size_t from, std::size_t count)
{
    int value = 0;
    // The caller must keep from + count within the text. Each digit moves the value up one place,
    // so "2024" goes 2, 20, 202, 2024.
    for (std::size_t i = from; i < from + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<CalendarDay> parseCalendarDay(const std::string& text)
{
    // Checking the length first makes the fixed offsets here and in the digit ranges below valid.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto year = digits(text, 0, 4);
    const auto month = digits(text, 5, 2);
    const auto day = digits(text, 8, 2);
    if (!year || !month || !day || *year == 0 || *month < 1 || *month > 12)
        return std::nullopt;
    // The month is known to be in range by now. 2023-02-29 ends here, since 29 is more than 28.
    if (*day < 1 || *day > daysInMonth(*year, *month))
        return std::nullopt;
    return CalendarDay{*year, *month, *day};
}

std::variant<GenerateOptions, UsageError> parseArguments(const std::vector<std::string>& arguments)
{
    GenerateOptions options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // An empty argument and a lone "-" count as files, as does everything after "--", even a
        // name that starts with a dash.
        if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            options.files.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            // The loop goes on after this, so a later unknown option still gives a usage error
            // instead of the help.
            options.showsHelp = true;
            continue;
        }
        // Names must match exactly, so "--output=DIR" is unknown. This test precedes the one for a
        // value, so an unknown last option is not said to need one.
        if (argument != "--output" && argument != "--author" && argument != "--company" && argument != "--date")
            return UsageError{"unknown option " + argument};
        if (i + 1 == arguments.size())
            return UsageError{argument + " needs a value"};
        // The next argument is taken whatever it looks like: "--author --date" makes "--date" the
        // author.
        const std::string& value = arguments[++i];
        if (argument == "--output") {
            if (value.empty())
                return UsageError{"--output needs a folder"};
            options.outputDirectory = value;
        } else if (argument == "--author") {
            options.author = value;
        } else if (argument == "--company") {
            options.company = value;
        } else {
            options.date = parseCalendarDay(value);
            if (!options.date)
                return UsageError{"--date takes a day as YYYY-MM-DD, not \"" + value + "\""};
        }
    }
    if (!options.showsHelp && options.files.empty())
        return UsageError{"no document given"};
    return options;
}

std::string usageText()
{
    return "usage: ondrix-generate [--output DIR] [--author NAME] [--company NAME] [--date YYYY-MM-DD] FILE...\n"
           "\n"
           "Converts Interface Builder documents (.xib, .storyboard) into Swift source files.\n"
           "\n"
           "  --output DIR         write the files into DIR (made when missing) instead of printing them\n"
           "  --author NAME        the author named in each file's header (default \"Author\")\n"
           "  --company NAME       the company named in the copyright line (default \"Company\")\n"
           "  --date YYYY-MM-DD    the date written in the header (default today)\n"
           "  --help               show this text\n"
           "\n"
           "Problems go to standard error. Exit status: 0 when every document was generated,\n"
           "1 when a document could not be read or parsed or a file could not be written, 2 for a usage error.\n";
}

}  // namespace ondrix::generate
