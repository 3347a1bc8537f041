#pragma once
// A document read for generation: its bytes and the element tree built from them by the parse entry.

#include "Foundation/Data.h"

#include <cstddef>
#include <exception>
#include <memory>
#include <stdexcept>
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

// A document refused for a reason its bytes make plain, which the user can act on: an archive of the old
// Interface Builder 3 format, or bytes that are not UTF-8 text. `reason` is the error the XML reader or the
// parse entry threw, kept as it was; what() tells the user what is wrong.
class UnreadableDocumentError : public std::runtime_error {
public:
    UnreadableDocumentError(const std::string& message, std::exception_ptr reason)
        : std::runtime_error(message), reason_(std::move(reason))
    {
    }
    const std::exception_ptr& reason() const { return reason_; }

    static constexpr const char* oldFormatMessage =
        "The document is in the old Interface Builder 3 format, which cannot be converted: open it in Xcode and "
        "save it to update its format.";
    static constexpr const char* notTextMessage =
        "The file is not UTF-8 text, so it is not an Interface Builder document.";

private:
    std::exception_ptr reason_;
};

// Throws what reading the file, the XML reader or the parse entry throws, or an UnreadableDocumentError
// over it; a document must be a regular file of at most maximumDocumentSize bytes.
GenerationSource readGenerationSource(const std::string& path);
GenerationSource parseGenerationSource(Data data);

}  // namespace ondrix
