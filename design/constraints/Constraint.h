#pragma once
// Base of every design rule: name, weight, mode, scheduling flags and weighted penalties.

#include "geometry/vocabulary/Point3.h"

#include <memory>
#include <string>
#include <vector>

namespace brandel
{
class Component;
}

namespace KTV
{

class Logger;
class OptWeightConfig;

// A rule is created by a component or an optimiser and owned by the solver it is added to. It is
// solved by one thread at a time; its penalties are read by the solver after it finished. Mode 0
// validates (reports, adjusts); any other mode measures penalties for an optimiser.
class Constraint
{
public:
    // Empty name, weight 0, mode 0, no flags.
    Constraint();
    explicit Constraint(const std::string& name);
    // Weight from weights->getWeight(name) (the set is not kept); parallel-safe.
    Constraint(const std::string& name, int mode, const OptWeightConfig* weights);
    virtual ~Constraint();

    Constraint(const Constraint&) = delete;
    Constraint& operator=(const Constraint&) = delete;

    // Binds the rule to the component it checks; context is the component that set it up.
    virtual void init(brandel::Component* component, brandel::Component* context) = 0;
    virtual bool isFor(brandel::Component* component) = 0;
    // Logs "Constraint::solve" at DEBUG; concrete rules override it.
    virtual void solve();
    // True: a solver that does not solve everything asks it before each pass.
    virtual bool needsSolve();
    // False: the solver drops a second rule of this class for the same tooth.
    virtual bool allowDuplicate();
    // Run after solve on the calling thread by the multi-threaded pass.
    virtual void afterSolve();

    // Appends weight * x (with two origin points while this rule is dumped).
    void addPenalty(double x);
    // Appends weight * x; records the points only while this rule is dumped.
    void addPenalty(double x, const Point3& p1, const Point3& p2);
    void addPenalties(const std::vector<double>& values);
    // Clears the penalties (not the points), then adds each value.
    void setPenalties(const std::vector<double>& values);
    // Clears penalties and both point sets.
    void resetPenalties();
    // Sum of the squared penalties. While this rule is dumped, also writes "<name>_<step>.dat" and
    // the two point files "<name>_points_set1_<step>.dat", "<name>_points_set2_<step>.dat" (step
    // as four digits) into the logs folder; a file that cannot be opened is logged at WARN.
    double totalPenalty();
    // The dump switch is on and names this rule.
    bool isDumping() const;

    std::string name;
    double weight = 0.0;
    int mode = 0;
    bool parallelSafe = false;
    bool runAfterInterrupt = false;
    bool skipForcedSolve = false;
    bool keepOnCallingThread = false;
    std::vector<double> penalties;
    std::vector<Point3> debugPointsSet1;
    std::vector<Point3> debugPointsSet2;
    std::shared_ptr<Logger> logger;
};

} // namespace KTV
