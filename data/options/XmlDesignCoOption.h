#pragma once
// Design option rows of the case data files; the design vocabulary.

#include "data/options/MsSqlCoOption.h"

namespace KTV
{

// Made by the XML and qmf design-options readers; answers as MsSqlCoOption.
class XmlDesignCoOption : public MsSqlCoOption
{
public:
    using MsSqlCoOption::MsSqlCoOption;
    ~XmlDesignCoOption() override;
};

} // namespace KTV
