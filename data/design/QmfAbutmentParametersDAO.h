#pragma once
// Enciphered case-file back end of the abutment parameters records.

#include "data/design/XmlAbutmentParametersDAO.h"

namespace KTV
{

// XmlAbutmentParametersDAO on the case's ".qmf" file.
class QmfAbutmentParametersDAO : public XmlAbutmentParametersDAO
{
public:
    explicit QmfAbutmentParametersDAO(const std::string& poolName) : XmlAbutmentParametersDAO(poolName)
    {
        setEnciphered(true);
    }
};

} // namespace KTV
