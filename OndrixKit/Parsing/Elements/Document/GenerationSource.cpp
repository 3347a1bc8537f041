#include "OndrixKit/Parsing/Elements/Document/GenerationSource.h"

#include "OndrixKit/Parsing/Elements/Document/DocumentElement.h"

#include "vynFoundationTypes/QORTransformer.h"

#include "Foundation/URL.h"

namespace ondrix {

GenerationSource readGenerationSource(const std::string& path)
{
    return parseGenerationSource(Data::contentsOfRegularFile(URL::fileURLWithPath(path), maximumDocumentSize));
}

GenerationSource parseGenerationSource(Data data)
{
    qo::QORTransformer reader(data);
    auto document = DocumentElement::make(reader.transform());
    return {std::move(data), std::move(document)};
}

}  // namespace ondrix
