#pragma once
// Case-tooth index kept in the enciphered case files of a pool's folder.

#include "data/orders/XmlCaseToothIndexDAO.h"

namespace KTV
{

// The same over the enciphered (".qmf") case files.
class QmfCaseToothIndexDAO : public XmlCaseToothIndexDAO
{
public:
    explicit QmfCaseToothIndexDAO(const std::string& poolName);
};

} // namespace KTV
