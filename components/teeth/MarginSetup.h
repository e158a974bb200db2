#pragma once
// Which rules a margin adds to an optimisation, and with which weights.

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Constraint;
class Logger;

namespace detail
{

// What the margin set-up reads of its tooth, its case and the optimiser's options.
struct MarginSetupInputs
{
    int mode = 0;
    int tooth = 1;
    // Margin placement 0-4 and tissue handling 0-4 of the design preference.
    int placement = 0;
    int tissueHandling = 0;
    bool anterior = false;
    double healingDiameter = 0.0;
    bool flat = false;
    bool tissueScanned = false;
    bool remoteScan = false;
    bool bridge = false;
    bool coreFile = false;
    bool pseudoCrown = false;
    bool preppedCrown = false;
    bool gingival = false;
    bool tissueFeature = false;
    // Automation entries.
    bool followCarvedSulcus = false;
    bool minimalPressure = false;
    bool noSharpEmergence = false;
    bool alwaysScalloped = false;
    bool highPlacementAddsWidth = false;
    // Tissue limits of a displacing tissue handling; limitsDefined false makes the set-up throw.
    bool limitsDefined = true;
    double maxBlanching = 0.0;
    double maxGap = 0.0;
    double ideal = 0.0;
    // Blanching and no-blanching diameter and circumference percentages of the preference.
    double blanchingDiameterPercent = 0.0;
    double blanchingCircumfPercent = 0.0;
    double noBlanchingDiameterPercent = 0.0;
    double noBlanchingCircumfPercent = 0.0;
    // The preference's heights above the interface: facial, lingual, mesial, distal.
    std::array<double, 4> heightsAboveInterface{};
    // Margin-height criteria of the abutment's inspection tools.
    std::vector<double> lowerCriteria;
    std::vector<double> upperCriteria;
    // High implant placement detected facial, lingual, mesial, distal.
    std::array<bool, 4> highPlacement{};
    double tissueWeightFactor = 2.2;
    bool heightConstraints = true;
    bool tissueConstraints = true;
    bool widthOption = false;
    bool baseSurfaceKeepOut = true;
};

// One rule to add: its class name, weight set, default weight, scalar arguments in constructor
// order (flags as 0 or 1) and list arguments in constructor order.
struct PlannedMarginRule
{
    std::string rule;
    std::string set;
    double weight = 0.0;
    std::vector<double> values;
    std::vector<std::vector<double>> lists;
    bool operator==(const PlannedMarginRule& other) const
    {
        return rule == other.rule && set == other.set && weight == other.weight && values == other.values &&
               lists == other.lists;
    }
};

// The rules in the order they are added; logs on logger. Throws std::runtime_error "Blanching
// and/or gap limits are not defined." for a displacing tissue handling without limits.
std::vector<PlannedMarginRule> planMarginRules(const MarginSetupInputs& in, const Logger& logger);
// The rule a planned entry names, built with mode 1 and its weight set; null for an unknown class.
std::unique_ptr<Constraint> makeMarginRule(const PlannedMarginRule& planned);

} // namespace detail
} // namespace KTV
