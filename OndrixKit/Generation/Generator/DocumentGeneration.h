#pragma once
// One document from file to generated files, as the document pipeline runs it: read the bytes, build
// the node tree and the element tree, then generate every top-level object, not strictly.

#include "OndrixKit/Generation/Generator/GeneratorFile.h"
#include "OndrixKit/Parsing/Elements/Document/GenerationSource.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ondrix {

class EncodingSettings;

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
