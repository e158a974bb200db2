#pragma once
// A rational B-spline curve (type 126).

#include "export/iges/IgesNode.h"
#include <string>

namespace KTV
{

class IgesDirectoryEntry;

// The constructor numbers the entities of this class from 1 (subscript) for the process.
class CEntityRBCurve126 : public IgesNode
{
public:
    CEntityRBCurve126();
    ~CEntityRBCurve126() override;

    int write(std::string& directory, int& directorySequence, std::string& parameters,
              int& parameterSequence) override;

    // Fills the parameters in the standard's order (K, M, PROP1-4, knots, weights, control
    // points, V(0), V(1), the normal when planar); a placement off the identity by more than 1e-6
    // is kept and marks the matrix pending. Returns 0.
    int setData(int degree, bool closed, bool periodic, bool polynomial, bool planar, const double* normal,
                double startParameter, double endParameter, int controlPointCount,
                const double* controlPoints, const double* weights, const double* knots,
                const double* rotation, const double* translation,
                const IgesDirectoryEntry* directoryTemplate);
};

} // namespace KTV
