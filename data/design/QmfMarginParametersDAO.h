#pragma once
// Enciphered case-file back end of the margin parameters records.

#include "data/design/XmlMarginParametersDAO.h"

namespace KTV
{

// XmlMarginParametersDAO on the case's ".qmf" file.
class QmfMarginParametersDAO : public XmlMarginParametersDAO
{
public:
    explicit QmfMarginParametersDAO(const std::string& poolName) : XmlMarginParametersDAO(poolName)
    {
        setEnciphered(true);
    }
};

} // namespace KTV
