#pragma once
// Order options of the design options (the design vocabulary) in the plain case files.

#include "data/options/XmlCaseCoOptionDAO.h"

namespace KTV
{

// Records "ccg_design_options_co_options"; folder: the design manager's folder of the pool name. Hands out
// XmlDesignCoOption records.
class XmlDesignOptionsCoOptionDAO : public XmlCaseCoOptionDAO
{
public:
    explicit XmlDesignOptionsCoOptionDAO(const std::string& poolName);
    ~XmlDesignOptionsCoOptionDAO() override;
};

} // namespace KTV
