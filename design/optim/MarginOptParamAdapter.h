#pragma once
// Adapter of the margin parameters that do not map one to one onto a record value: the width and
// diagonal offsets, the size offset and the flat-margin height.

#include "design/optim/OptParamAdapter.h"

#include <string>

namespace KTV
{

class MarginOptParameters;

// One per entry, so its values belong to one parameter of one tooth. Lengths in mm.
class MarginOptParamAdapter : public OptParamAdapter
{
public:
    MarginOptParamAdapter(MarginOptParameters* owner, const std::string& name, int tooth);
    ~MarginOptParamAdapter() override;

    void setRawValue(double x) override;
    double getRawValue() override;

private:
    MarginOptParameters* m_owner = nullptr; // not owned
    std::string m_name;
    int m_tooth = 0;
    double m_previousFacial = 0.0;
    double m_lingual = 0.0;
    double m_previousLeft = 0.0;
    double m_right = 0.0;
    double m_facialDiagonal = 0.0;
    double m_lingualDiagonal = 0.0;
    double m_leftDiagonal = 0.0;
    double m_rightDiagonal = 0.0;
    double m_flatHeight = 0.35;
    double m_size = 0.0;
};

} // namespace KTV
