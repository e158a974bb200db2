#pragma once
// Levenberg-Marquardt driver: subclasses supply the residuals.

#include "design/optim/Optimizer.h"

#include <string>

namespace KTV
{

class LMOptimizer : public Optimizer
{
public:
    LMOptimizer(const std::string& name, int functions, OptParameters* parameters);
    ~LMOptimizer() override;

    // The return code (0 to 8), negative when the time limit stopped the run.
    int run(int maxEvaluations) override;
    // True.
    bool validate() override;
    void printResult() override;

    virtual double evaluate(int i) = 0;
    virtual double boundCost(int j);
    virtual void logCost();
    virtual void logPenalties();
    virtual void applyParameters();
    virtual void notifyObserver();
    virtual void plotCost(const std::string& tag);
    virtual void onCompletion();

    // The optimiser whose run is in progress: set at the start of run, read by the cost callback,
    // never cleared. One run at a time in the process.
    static LMOptimizer* s_currentOptimizer;
    // The running optimiser's mapping method ("cosine" or "box"), read by the bounds mappings.
    static std::string s_currentMappingMethod;

protected:
    std::string m_mappingMethod;
    bool m_useBoundsCost = false;
    bool m_useParameterNormalisation = false;
    bool m_useParameterScaling = false;
    bool m_adjustAfterRun = true;
    int m_adjustmentMode = 0;
    double m_tolerance = 0.0001;
};

} // namespace KTV
