#pragma once
// Adapter of the four composite crown parameters: "OverallScaleMD", "ScaleWidthMD",
// "FacialWidthOffset" and "LingualWidthOffset".

#include "design/optim/OptParamAdapter.h"

#include <string>

namespace KTV
{

class CrownOptParameters;

// Created only by CrownOptParameters::addCrownParameter; owned by that table.
class CrownOptParamAdapter : public OptParamAdapter
{
public:
    // tooth 0 for "OverallScaleMD".
    CrownOptParamAdapter(CrownOptParameters* owner, const std::string& name, int tooth);
    ~CrownOptParamAdapter() override;

    void setRawValue(double x) override;
    double getRawValue() override;

private:
    CrownOptParameters* m_owner = nullptr; // not owned
    std::string m_name;
    int m_tooth = 0;
    double m_previousFacialOffset = 0.0;
    double m_previousLingualOffset = 0.0;
    double m_currentOverallScale = 1.0;
    double m_currentWidthScale = 1.0;
};

} // namespace KTV
