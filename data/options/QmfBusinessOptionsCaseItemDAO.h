#pragma once
// Case items of the business side from the enciphered case files.

#include "data/options/XmlBusinessOptionsCaseItemDAO.h"

namespace KTV
{

// As XmlBusinessOptionsCaseItemDAO over the ".qmf" case files.
class QmfBusinessOptionsCaseItemDAO : public XmlBusinessOptionsCaseItemDAO
{
public:
    explicit QmfBusinessOptionsCaseItemDAO(const std::string& poolName);
};

} // namespace KTV
