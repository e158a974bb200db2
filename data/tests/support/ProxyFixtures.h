#pragma once
// File proxies with fixed cipher texts, for tests that need no settings store.

#include "data/files/XmlFileProxy.h"

#include <string>

namespace KTV::test
{

inline const std::string cipherKeyText = "4567cdef89ab0123";
inline const std::string cipherIvText = "ba98321076543fed";

class CaseFile : public XmlFileProxy
{
public:
    explicit CaseFile(const std::string& path, bool enciphered = false)
        : XmlFileProxy(enciphered, path.c_str(), cipherKeyText, cipherIvText)
    {
    }
    const char* getDocumentTypeName() const override { return "QUORVANE_CASE_XML"; }
    const char* getDocumentElementName() const override { return "QUORVANE_CASE_XML_2_4"; }
};

class TableFile : public XmlFileProxy
{
public:
    explicit TableFile(const std::string& path, bool enciphered = false)
        : XmlFileProxy(enciphered, path.c_str(), cipherKeyText, cipherIvText)
    {
    }
    const char* getDocumentTypeName() const override { return "QUORVANE_SCAN_XML"; }
    const char* getDocumentElementName() const override { return "QUORVANE_SCAN_XML_1_0"; }
};

} // namespace KTV::test
