/*
 * Base behaviour of the rules: collects weighted penalties and sums their squares. Penalties are
 * weighted when they are added, so both the solver's residuals and totalPenalty read finished
 * values. When the rule's name matches the dump setting, point pairs are recorded beside the
 * penalties and totalPenalty writes them to files.
 */
#include "design/constraints/Constraint.h"

#include "design/constraints/OptWeightConfig.h"
#include "editor/bus/DesignFlags.h"
#include "services/DataPaths.h"
#include "services/Logger.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace KTV
{

namespace
{
const char* const kLoggerName = "morvane.zpr.constraints.constraint";

std::string dumpPath(const std::string& name, const char* suffix, int step)
{
    char number[16];
    // Zero padding keeps the files in step order: step 7 of a rule "ClearFlags" gives
    // "ClearFlags_0007.dat".
    std::snprintf(number, sizeof number, "%04d", step);
    return (std::filesystem::path(DataPaths::logs()) / (name + suffix + number + ".dat")).string();
}

void writePoint(std::ostream& out, const Point3& p)
{
    out << p.x << ' ' << p.y << ' ' << p.z << '\n';
}
} // namespace

Constraint::Constraint() : logger(std::make_shared<Logger>(kLoggerName)) {}

Constraint::Constraint(const std::string& name) : name(name), logger(std::make_shared<Logger>(kLoggerName)) {}

// Without a weight configuration the weight is 0, so each penalty is stored as 0 but still takes
// its place in the list.
Constraint::Constraint(const std::string& name, int mode, const OptWeightConfig* weights)
    : name(name), weight(weights ? weights->getWeight(name) : 0.0), mode(mode), parallelSafe(true),
      logger(std::make_shared<Logger>(kLoggerName))
{
}

Constraint::~Constraint() = default;

void Constraint::solve()
{
    logger->debug("Constraint::solve");
}

bool Constraint::needsSolve()
{
    return true;
}

bool Constraint::allowDuplicate()
{
    return false;
}

void Constraint::afterSolve() {}

bool Constraint::isDumping() const
{
    return penaltyDumpEnabled && name == penaltyDumpRuleName;
}

void Constraint::addPenalty(double x)
{
    // Adds a pair of origin points while dumping, so that index i means the same penalty in all
    // three lists.
    if (isDumping())
        addPenalty(x, Point3(0.0, 0.0, 0.0), Point3(0.0, 0.0, 0.0));
    else
        penalties.push_back(weight * x);
}

void Constraint::addPenalty(double x, const Point3& p1, const Point3& p2)
{
    penalties.push_back(weight * x);
    if (isDumping())
    {
        debugPointsSet1.push_back(p1);
        debugPointsSet2.push_back(p2);
    }
}

void Constraint::addPenalties(const std::vector<double>& values)
{
    for (double value : values)
        addPenalty(value);
}

void Constraint::setPenalties(const std::vector<double>& values)
{
    penalties.clear();
    addPenalties(values);
}

void Constraint::resetPenalties()
{
    penalties.clear();
    debugPointsSet1.clear();
    debugPointsSet2.clear();
}

double Constraint::totalPenalty()
{
    const bool dumping = isDumping();
    std::ofstream files[3];
    if (dumping)
    {
        // Read once, so the three files of one dump carry the same number.
        const int step = penaltyDumpStep;
        const std::string paths[3] = {dumpPath(name, "_", step), dumpPath(name, "_points_set1_", step),
                                      dumpPath(name, "_points_set2_", step)};
        for (int k = 0; k < 3; ++k)
        {
            files[k].open(paths[k], std::ios::out | std::ios::trunc);
            // A file that cannot be opened costs only its own output; the sum is still computed.
            if (!files[k])
                logger->warn("Constraint::totalPenalty - cannot open penalty dump file " + paths[k]);
        }
    }
    double sum = 0.0;
    for (std::size_t i = 0; i < penalties.size(); ++i)
    {
        // The weight is squared too: weight 2 and value 3 are stored as 6 and add 36.
        sum += penalties[i] * penalties[i];
        if (!dumping)
            continue;
        if (files[0])
            files[0] << penalties[i] << '\n';
        // The point lists can be shorter than the penalties, for instance when dumping was
        // switched on after they were added.
        if (files[1] && i < debugPointsSet1.size())
            writePoint(files[1], debugPointsSet1[i]);
        if (files[2] && i < debugPointsSet2.size())
            writePoint(files[2], debugPointsSet2[i]);
    }
    return sum;
}

} // namespace KTV
