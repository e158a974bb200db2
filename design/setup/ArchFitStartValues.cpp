/*
 * Turns the stored result of an arch fitting into the start values of one tooth's crown. The
 * fitted angles are adjusted by tooth position, a single unit replaces the fitted hex rotation,
 * and the shape coefficients are copied to the snapshot. Results go to both snapshot and options,
 * and the unadjusted fit is printed at the end.
 */
#include "design/setup/ArchFitStartValues.h"

#include "components/teeth/ToothClasses.h"
#include "data/records/CrownParameters.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/crown/ToothPartSnapshot.h"
#include "design/setup/SetupOptions.h"
#include "services/ConsoleLine.h"

#include <sstream>
#include <vector>

namespace KTV
{

void takeArchFitStartValues(int tooth, const TransformParameters& fit, const CrownParameters& fitCrown,
                            ToothPartSnapshot& snapshot, SetupOptions& options)
{
    TransformParameters& crownTransform = snapshot.crownTransform;
    crownTransform.setCenterFl(0.0);
    crownTransform.setCenterMd(0.0);
    crownTransform.setAngleFl(fit.getAngleFl() - (isAnterior(tooth) ? 0.0 : 5.0));
    crownTransform.setAngleMd(fit.getAngleMd());
    double hex = fit.getHexRotation();
    if (tooth == 5 || tooth == 21)
        hex += 5.0;
    else if (tooth == 12 || tooth == 28)
        hex -= 5.0;
    if (options.singleUnit)
    {
        options.archAngleMD = fit.getAngleMd();
        // Discards the tooth offset above: a fitted 10 at tooth 5 becomes 15, then the single-unit
        // rotation.
        hex = options.singleUnitRotation;
        options.archUsedSingleUnitRotation = true;
    }
    // An equal rotation is not written, so the modified mark is not set here. The single-unit
    // options above change even when this step is skipped.
    if (!options.rotationFromML && crownTransform.getHexRotation() != hex)
    {
        crownTransform.setHexRotation(hex);
        crownTransform.setModified(true);
    }
    const std::vector<double> coefficients = fitCrown.getAcmCoef();
    snapshot.crownParameters.setAcmCoef(coefficients);
    snapshot.crownParameters.setSharpness(0.0);

    const auto three = [&coefficients](std::size_t first)
    {
        std::ostringstream text;
        // Missing coefficients print as 0: with four stored, three(3) prints the fourth and two
        // zeros.
        for (std::size_t k = first; k < first + 3; ++k)
            text << (k > first ? ", " : "") << (k < coefficients.size() ? coefficients[k] : 0.0);
        return text.str();
    };
    std::ostringstream angles;
    angles << fit.getAngleFl() << ", " << fit.getAngleMd() << ", " << fit.getHexRotation();
    writeConsoleLine("------------- angles found by arch fitting ---------------");
    writeConsoleLine(angles.str());
    writeConsoleLine("------------- scales found by arch fitting ---------------");
    writeConsoleLine(three(0));
    writeConsoleLine("------------- positions found by arch fitting ---------------");
    writeConsoleLine(three(3));
}

} // namespace KTV
