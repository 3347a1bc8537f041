#pragma once
// The converter of the document pipeline behind the command's interface.

#include "OndrixGenerate/DocumentConverter.h"

namespace ondrix::generate {

class OndrixDocumentConverter : public DocumentConverter {
public:
    // Empty identifiers use the process's locale and time zone for the header date.
    explicit OndrixDocumentConverter(std::string localeIdentifier = {}, std::string timeZoneIdentifier = {})
        : localeIdentifier_(std::move(localeIdentifier)), timeZoneIdentifier_(std::move(timeZoneIdentifier)) {}

    ConvertedDocument convert(const std::string& path, const HeaderValues& header) override;

private:
    std::string localeIdentifier_;
    std::string timeZoneIdentifier_;
};

}  // namespace ondrix::generate
