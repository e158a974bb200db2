#pragma once
// Levenberg-Marquardt optimiser whose residuals are the penalties of the tooth parts' design
// constraints, run by a private solver for the parts of a set of teeth.

#include "design/optim/LMOptimizer.h"
#include "design/setup/SetupOptions.h"

#include <string>
#include <vector>

namespace KTV
{

class CSolver;
class OptWeightConfig;
class QuorvaneCaseComp;
class ToothPartComp;
class ToothPartOptParameters;
class ToothPartSnapshot;

// The kinds (crown, abutment, base surface, margin) find the part of a tooth and apply one tooth's
// snapshot to the design; each kind's constructor ends with setupSolver. The table and the parts
// outlive the optimiser; the solver is owned.
class ToothPartOptimizer : public LMOptimizer
{
public:
    // Reads the optimiser's weight from weights under name; no solver exists until setupSolver.
    ToothPartOptimizer(const std::string& name, bool notifyObserver, ToothPartOptParameters* parameters,
                       QuorvaneCaseComp* caseComp, const int* setupMode, const SetupOptions* setupOptions,
                       const OptWeightConfig& weights, bool allowMultiThreadedSolver);
    // Deletes the solver.
    ~ToothPartOptimizer() override;

    // Final evaluation; true when every part is valid.
    bool validate() override;
    void printResult() override;
    void printParameters() override;
    // Residual i of the solver; i = 0 first runs the solver and checks the penalty count.
    double evaluate(int i) override;
    void logCost() override;
    void logPenalties() override;
    // apply for each tooth of the table, with the table's snapshot of it.
    void applyParameters() override;
    void notifyObserver() override;
    // Samples the cost along the parameters named in "<kind>_genplot.txt" of the logs folder.
    void plotCost(const std::string& tag) override;
    void onCompletion() override;
    // The kind's part of the tooth; throws std::runtime_error when it is missing.
    virtual ToothPartComp* GetComponent(int tooth) = 0;
    // Updates the tooth's design from the values the adapters wrote into the snapshot.
    virtual void apply(int tooth, ToothPartSnapshot& snapshot) = 0;

    // Creates the solver and lets every part add its weighted constraints to it.
    void setupSolver();
    // The current penalty count; throws std::runtime_error when it differs from a positive previous.
    int checkPenaltySize(int previous);
    // Writes the cost samples of the named parameters around the current values for each tooth.
    void writeCostSweep(const std::vector<std::string>& names, int caseId, std::vector<int> teeth,
                        double halfWidth, const std::string& tag);

protected:
    // The table as the tooth-part table it is.
    ToothPartOptParameters& table() const;

    bool m_notifyObserver = false;
    std::vector<ToothPartComp*> m_parts; // not owned
    CSolver* m_solver = nullptr;         // owned
    QuorvaneCaseComp* m_caseComp = nullptr;
    SetupOptions m_setupOptions;
    int m_setupMode = 0;
    double m_weight = 1.0;
    bool m_allowMultiThreadedSolver = false;
};

} // namespace KTV
