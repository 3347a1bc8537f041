#include "OndrixFuzz/FuzzProperties.h"

#include "OndrixKit/Generation/EncodingSettings.h"
#include "OndrixKit/Generation/Generator/DocumentGeneration.h"
#include "OndrixKit/Parsing/Elements/Base/OndrixError.h"

#include "Foundation/Data.h"
#include "Foundation/Date.h"
#include "Foundation/NSXMLParser.h"
#include "vynFoundationTypes/QORTransformerError.h"

#include <utility>
#include <vector>

namespace ondrix::fuzz {
namespace {

struct Failure {
    std::string what;
};

struct Run {
    bool rejected = false;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> errors;
    friend bool operator==(const Run&, const Run&) = default;
};

const EncodingSettings& settings()
{
    static const EncodingSettings value("Fuzz", "Ondrix", "Project", Date(0), "en_US", "UTC");
    return value;
}

bool isPlainFileName(const std::string& name)
{
    if (name.size() <= 6 || !name.ends_with(".swift"))
        return false;
    for (const unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':')
            return false;
    return true;
}

Run convert(const std::uint8_t* bytes, std::size_t size)
{
    std::optional<GenerationSource> source;
    try {
        source = parseGenerationSource(Data(bytes, size));
    } catch (const Data::Error&) {
        return {.rejected = true};
    } catch (const qo::QORTransformerError&) {
        return {.rejected = true};
    } catch (const NSXMLParser::Error&) {
        return {.rejected = true};
    } catch (const OndrixError&) {
        return {.rejected = true};
    } catch (const UnreadableDocumentError&) {
        return {.rejected = true};
    } catch (const std::exception& error) {
        throw Failure{std::string("unexpected exception from the parse: ") + error.what()};
    }
    Run run;
    if (!isGenerated(*source))
        return run;
    try {
        const auto result = generateFiles(*source, settings());
        for (const auto& file : result.files) {
            if (!isPlainFileName(file.fileName))
                throw Failure{"file name is not a plain name: \"" + file.fileName + "\""};
            run.files.emplace_back(file.fileName, file.text());
        }
        for (const auto& error : flattenErrors(result))
            run.errors.emplace_back(error.what());
    } catch (const std::exception& error) {
        throw Failure{std::string("exception from the generation: ") + error.what()};
    }
    return run;
}

}  // namespace

std::optional<std::string> checkConversion(const std::uint8_t* bytes, std::size_t size)
{
    try {
        const auto first = convert(bytes, size);
        const auto second = convert(bytes, size);
        if (first.rejected != second.rejected)
            return "one run rejected the document, the other did not";
        if (first != second)
            return "two generations gave different files or errors";
    } catch (const Failure& failure) {
        return failure.what;
    }
    return std::nullopt;
}

}  // namespace ondrix::fuzz
