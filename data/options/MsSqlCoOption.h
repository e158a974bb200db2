#pragma once
// Option rows in the design vocabulary ("H_NEIGHBOR", "H_OPPOSINGSCANTYPE", "ZIRCONIA", ...).

#include "data/options/CoOption.h"

namespace KTV
{

// Made by the SQL Server design-options reader.
class MsSqlCoOption : public CoOption
{
public:
    using CoOption::CoOption;
    ~MsSqlCoOption() override;

#define KTV_CO_OPTION_OVERRIDE(Name) bool is##Name() const override;
    KTV_CO_OPTION_PREDICATES(KTV_CO_OPTION_OVERRIDE)
#undef KTV_CO_OPTION_OVERRIDE

    // The row is the order-server order option (isOstrelOrder).
    virtual bool isOstrelCase() const;
};

} // namespace KTV
