#pragma once
// The yardstick of the reading benchmarks: libxml2's SAX parser over the bytes, counting start tags and
// doing nothing else.

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <cstring>
#include <string>

namespace bench {

inline void countStart(void* context, const xmlChar*, const xmlChar*, const xmlChar*, int, const xmlChar**, int, int,
                       const xmlChar**)
{
    ++*static_cast<long*>(static_cast<xmlParserCtxtPtr>(context)->_private);
}

// The number of elements of the document.
inline long bareSAXPass(const std::string& xml)
{
    long elements = 0;
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = countStart;
    xmlParserCtxtPtr ctxt = xmlCreateMemoryParserCtxt(xml.data(), int(xml.size()));
    std::memcpy(ctxt->sax, &sax, sizeof sax);
    ctxt->_private = &elements;
    xmlParseDocument(ctxt);
    xmlFreeParserCtxt(ctxt);
    return elements;
}

}  // namespace bench
