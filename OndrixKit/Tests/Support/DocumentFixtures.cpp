#include "Support/DocumentFixtures.h"

#include "Foundation/Data.h"
#include "vynFoundationTypes/QORTransformer.h"

namespace ondrix::test {

std::shared_ptr<DocumentElement> parseDocument(std::string_view xml)
{
    qo::QORTransformer reader{Data(xml)};
    return DocumentElement::make(reader.transform());
}

std::string documentXML(std::string_view runtime, std::string_view body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document type=\"com.apple.InterfaceBuilder3.CocoaTouch.XIB\" "
           "version=\"3.0\" targetRuntime=\"" +
           std::string(runtime) + "\">" + std::string(body) + "</document>";
}

std::shared_ptr<DocumentElement> parseObjects(std::string_view runtime, std::string_view body)
{
    return parseDocument(documentXML(runtime, "<objects>" + std::string(body) + "</objects>"));
}

}  // namespace ondrix::test
