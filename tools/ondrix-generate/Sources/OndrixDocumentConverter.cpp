#include "OndrixGenerate/OndrixDocumentConverter.h"

#include "OndrixApp/Document/DocumentProcessingModel.h"

#include "OndrixKit/Generation/EncodingSettings.h"

#include "Foundation/NSDateFormatter.h"
#include "Foundation/URL.h"

namespace ondrix::generate {

ConvertedDocument OndrixDocumentConverter::convert(const std::string& path, const HeaderValues& header)
{
    const auto settings = [this, header] {
        const Calendar calendar(localeIdentifier_, timeZoneIdentifier_);
        std::optional<Date> date;
        if (header.date)
            date = calendar.date(header.date->year, header.date->month, header.date->day);
        return EncodingSettings(header.author, header.company, "Project", date.value_or(Date::now()),
                                localeIdentifier_, timeZoneIdentifier_);
    };
    lastModel_.reset();
    // Only the files' texts are written: each file's lines and their provenance go once its text is made.
    auto texts = std::make_shared<std::vector<ConvertedFile>>();
    auto model = DocumentProcessingModel::make(URL::fileURLWithPath(path), settings, [texts](GeneratorFile& file) {
        texts->push_back({file.fileName, file.text()});
        file.releaseContents();
    });

    // The model runs on the calling thread here; its last presentation event tells how the run ended.
    model->processXib();
    ConvertedDocument converted;
    const auto& ending = model->onPresentation().value();
    using Kind = DocumentProcessingModel::PresentationEvent::Kind;
    if (ending.kind() == Kind::failure) {
        converted.failure = ending.error()->userMessage();
        return converted;
    }
    if (ending.kind() == Kind::compatibility) {
        converted.compatibility = std::string(watchKitCompatibilityMessage());
        return converted;
    }
    for (const auto& error : model->errors().value())
        converted.problems.push_back(error.message());
    converted.files = std::move(*texts);
    lastModel_ = std::move(model);
    return converted;
}

}  // namespace ondrix::generate
