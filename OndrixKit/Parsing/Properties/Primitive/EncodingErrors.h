#pragma once
// Recording encoding problems of a property or an element without repeats.

#include "OndrixKit/Parsing/Elements/Base/OndrixError.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ondrix {

// Whether the list holds an error of the same check and message.
inline bool isErrorRecorded(const std::vector<OndrixError>& errors, const OndrixError::Kind& kind,
                            const std::string& file, int line)
{
    const auto message = kind.message();
    return std::ranges::any_of(errors, [&](const OndrixError& error) {
        return error.line() == line && error.file() == file && error.kind().message() == message;
    });
}

// Records the error unless an equal one (same check, same message) is already recorded, so a value made
// twice between two preparations reports its problem once.
template <class Recorder>
void addEncodingErrorOnce(Recorder& recorder, OndrixError::Kind kind, std::string file, int line)
{
    if (!isErrorRecorded(recorder.encodingErrors(), kind, file, line))
        recorder.addEncodingError(std::move(kind), std::move(file), line);
}

// Encoding problems recorded as processing errors: those are kept over generations, so generating the
// document again must not repeat them.
template <class Recorder>
void addProcessingErrorOnce(Recorder& recorder, OndrixError::Kind kind, std::string file, int line)
{
    if (!isErrorRecorded(recorder.processingErrors(), kind, file, line))
        recorder.addProcessingError(std::move(kind), std::move(file), line);
}

}  // namespace ondrix
