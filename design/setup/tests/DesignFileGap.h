/*
 * Builds a small design-file output for one gap, so that a test can choose its content with a few
 * switches. A Gap is plain data; GapOutput turns it into feature objects, hands them to a
 * Dfd2Features under one arch and gap index, and runs buildGapContext as the last step, once
 * features and teeth are in place. Tests then work on the finished output, which was constructed
 * with the address of the features.
 */
#pragma once
// A gap output of the design file built from a few switches (test helper of the set-up tests).

#include "components/outputs/Dfd2OutputComp.h"
#include "design/features/Dfd2Features.h"
#include "design/features/FeatureAdjacentTeeth.h"
#include "design/features/FeatureBox.h"
#include "design/features/FeatureContralateralTeeth.h"
#include "design/features/FeatureOpposingTeeth.h"
#include "design/features/FeaturePreppedTeeth.h"
#include "design/features/FeatureRestoration.h"
#include "design/features/FeatureSoftTissue.h"

#include <memory>
#include <vector>

namespace KTV::test
{

// A flat mesh with x as the column and y as the row: grid(2, 3) spans x 0 to 2 and y 0 to 1 at z
// 0.
inline PointMatrix grid(unsigned rows, unsigned cols)
{
    PointMatrix out(rows, cols);
    for (unsigned r = 0; r < rows; ++r)
        for (unsigned c = 0; c < cols; ++c)
            out.getPoint(r, c) = Point3(c, r, 0.0);
    return out;
}

// What the gap of the design file holds.
struct Gap
{
    std::vector<int> teeth = {3};
    bool neighbour0 = false;
    bool neighbour1 = false;
    bool opposing = false;
    bool facial = false;
    bool lingual = false;
    bool occlusal = false;
    bool box = false;
    // -1 none, else the restoration's size value (not empty).
    double restorationSize = -1.0;
};

// A gap output of the design file with its context built from the gap's features, as the case
// loader makes it.
class GapOutput
{
public:
    explicit GapOutput(const Gap& gap) : features(7)
    {
        // The first tooth picks the arch, 3 giving 0 and 19 giving 1, so the list of teeth must
        // not be empty.
        const int arch = gap.teeth.front() > 16 ? 1 : 0;
        auto adjacent = std::make_unique<FeatureAdjacentTeeth>(2);
        if (gap.neighbour0)
            adjacent->teeth[0].mesh = grid(2, 2);
        if (gap.neighbour1)
            adjacent->teeth[1].mesh = grid(2, 2);
        auto opposing = std::make_unique<FeatureOpposingTeeth>();
        if (gap.opposing)
            opposing->mesh = grid(2, 2);
        auto restoration = std::make_unique<FeatureRestoration>();
        restoration->setEmpty(gap.restorationSize < 0.0);
        if (gap.restorationSize >= 0.0)
        {
            restoration->mesh = grid(2, 2);
            restoration->size = gap.restorationSize;
        }
        // The box switch sets the eight corners; the contact surfaces below follow their own
        // switches, with or without corners.
        auto box = gap.box ? std::make_unique<FeatureBox>(std::vector<Point3>(8, Point3(1, 2, 3)))
                           : std::make_unique<FeatureBox>();
        if (gap.facial)
            *box->grid("facial contact surface") = grid(2, 3);
        if (gap.lingual)
            *box->grid("lingual contact surface") = grid(2, 3);
        if (gap.occlusal)
            *box->grid("occlusal contact surface") = grid(2, 3);
        // The moves leave the local pointers null, so every feature has to be filled in before
        // this point.
        features.addGapFeature(arch, 0, std::make_unique<FeatureSoftTissue>());
        features.addGapFeature(arch, 0, std::move(opposing));
        features.addGapFeature(arch, 0, std::move(adjacent));
        features.addGapFeature(arch, 0, std::make_unique<FeaturePreppedTeeth>());
        features.addGapFeature(arch, 0, std::make_unique<FeatureContralateralTeeth>());
        features.addGapFeature(arch, 0, std::move(restoration));
        features.addGapFeature(arch, 0, std::move(box));
        features.gapTeeth[arch] = {gap.teeth};
        output = std::make_unique<Dfd2OutputComp>("Dfd2Output", brandel::CaseId(7), gap.teeth.front(),
                                                  &features, 1);
        output->setTeeth(gap.teeth);
        buildGapContext(output.get(), arch, 0, &features);
    }

    // Declared before the output, which was given its address, so it is destroyed after it.
    Dfd2Features features;
    std::unique_ptr<Dfd2OutputComp> output;
};

} // namespace KTV::test
