/*
 * Reads a file or takes bytes, runs them through the XML reader and the parse entry, and returns
 * bytes and tree together, replacing two recognisable failures with errors that a user can act on.
 */
#include "OndrixKit/Parsing/Elements/Document/GenerationSource.h"

#include "OndrixKit/Parsing/Elements/Document/DocumentElement.h"

#include "vynFoundationTypes/QORTransformer.h"
#include "vynFoundationTypes/TagNode.h"

#include "Foundation/URL.h"

#include <string_view>

namespace ondrix {

namespace {

// The root of a document saved before the XML format of today: `<archive type="com.apple.InterfaceBuilder3…">`.
bool isOldFormatArchive(const std::shared_ptr<qo::Node>& root)
{
    const auto* tag = dynamic_cast<const qo::TagNode*>(root.get());
    // A null root also ends here, because the cast of a null pointer is null.
    if (!tag || tag->tag().name() != "archive") return false;
    const std::string_view* type = tag->attributes().find("type");
    return type && std::string_view(*type).starts_with("com.apple.InterfaceBuilder3");
}

}  // namespace

GenerationSource readGenerationSource(const std::string& path)
{
    // The size limit of 67,108,864 bytes is passed only here; parseGenerationSource applies none
    // to bytes it is given directly.
    return parseGenerationSource(Data::contentsOfRegularFile(URL::fileURLWithPath(path), maximumDocumentSize));
}

GenerationSource parseGenerationSource(Data data)
{
    qo::QORTransformer reader(data);
    std::shared_ptr<qo::Node> root;
    try {
        root = reader.transform();
    } catch (const Data::Error& error) {
        if (error.kind() != Data::Error::Kind::unableToEncodeToStringUsingEncoding) throw;
        throw UnreadableDocumentError(UnreadableDocumentError::notTextMessage, std::current_exception());
    }
    try {
        auto document = DocumentElement::make(root);
        return {std::move(data), std::move(document)};
    } catch (...) {
        // The format is examined only after the parse entry has failed, and other failures are
        // rethrown unchanged.
        if (!isOldFormatArchive(root)) throw;
        throw UnreadableDocumentError(UnreadableDocumentError::oldFormatMessage, std::current_exception());
    }
}

}  // namespace ondrix
