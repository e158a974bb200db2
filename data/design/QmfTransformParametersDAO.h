#pragma once
// Enciphered case-file back end of the transform parameters records.

#include "data/design/XmlTransformParametersDAO.h"

namespace KTV
{

// XmlTransformParametersDAO on the case's ".qmf" file.
class QmfTransformParametersDAO : public XmlTransformParametersDAO
{
public:
    explicit QmfTransformParametersDAO(const std::string& poolName) : XmlTransformParametersDAO(poolName)
    {
        setEnciphered(true);
    }
};

} // namespace KTV
