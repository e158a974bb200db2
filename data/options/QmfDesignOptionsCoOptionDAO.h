#pragma once
// Order options of the design options (the design vocabulary) in the enciphered case files.

#include "data/options/XmlDesignOptionsCoOptionDAO.h"

namespace KTV
{

// As XmlDesignOptionsCoOptionDAO over the ".qmf" case files.
class QmfDesignOptionsCoOptionDAO : public XmlDesignOptionsCoOptionDAO
{
public:
    explicit QmfDesignOptionsCoOptionDAO(const std::string& poolName);
};

} // namespace KTV
