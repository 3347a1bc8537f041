#include "OndrixGenerate/OndrixDocumentConverter.h"

#include "OndrixKit/Generation/EncodingSettings.h"
#include "OndrixKit/Generation/Generator/DocumentGeneration.h"

#include "Foundation/NSDateFormatter.h"

#include <exception>

namespace ondrix::generate {

ConvertedDocument OndrixDocumentConverter::convert(const std::string& path, const HeaderValues& header)
{
    ConvertedDocument converted;
    GenerationSource source;
    try {
        source = readGenerationSource(path);
    } catch (const std::exception& error) {
        converted.failure = error.what();
        return converted;
    }
    if (!isGenerated(source)) {
        converted.compatibility = std::string(watchKitCompatibilityMessage());
        return converted;
    }

    const Calendar calendar(localeIdentifier_, timeZoneIdentifier_);
    std::optional<Date> date = Date::now();
    if (header.date)
        date = calendar.date(header.date->year, header.date->month, header.date->day);
    const EncodingSettings settings(header.author, header.company, "Project", date.value_or(Date::now()),
                                    localeIdentifier_, timeZoneIdentifier_);
    try {
        const auto result = generateFiles(source, settings);
        for (const auto& error : flattenErrors(result))
            converted.problems.push_back(error.description());
        for (const auto& file : result.files)
            converted.files.push_back({file.fileName, file.text()});
    } catch (const std::exception& error) {
        converted.failure = error.what();
    }
    return converted;
}

}  // namespace ondrix::generate
