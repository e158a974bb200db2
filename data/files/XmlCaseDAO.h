#pragma once
// File proxies of the tooth layout (case design files and tooth-keyed catalogues), one per path.

#include "data/files/XmlFileProxy.h"

namespace KTV
{

// New documents are "QUORVANE_CASE_XML" with document element "QUORVANE_CASE_XML_2_4". The cache
// owns its proxies; clearCache drops them (and unsaved changes) so the next request reads the
// file again. Not thread-safe.
class XmlCaseDAO : public XmlFileProxy
{
public:
    // The cached proxy of the path (compared exactly), made with the given flag on first request;
    // the flag of later requests is ignored. Settings errors of an enciphered proxy leave here and
    // nothing is cached.
    static XmlCaseDAO* getInstance(bool enciphered, const char* path);
    static void clearCache();

    const char* getDocumentTypeName() const override { return "QUORVANE_CASE_XML"; }
    const char* getDocumentElementName() const override { return "QUORVANE_CASE_XML_2_4"; }

protected:
    XmlCaseDAO(bool enciphered, const char* path) : XmlFileProxy(enciphered, path) {}
};

} // namespace KTV
