#pragma once
// Order options of the business options (the workflow server's vocabulary) in the enciphered case files.

#include "data/options/XmlBusinessOptionsCoOptionDAO.h"

namespace KTV
{

// As XmlBusinessOptionsCoOptionDAO over the ".qmf" case files.
class QmfBusinessOptionsCoOptionDAO : public XmlBusinessOptionsCoOptionDAO
{
public:
    explicit QmfBusinessOptionsCoOptionDAO(const std::string& poolName);
};

} // namespace KTV
