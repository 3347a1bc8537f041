#include "OndrixKit/Generation/Generator/GeneratorFile.h"

namespace ondrix {

std::string GeneratorFile::text() const
{
    std::size_t size = 0;
    for (const auto& line : contents)
        size += line->code().string().size();
    std::string text;
    text.reserve(size);
    for (const auto& line : contents)
        text += line->code().string();
    return text;
}

std::vector<OndrixError> GeneratorResult::allProcessingErrors() const
{
    std::vector<OndrixError> errors;
    for (const auto& file : files)
        errors.insert(errors.end(), file.processingErrors.begin(), file.processingErrors.end());
    errors.insert(errors.end(), processingErrors.begin(), processingErrors.end());
    return errors;
}

std::vector<OndrixError> GeneratorResult::allEncodingErrors() const
{
    std::vector<OndrixError> errors;
    for (const auto& file : files)
        errors.insert(errors.end(), file.encodingErrors.begin(), file.encodingErrors.end());
    return errors;
}

}  // namespace ondrix
