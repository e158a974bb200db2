#pragma once
// The base-surface table's own adapter; the table binds every parameter through ordinary adapters,
// so both operations reject any use.

#include "design/optim/OptParamAdapter.h"

#include <string>

namespace KTV
{

class BaseSurfaceOptParameters;

class BaseSurfaceOptParamAdapter : public OptParamAdapter
{
public:
    BaseSurfaceOptParamAdapter(BaseSurfaceOptParameters* owner, const std::string& name, int tooth);
    ~BaseSurfaceOptParamAdapter() override;

    // Throws std::runtime_error "Unexpected optimization parameter caught".
    void setRawValue(double x) override;
    // Throws std::runtime_error "Unexpected optimization parameter caught".
    double getRawValue() override;

private:
    BaseSurfaceOptParameters* m_owner = nullptr; // not owned
    std::string m_name;
    int m_tooth = 0;
};

} // namespace KTV
