#pragma once
// Option rows of the ERP attribute tables: codes and values blank-padded to fifteen characters.

#include "data/options/CoOption.h"

namespace KTV
{

// Made by the DB2 business-options reader.
class Db2CoOption : public CoOption
{
public:
    using CoOption::CoOption;
    ~Db2CoOption() override;

#define KTV_CO_OPTION_OVERRIDE(Name) bool is##Name() const override;
    KTV_CO_OPTION_PREDICATES(KTV_CO_OPTION_OVERRIDE)
#undef KTV_CO_OPTION_OVERRIDE
};

} // namespace KTV
