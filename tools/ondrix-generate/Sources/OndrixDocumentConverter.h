#pragma once
// The converter of the document pipeline behind the command's interface.

#include "OndrixGenerate/DocumentConverter.h"

#include <memory>

namespace ondrix {
class DocumentProcessingModel;
}

namespace ondrix::generate {

class OndrixDocumentConverter : public DocumentConverter {
public:
    // Empty identifiers use the process's locale and time zone for the header date.
    explicit OndrixDocumentConverter(std::string localeIdentifier = {}, std::string timeZoneIdentifier = {})
        : localeIdentifier_(std::move(localeIdentifier)), timeZoneIdentifier_(std::move(timeZoneIdentifier)) {}

    // The last document's model stays until the next conversion or the converter's end, so that a process
    // that exits after its last document can leave tearing it down to the system.
    ConvertedDocument convert(const std::string& path, const HeaderValues& header) override;

private:
    std::shared_ptr<DocumentProcessingModel> lastModel_;
    std::string localeIdentifier_;
    std::string timeZoneIdentifier_;
};

}  // namespace ondrix::generate
