#pragma once
// Recording encoding problems of a property or an element without repeats, and the one rule for document
// texts that generated code writes as numbers.

#include "OndrixKit/Parsing/Elements/Base/OndrixError.h"
#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Encoding/SourceCode.h"
#include "OndrixKit/Parsing/Properties/Primitive/ValueText.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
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

// The numbers of a value, each as writtenNumber prints it, all or none: a text that is not a number records
// unableToEncode (the type named, by default the recorder's class, and the text) once on the recorder, and
// the caller then writes no statement for the value.
template <class Recorder>
std::optional<std::vector<std::string>> writtenNumbers(Recorder& recorder, const std::vector<std::string_view>& texts,
                                                       const std::string& file, int line, std::string type = {})
{
    std::vector<std::string> numbers;
    for (const std::string_view text : texts) {
        auto number = writtenNumber(text);
        if (!number) {
            if (type.empty())
                type = simpleTypeNameOf(recorder);
            addEncodingErrorOnce(recorder, OndrixError::Kind::UnableToEncode{std::move(type), std::string(text)}, file,
                                 line);
            return std::nullopt;
        }
        numbers.push_back(std::move(*number));
    }
    return numbers;
}

// One number as a numericValue token, or empty code with the problem recorded as writtenNumbers does.
template <class Recorder>
SourceCode numberCode(Recorder& recorder, std::string_view text, std::string_view file, int line)
{
    if (auto number = writtenNumber(text))
        return SourceCode::numericValue(std::move(*number));
    writtenNumbers(recorder, {text}, std::string(file), line);
    return SourceCode::empty();
}

}  // namespace ondrix
