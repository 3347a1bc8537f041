/*
 * Prepares the texts of a file's header comment and renders them as seven comment lines. The year
 * and the short date become text once, when the settings are built, so rendering needs no calendar
 * or locale. While rendering, each variable text is reduced to a single line and tagged with an id
 * that tells which part of the header it is.
 */
#include "OndrixKit/Generation/EncodingSettings.h"

#include "Foundation/NSDateFormatter.h"

namespace ondrix {

EncodingSettings::EncodingSettings(std::string author, std::string company, std::string project, const Date& date)
    : EncodingSettings(std::move(author), std::move(company), std::move(project), date, {}, {}) {}

// The year and the date text use the same locale and time zone, so close to New Year they cannot
// be split by different zones.
EncodingSettings::EncodingSettings(std::string author, std::string company, std::string project, const Date& date,
                                   const std::string& localeIdentifier, const std::string& timeZoneIdentifier)
    : copyright_{std::to_string(Calendar(localeIdentifier, timeZoneIdentifier).component(Calendar::Component::year, date)),
                 std::move(company)},
      author_(std::move(author)),
      project_(std::move(project)),
      date_(NSDateFormatter::localizedStringFromDate(date, NSDateFormatterShortStyle, NSDateFormatterNoStyle,
                                                     localeIdentifier, timeZoneIdentifier)
                .utf8()) {}

namespace {

// A text of a comment line: each line break (CR, LF or CR LF) becomes one space, so that no text of the
// settings can end the comment.
std::string singleLine(std::string_view text) {
    std::string line;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\r' || text[at] == '\n') {
            // A CR LF pair counts as one break: "a\r\nb" becomes "a b", while "a\n\rb" gets two
            // spaces.
            if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
                ++at;
            line += ' ';
        } else {
            line += text[at];
        }
    }
    return line;
}

SourceCode commentText(std::string_view text, SourceCode::CommentID id) {
    return SourceCode::commentToken(singleLine(text), id);
}

}  // namespace

std::vector<SourceCode> HeaderTemplate::code() const {
    using ID = SourceCode::CommentID;
    // For fixed text only, which holds no line break and so needs no singleLine().
    const auto generic = [](std::string text) { return SourceCode::commentToken(std::move(text), ID::generic); };
    const auto lead = generic("//  ");
    return {
        generic("//"),
        lead + commentText(file_, ID::fileName),
        lead + commentText(project_, ID::projectName),
        generic("//"),
        lead + generic("Created by ") + commentText(author_, ID::author) + generic(" on ") +
            commentText(date_, ID::date) + generic("."),
        lead + generic("Copyright \xC2\xA9 ") + commentText(copyright_.year, ID::copyrightYear) +
            SourceCode::space() + commentText(copyright_.company, ID::copyrightCompany) +
            generic(". All rights reserved."),
        generic("//"),
    };
}

}  // namespace ondrix
