#pragma once
// What one generation run gives back: one file per top-level object, each with its lines and the
// problems of the object's subtree.

#include "OndrixKit/Generation/Context/IndentedLine.h"
#include "OndrixKit/Parsing/Elements/Base/OndrixError.h"
#include "OndrixKit/Parsing/Elements/Base/TargetRuntime.h"
#include "OndrixKit/Parsing/Encoding/SourceIdentity.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ondrix {

struct GeneratorFile {
    // The object's "id" value, or "" when it has none.
    std::string objectID;
    std::string fileName;
    std::vector<OndrixError> processingErrors;
    std::vector<OndrixError> encodingErrors;

    GeneratorFile() = default;
    // A file laid out by the generator: its lines are written from the layout when they are first asked for,
    // and its text straight from the layout until then.
    GeneratorFile(IndentedLines layout, SourceCode step, SourceCode terminator);

    // The lines as written; every line's code ends with one line feed. Made on the first call, once for the
    // file and all its copies; the lines given or changed through the second form are this copy's own.
    const std::vector<SourceIdentityPtr>& contents() const;
    std::vector<SourceIdentityPtr>& contents();
    // The lines' code texts joined.
    std::string text() const;
    // Whether the file has no line, without writing them.
    bool isEmpty() const;
    // Lets go of the lines and of the layout they are written from, for a caller that has taken the text.
    void releaseContents();

private:
    struct Layout {
        IndentedLines lines;
        SourceCode step;
        SourceCode terminator;
    };
    // The layout until the lines are written, then the lines; shared by the copies of a file until one of
    // them changes its lines.
    struct Lines {
        std::shared_ptr<const Layout> layout;
        std::optional<std::vector<SourceIdentityPtr>> written;
    };

    std::shared_ptr<Lines> lines_;
};

// Sees each file as soon as it is generated, before it joins the result. A caller that needs only the
// text may let go of the lines, so that only one file's lines and their provenance are held at a time.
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
