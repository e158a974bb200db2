// The statistical model's coefficients and their bounds, set up in a snapshot for an optimisation.
#include "components/crowns/CrownComp.h"

#include "design/constraints/crown/ToothPartSnapshot.h"
#include "design/lsmcrown/LSMCrown.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace KTV
{

void CrownComp::prepareModelCoefficients(ToothPartSnapshot& snapshot, bool kMeans)
{
    auto* model = dynamic_cast<LSMCrown*>(getModel());
    if (!model)
        return;
    std::vector<double> coefficients;
    model->getModelCoefficients(coefficients);
    if (kMeans)
        snapshot.crownParameters.setAcmCoef(coefficients);
    else
        snapshot.crownParameters.setPcaCoef(coefficients);
    // Emptied first so that a reused snapshot keeps one lower and one upper bound per eigenvalue,
    // at matching indices.
    snapshot.values1.clear();
    snapshot.values2.clear();
    for (double eigenvalue : model->eigenvalueList)
    {
        // Clamping at zero keeps a slightly negative eigenvalue from giving NaN; an eigenvalue of
        // 4 gives the bounds -3 and 3.
        const double spread = 1.5 * std::sqrt(std::max(0.0, eigenvalue));
        snapshot.values1.push_back(kMeans ? -0.2 : -spread);
        snapshot.values2.push_back(kMeans ? 1.8 : spread);
    }
}

} // namespace KTV
