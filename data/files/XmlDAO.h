#pragma once
// File proxies of the table layout (settings, orders, screws, implant data, timings), one per path.

#include "data/files/XmlFileProxy.h"

namespace KTV
{

// New documents are "QUORVANE_SCAN_XML" with document element "QUORVANE_SCAN_XML_1_0". The cache
// keeps its proxies until the program ends. Not thread-safe.
class XmlDAO : public XmlFileProxy
{
public:
    // As XmlCaseDAO::getInstance, on the table cache.
    static XmlDAO* getInstance(bool enciphered, const char* path);

    const char* getDocumentTypeName() const override { return "QUORVANE_SCAN_XML"; }
    const char* getDocumentElementName() const override { return "QUORVANE_SCAN_XML_1_0"; }

protected:
    XmlDAO(bool enciphered, const char* path) : XmlFileProxy(enciphered, path) {}
};

} // namespace KTV
