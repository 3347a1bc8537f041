#pragma once
// The values of one generation run that do not come from the document, and the header comment
// written from them at the top of every generated file.

#include "Foundation/Date.h"
#include "OndrixKit/Parsing/Encoding/EncodingContext.h"
#include "OndrixKit/Parsing/Encoding/SourceCode.h"

#include <string>
#include <vector>

namespace ondrix {

struct Copyright {
    std::string year;
    std::string company;
    friend bool operator==(const Copyright&, const Copyright&) = default;
};

class EncodingSettings : public EncodingContext {
public:
    // The date is written as the current locale's short date; the year is taken from it in the current calendar.
    EncodingSettings(std::string author, std::string company, std::string project, const Date& date);
    // The same with a fixed locale and time zone ("en_GB", "Europe/London").
    EncodingSettings(std::string author, std::string company, std::string project, const Date& date,
                     const std::string& localeIdentifier, const std::string& timeZoneIdentifier);

    SwiftVersion swiftVersion() const override { return swiftVersion_; }
    void setSwiftVersion(SwiftVersion version) { swiftVersion_ = version; }
    const std::string& indent() const override { return indent_; }
    void setIndent(std::string indent) { indent_ = std::move(indent); }
    const Copyright& copyright() const { return copyright_; }
    void setCopyright(Copyright copyright) { copyright_ = std::move(copyright); }
    const std::string& author() const { return author_; }
    const std::string& project() const { return project_; }
    const std::string& date() const { return date_; }
    void setDate(std::string date) { date_ = std::move(date); }

private:
    SwiftVersion swiftVersion_ = SwiftVersion::v5_0_0;
    std::string indent_ = "   ";
    Copyright copyright_;
    std::string author_;
    std::string project_;
    std::string date_;
};

class HeaderTemplate {
public:
    HeaderTemplate(std::string file, std::string project, std::string author, std::string date, Copyright copyright)
        : file_(std::move(file)), project_(std::move(project)), author_(std::move(author)), date_(std::move(date)),
          copyright_(std::move(copyright)) {}
    virtual ~HeaderTemplate() = default;

    // The seven comment lines, each piece carrying its comment token.
    virtual std::vector<SourceCode> code() const;

private:
    std::string file_;
    std::string project_;
    std::string author_;
    std::string date_;
    Copyright copyright_;
};

}  // namespace ondrix
