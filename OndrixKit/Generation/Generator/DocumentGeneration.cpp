/*
 * Wraps the generator for callers that hold a parsed document: isGenerated is to be asked first,
 * since generateFiles does not check the runtime itself, and flattenErrors turns the result into
 * one list.
 */
#include "OndrixKit/Generation/Generator/DocumentGeneration.h"

#include "OndrixKit/Generation/EncodingSettings.h"
#include "OndrixKit/Generation/Generator/Generator.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentElement.h"

namespace ondrix {

bool isGenerated(const GenerationSource& source)
{
    return source.document->runtime() != TargetRuntime::wOS;
}

std::string_view watchKitCompatibilityMessage()
{
    return "Storyboard or Xib-files made for \"watchOS\" platform don't have analogous code implementation using "
           "WatchKit SDK. Consider refactoring them to SwiftUI.";
}

GeneratorResult generateFiles(const GenerationSource& source, const EncodingSettings& settings,
                              const GeneratedFileHandler& onFile)
{
    return Generator(source.document).generate(settings, false, std::nullopt, onFile);
}

std::vector<OndrixError> flattenErrors(const GeneratorResult& result)
{
    auto errors = result.allProcessingErrors();
    auto encodingErrors = result.allEncodingErrors();
    // Both lists are copies made for this call, so their errors can be moved while the result
    // keeps its own.
    errors.insert(errors.end(), std::make_move_iterator(encodingErrors.begin()),
                  std::make_move_iterator(encodingErrors.end()));
    return errors;
}

}  // namespace ondrix
