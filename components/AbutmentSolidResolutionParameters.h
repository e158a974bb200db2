#pragma once
// Resolution record of a manufacturing solid (declared minimal here).

namespace KTV
{

class AbutmentSolidResolutionParameters
{
public:
    AbutmentSolidResolutionParameters();
};

} // namespace KTV
