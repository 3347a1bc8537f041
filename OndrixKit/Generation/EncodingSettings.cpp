#include "OndrixKit/Generation/EncodingSettings.h"

#include "Foundation/NSDateFormatter.h"

namespace ondrix {

EncodingSettings::EncodingSettings(std::string author, std::string company, std::string project, const Date& date)
    : EncodingSettings(std::move(author), std::move(company), std::move(project), date, {}, {}) {}

EncodingSettings::EncodingSettings(std::string author, std::string company, std::string project, const Date& date,
                                   const std::string& localeIdentifier, const std::string& timeZoneIdentifier)
    : copyright_{std::to_string(Calendar(localeIdentifier, timeZoneIdentifier).component(Calendar::Component::year, date)),
                 std::move(company)},
      author_(std::move(author)),
      project_(std::move(project)),
      date_(NSDateFormatter::localizedStringFromDate(date, NSDateFormatterShortStyle, NSDateFormatterNoStyle,
                                                     localeIdentifier, timeZoneIdentifier)
                .utf8()) {}

std::vector<SourceCode> HeaderTemplate::code() const {
    using ID = SourceCode::CommentID;
    const auto generic = [](std::string text) { return SourceCode::commentToken(std::move(text), ID::generic); };
    const auto lead = generic("//  ");
    return {
        generic("//"),
        lead + SourceCode::commentToken(file_, ID::fileName),
        lead + SourceCode::commentToken(project_, ID::projectName),
        generic("//"),
        lead + generic("Created by ") + SourceCode::commentToken(author_, ID::author) + generic(" on ") +
            SourceCode::commentToken(date_, ID::date) + generic("."),
        lead + generic("Copyright \xC2\xA9 ") + SourceCode::commentToken(copyright_.year, ID::copyrightYear) +
            SourceCode::space() + SourceCode::commentToken(copyright_.company, ID::copyrightCompany) +
            generic(". All rights reserved."),
        generic("//"),
    };
}

}  // namespace ondrix
