#pragma once
// Enciphered case-file back end of the crown parameters records.

#include "data/design/XmlCrownParametersDAO.h"

namespace KTV
{

// XmlCrownParametersDAO on the case's ".qmf" file.
class QmfCrownParametersDAO : public XmlCrownParametersDAO
{
public:
    explicit QmfCrownParametersDAO(const std::string& poolName) : XmlCrownParametersDAO(poolName)
    {
        setEnciphered(true);
    }
};

} // namespace KTV
