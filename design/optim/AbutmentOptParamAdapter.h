#pragma once
// Adapter of the two path-of-insertion offsets "PoiZenith" and "PoiAzimuth" (degrees), shared by
// every tooth of the abutment table.

#include "design/optim/OptParamAdapter.h"

#include <string>

namespace KTV
{

class AbutmentOptParameters;

class AbutmentOptParamAdapter : public OptParamAdapter
{
public:
    AbutmentOptParamAdapter(AbutmentOptParameters* owner, const std::string& name, int tooth);
    ~AbutmentOptParamAdapter() override;

    // Throws std::runtime_error "Unexpected optimization parameter caught" for another name.
    void setRawValue(double x) override;
    double getRawValue() override;

private:
    AbutmentOptParameters* m_owner = nullptr; // not owned
    std::string m_name;
    int m_tooth = 0;
};

} // namespace KTV
