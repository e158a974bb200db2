#pragma once
// Enciphered case-file back end of the placement transforms.

#include "data/design/XmlTransformerDAO.h"

namespace KTV
{

// XmlTransformerDAO on the case's ".qmf" file.
class QmfTransformerDAO : public XmlTransformerDAO
{
public:
    explicit QmfTransformerDAO(const std::string& poolName) : XmlTransformerDAO(poolName)
    {
        setEnciphered(true);
    }
};

} // namespace KTV
