#pragma once
// Shared steps of the reference-table back ends (not for use outside data/).

#include "data/files/XmlCaseDAO.h"
#include "data/files/XmlRecord.h"

#include <string>

namespace KTV::detail
{

// The cached document of a reference file; a missing file leaves an empty document.
inline XmlCaseDAO* referenceDocument(bool enciphered, const std::string& path)
{
    return XmlCaseDAO::getInstance(enciphered, path.c_str());
}

} // namespace KTV::detail
