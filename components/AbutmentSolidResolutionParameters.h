#pragma once
// How finely, and with which counterbore cuts, a manufacturing solid is built (declared minimal
// here; its fields come with the abutment component).

namespace KTV
{

class AbutmentSolidResolutionParameters
{
public:
    AbutmentSolidResolutionParameters();
    virtual ~AbutmentSolidResolutionParameters();
};

} // namespace KTV
