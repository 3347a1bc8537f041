#pragma once
// One document from file to generated files, as the document pipeline runs it: read the bytes, build
// the node tree and the element tree, then generate every top-level object, not strictly.

#include "OndrixKit/Generation/Generator/GeneratorFile.h"

#include "Foundation/Data.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ondrix {

class DocumentElement;
class EncodingSettings;

struct GenerationSource {
    Data data;
    std::shared_ptr<DocumentElement> document;
};

// The most a document may hold: far more than any real one, far less than a machine's memory (reading
// and converting takes about twenty times the document).
inline constexpr std::size_t maximumDocumentSize = 64 * 1024 * 1024;

// Throws what reading the file, the XML reader or the parse entry throws; a document must be a regular
// file of at most maximumDocumentSize bytes.
GenerationSource readGenerationSource(const std::string& path);
GenerationSource parseGenerationSource(Data data);

// Documents of this runtime get no files; the pipeline shows watchKitCompatibilityMessage instead.
bool isGenerated(const GenerationSource& source);
std::string_view watchKitCompatibilityMessage();

// Not strict, every top-level object; the processing errors are reported, not thrown. Each file passes
// through onFile, when given, as it is generated.
GeneratorResult generateFiles(const GenerationSource& source, const EncodingSettings& settings,
                              const GeneratedFileHandler& onFile = {});

// Every file's processing errors, file by file, then every file's encoding errors.
std::vector<OndrixError> flattenErrors(const GeneratorResult& result);

}  // namespace ondrix
