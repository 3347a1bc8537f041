#pragma once
// What the command needs of the converter: one document in, its generated files and problems out.

#include "OndrixGenerate/GenerateOptions.h"

#include <optional>
#include <string>
#include <vector>

namespace ondrix::generate {

struct ConvertedFile {
    std::string fileName;
    std::string text;
};

struct ConvertedDocument {
    // Set when the document could not be read or parsed; nothing else is then.
    std::optional<std::string> failure;
    // Set when the document's platform has no generated code (watchKit).
    std::optional<std::string> compatibility;
    std::vector<ConvertedFile> files;
    // The descriptions of the document's processing and encoding errors, in report order.
    std::vector<std::string> problems;
};

struct HeaderValues {
    std::string author;
    std::string company;
    std::optional<CalendarDay> date;
};

class DocumentConverter {
public:
    virtual ~DocumentConverter() = default;
    virtual ConvertedDocument convert(const std::string& path, const HeaderValues& header) = 0;
};

}  // namespace ondrix::generate
