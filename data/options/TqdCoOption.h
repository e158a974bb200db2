#pragma once
// Option rows in the vocabulary of the production workflow server ("IMPLANT", "MATERIAL", ...).

#include "data/options/CoOption.h"

namespace KTV
{

// Made by the workflow-server option reader and the mock option reader.
class TqdCoOption : public CoOption
{
public:
    using CoOption::CoOption;
    ~TqdCoOption() override;

#define KTV_CO_OPTION_OVERRIDE(Name) bool is##Name() const override;
    KTV_CO_OPTION_PREDICATES(KTV_CO_OPTION_OVERRIDE)
#undef KTV_CO_OPTION_OVERRIDE
};

} // namespace KTV
