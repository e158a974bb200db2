// bench_rule_families: each rule family's weighted rules in one optimisation pass of the
// multi-threaded solver against oneTBB over the same evaluations (answers compared first), with
// trivial rules beside; one ratio table for all families.

#include "PeerRatios.h"

#include <cstdlib>
#include <vector>

bool abutmentAdjusterResidualsAgree();
bool abutmentCoreBaseResidualsAgree();
std::vector<KTV::bench::RatioTarget> abutmentCoreBaseRatios();
std::vector<KTV::bench::RatioTarget> abutmentAdjusterRatios();
std::vector<KTV::bench::RatioTarget> crownRuleFamilyRatios();
std::vector<KTV::bench::RatioTarget> marginRuleFamilyRatios();

int main(int argc, char** argv)
{
    if (!abutmentAdjusterResidualsAgree() || !abutmentCoreBaseResidualsAgree())
        return EXIT_FAILURE;
    std::vector<KTV::bench::RatioTarget> ratios = crownRuleFamilyRatios();
    const std::vector<KTV::bench::RatioTarget> adjusters = abutmentAdjusterRatios();
    ratios.insert(ratios.end(), adjusters.begin(), adjusters.end());
    const std::vector<KTV::bench::RatioTarget> coreBase = abutmentCoreBaseRatios();
    ratios.insert(ratios.end(), coreBase.begin(), coreBase.end());
    const std::vector<KTV::bench::RatioTarget> margins = marginRuleFamilyRatios();
    ratios.insert(ratios.end(), margins.begin(), margins.end());
    return KTV::bench::runWithRatios(argc, argv, ratios);
}
