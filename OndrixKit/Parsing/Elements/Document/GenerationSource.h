#pragma once
// A document read for generation: its bytes and the element tree built from them by the parse entry.

#include "Foundation/Data.h"

#include <cstddef>
#include <memory>
#include <string>

namespace ondrix {

class DocumentElement;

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

}  // namespace ondrix
