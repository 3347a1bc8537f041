#pragma once
// What one generation run gives back: one file per top-level object, each with its lines and the
// problems of the object's subtree.

#include "OndrixKit/Parsing/Elements/Base/OndrixError.h"
#include "OndrixKit/Parsing/Elements/Base/TargetRuntime.h"
#include "OndrixKit/Parsing/Encoding/SourceIdentity.h"

#include <functional>
#include <string>
#include <vector>

namespace ondrix {

struct GeneratorFile {
    // The object's "id" value, or "" when it has none.
    std::string objectID;
    std::string fileName;
    // Every line's code ends with one line feed.
    std::vector<SourceIdentityPtr> contents;
    std::vector<OndrixError> processingErrors;
    std::vector<OndrixError> encodingErrors;

    // The lines' code texts joined.
    std::string text() const;
};

// Sees each file as soon as it is generated, before it joins the result. A caller that needs only the
// text may take the lines away, so that only one file's lines and their provenance are held at a time.
using GeneratedFileHandler = std::function<void(GeneratorFile&)>;

struct GeneratorResult {
    TargetRuntime runtime = TargetRuntime::iOS;
    std::vector<GeneratorFile> files;
    // The problems of top-level objects that got no file: their toolkit has no class for them.
    std::vector<OndrixError> processingErrors;

    // Each file's list, in file order, then the result's own.
    std::vector<OndrixError> allProcessingErrors() const;
    std::vector<OndrixError> allEncodingErrors() const;
};

}  // namespace ondrix
