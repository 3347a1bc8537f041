#pragma once
// Recording encoding problems of a property or an element without repeats.

#include "OndrixKit/Parsing/Elements/Base/OndrixError.h"

#include <algorithm>
#include <string>

namespace ondrix {

// Records the error unless an equal one (same check, same message) is already recorded, so a value made
// twice between two preparations reports its problem once.
template <class Recorder>
void addEncodingErrorOnce(Recorder& recorder, OndrixError::Kind kind, std::string file, int line)
{
    const auto message = kind.message();
    const bool recorded = std::ranges::any_of(recorder.encodingErrors(), [&](const OndrixError& error) {
        return error.line() == line && error.file() == file && error.kind().message() == message;
    });
    if (!recorded)
        recorder.addEncodingError(std::move(kind), std::move(file), line);
}

}  // namespace ondrix
