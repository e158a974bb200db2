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

    // The return code (0 to 8), negative when the time limit stopped the run. Reads
    // "BoundsMappingMethod" from the section of the optimiser's name. Exceptions of an evaluation
    // end the run and pass to the caller; status, evaluations and time consumed then keep their
    // previous values.
    int run(int maxEvaluations) override;
    // Status text of an lmdif return code; "Unknown return code." for any other.
    static const char* statusText(int code);
    // True.
    bool validate() override;
    void printResult() override;

    virtual double evaluate(int i) = 0;
    virtual double boundCost(int j);
    virtual void logCost();
    virtual void logPenalties();
    virtual void applyParameters();
    virtual void notifyObserver();
    // Nothing by default: only optimisers with a cost plot write one.
    virtual void plotCost(const std::string& tag);
    virtual void onCompletion();

    // The coordinate search after lmdif: off, or mode 0 (full) / 1 (one accelerated pass).
    void setAdjustAfterRun(bool on) { m_adjustAfterRun = on; }
    void setAdjustmentMode(int mode) { m_adjustmentMode = mode; }
    bool getAdjustAfterRun() const { return m_adjustAfterRun; }
    int getAdjustmentMode() const { return m_adjustmentMode; }
    // The cost of the parameters the last run started from (its first evaluation).
    double getStartCost() const { return m_startCost; }

    // The optimiser whose run is in progress: set at the start of run, read by the cost callback,
    // never cleared. One run at a time in the process.
    static LMOptimizer* s_currentOptimizer;
    // The running optimiser's mapping method ("cosine" or "box"), read by the bounds mappings:
    // "box" until a run on this thread sets it; run restores the previous text on exit.
    static thread_local std::string s_currentMappingMethod;

protected:
    struct RunContext;
    // lmdif's callback; p is the run's RunContext.
    static int costCallback(void* p, int m, int n, const double* x, double* fvec, int iflag);
    // Reads the mapping method and sets the three flags; normalises the table when asked.
    void readSettings();
    // The cost callback's work: writes x, fills fvec (m residuals), sets the cost; returns iflag,
    // -1 once the time limit is passed.
    int evaluateAll(int m, int n, const double* x, double* fvec, int iflag);
    // Coordinate search on the normalised values x (changed in place).
    void adjust(int m, int n, double* x, double* fvec, bool accelerated);
    bool isTimeUp() const;

    std::string m_mappingMethod;
    bool m_useBoundsCost = false;
    bool m_useParameterNormalisation = false;
    bool m_useParameterScaling = false;
    bool m_adjustAfterRun = true;
    int m_adjustmentMode = 0;
    double m_tolerance = 0.0001;
    double m_startCost = 0.0;
};

} // namespace KTV
