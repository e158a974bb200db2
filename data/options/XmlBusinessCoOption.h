#pragma once
// Business option rows of the case data files; the workflow server's vocabulary.

#include "data/options/TqdCoOption.h"

namespace KTV
{

// Made by the XML and qmf business-options readers; answers as TqdCoOption.
class XmlBusinessCoOption : public TqdCoOption
{
public:
    using TqdCoOption::TqdCoOption;
    ~XmlBusinessCoOption() override;
};

} // namespace KTV
