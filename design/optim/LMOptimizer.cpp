/*
 * Minimises the sum of squared residuals over a parameter table with lmdif, then can refine the
 * answer by a coordinate search. run reads the settings first, since they decide the residual
 * count and the scaling; each trial vector then goes through evaluateAll, which stores it in the
 * table, applies it and fills the residuals. lmdif gets there through costCallback, which keeps
 * exceptions out of its C frames, while adjust calls it directly. The table and m_cost describe
 * the last vector evaluated, so both stages end by evaluating their final vector again.
 */
#include "design/optim/LMOptimizer.h"

#include "design/optim/OptParameters.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <cminpack-1/cminpack.h>

#include <cmath>
#include <cstdint>
#include <exception>
#include <sstream>
#include <vector>

namespace KTV
{

LMOptimizer* LMOptimizer::s_currentOptimizer = nullptr;
thread_local std::string LMOptimizer::s_currentMappingMethod = "box";

// One run's callback context: the optimiser and the first exception an evaluation raised (it
// cannot cross lmdif's C frames, so it is carried out and thrown again after lmdif returns).
struct LMOptimizer::RunContext
{
    LMOptimizer* optimizer;
    std::exception_ptr failure;
};

namespace
{

// Puts the caller's mapping method back when the run ends, also by an exception.
class MappingMethodGuard
{
public:
    MappingMethodGuard() : m_previous(LMOptimizer::s_currentMappingMethod) {}
    ~MappingMethodGuard() { LMOptimizer::s_currentMappingMethod = m_previous; }
    MappingMethodGuard(const MappingMethodGuard&) = delete;
    MappingMethodGuard& operator=(const MappingMethodGuard&) = delete;

private:
    std::string m_previous;
};

// Step unit of the adjustment pass on normalised values.
constexpr double kAdjustStep = 0.01;

} // namespace

int LMOptimizer::costCallback(void* p, int m, int n, const double* x, double* fvec, int iflag)
{
    auto* context = static_cast<RunContext*>(p);
    try
    {
        return context->optimizer->evaluateAll(m, n, x, fvec, iflag);
    }
    catch (...)
    {
        // A negative result makes lmdif stop; -2 keeps this case apart from the -1 of the time
        // limit, and run rethrows the stored exception.
        context->failure = std::current_exception();
        return -2;
    }
}

LMOptimizer::LMOptimizer(const std::string& name, int functions, OptParameters* parameters) : Optimizer(name)
{
    // Counts the subclass's residuals only; run adds one per parameter when the bounds cost is on.
    m_functions = functions;
    m_parameters = parameters;
    m_logger = std::make_shared<Logger>("morvane.optimization.lmoptimizer");
}

LMOptimizer::~LMOptimizer() = default;

const char* LMOptimizer::statusText(int code)
{
    switch (code)
    {
    case 0:
        return "Improper input parameters.";
    case 1:
        return "Both actual and predicted relative reductions in the sum of squares are at most FTOL.";
    case 2:
        return "Relative error between two consecutive iterates is at most XTOL.";
    case 3:
        return "Conditions for INFO = 1 and INFO = 2 both hold.";
    case 4:
        return "The cosine of the angle between FVEC and any column of the Jacobian is at most GTOL in "
               "absolute "
               "value.";
    case 5:
        return "Number of calls to FCN has reached or exceeded MAXFEV.";
    case 6:
        return "FTOL is too small.  No further reduction in the sum of squares is possible.";
    case 7:
        return "XTOL is too small.  No further improvement in the approximate solution X is possible.";
    case 8:
        return "GTOL is too small.  FVEC is orthogonal to the columns of the Jacobian to machine precision.";
    default:
        return "Unknown return code.";
    }
}

void LMOptimizer::readSettings()
{
    try
    {
        m_mappingMethod = Config::getString(m_name, "BoundsMappingMethod");
    }
    catch (const ConfigItemNotFound& missing)
    {
        m_logger->warn(std::string(missing.what()) + " not found: using box method by default...");
        m_mappingMethod = "box";
    }
    // Any text but "cosine" turns all three flags on together, while the text itself is passed on
    // unchanged.
    const bool box = m_mappingMethod != "cosine";
    m_useBoundsCost = box;
    m_useParameterNormalisation = box;
    m_useParameterScaling = box;
    s_currentMappingMethod = m_mappingMethod;
    if (m_useParameterNormalisation)
        m_parameters->initNormalizers();

    std::ostringstream text;
    text << "*** Optimization Setting ***\n"
         << "number of functions: " << m_functions << "\n"
         << "bounds mapping: " << m_mappingMethod << "\n"
         << "use bounds cost: " << m_useBoundsCost << "\n"
         << "use parameter normalization: " << m_useParameterNormalisation << "\n"
         << "use parameter scaling: " << m_useParameterScaling << "\n"
         << "****************************";
    m_logger->info(text.str());
}

bool LMOptimizer::isTimeUp() const
{
    if (!m_startClock || m_timeLimit <= 0)
        return false;
    // The start clock holds the low 32 bits of the clock; the difference survives a wrap.
    const auto now = static_cast<std::uint32_t>(m_clock());
    const auto elapsed = static_cast<std::int32_t>(now - static_cast<std::uint32_t>(*m_startClock));
    // Whole seconds are compared: with a limit of 60, 60999 ms gives 60 and goes on, 61000 ms
    // gives 61 and stops.
    return elapsed / 1000 > m_timeLimit;
}

int LMOptimizer::evaluateAll(int m, int n, const double* x, double* fvec, int iflag)
{
    m_parameters->setFromVector(x);
    applyParameters();
    const int b = m_useBoundsCost ? n : 0;
    double cost = 0.0;
    for (int i = 0; i < m; ++i)
    {
        // Bound residuals fill the tail: with 12 functions and 3 parameters m is 15, and indices
        // 12 to 14 take boundCost(0) to boundCost(2).
        fvec[i] = i < m - b ? evaluate(i) : boundCost(i - (m - b));
        cost += fvec[i] * fvec[i];
    }
    m_cost = cost;
    // lmdif passes 0 for its progress calls, so the log and the observer see its iterates and not
    // the probes of the finite differences.
    if (iflag == 0)
    {
        logCost();
        notifyObserver();
    }
    return isTimeUp() ? -1 : iflag;
}

void LMOptimizer::adjust(int m, int n, double* x, double* fvec, bool accelerated)
{
    {
        std::ostringstream text;
        text << "adjusting parameters... current cost: " << m_cost;
        m_logger->info(text.str());
        m_logger->info(std::string("adjustment method: ") + (accelerated ? "accelerated" : "regular"));
    }
    int evaluations = 0;
    for (int i = 0; i < n; ++i)
    {
        // The search on the previous parameter may have ended on a worse probe, so x is evaluated
        // afresh to get the cost that this parameter's probes have to beat.
        if (evaluateAll(m, n, x, fvec, 1) == -1)
        {
            m_logger->info("stopping the adjustment to force the time-limit...");
            break;
        }
        double bestCost = m_cost;
        double bestValue = x[i];
        {
            std::ostringstream text;
            text << "adjusting param " << i << ", value = " << x[i] << ", cost = " << m_cost;
            m_logger->debug(text.str());
        }
        for (const int d : {-1, 1})
        {
            int k = accelerated ? 0 : 1;
            int step = accelerated ? 3 * d : d;
            for (;;)
            {
                // Each probe starts from the last one, not from the best value. Without a gain,
                // the regular search tries 1, 3 and 6 units from its start (steps 1, 2, 3) and the
                // accelerated one 3, 1 and 2 (steps 3, -2, 1). Upwards from 0.50 that is 0.51,
                // 0.53, 0.56 or 0.53, 0.51, 0.52.
                const double probe = x[i] + step * kAdjustStep;
                // Reaching 0 or 1, the ends of the normalised range, closes this direction without
                // a probe there.
                const bool outside = d < 0 ? probe <= 0.0 : probe >= 1.0;
                if (outside || (accelerated ? k >= 3 : k > 3))
                    break;
                x[i] = d < 0 ? std::min(probe, 1.0) : std::max(probe, 0.0);
                evaluateAll(m, n, x, fvec, 1);
                ++evaluations;
                // A gain becomes the new start and resets the step pattern; the strict comparison
                // keeps equal costs from prolonging the search.
                if (m_cost < bestCost)
                {
                    bestCost = m_cost;
                    bestValue = x[i];
                    std::ostringstream text;
                    text << "  adjusted. new value = " << x[i] << ", new cost = " << m_cost;
                    m_logger->debug(text.str());
                    k = accelerated ? 0 : 1;
                    step = accelerated ? 3 * d : d;
                }
                else if (accelerated)
                {
                    ++k;
                    step = k == 1 ? -2 * d : d;
                }
                else
                {
                    ++k;
                    step = k * d;
                }
            }
            // Drops failed probes, so the upward search starts from the best value the downward
            // one found.
            x[i] = bestValue;
        }
        std::ostringstream text;
        text << "best xvec[" << i << "]: " << bestValue;
        m_logger->debug(text.str());
    }
    std::ostringstream values;
    values << "xvec after adjustment:";
    for (int i = 0; i < n; ++i)
        values << "\nxvec[" << i << "] = " << x[i];
    m_logger->debug(values.str());
    m_logger->info("final");
    // The table may still hold the last probe; this puts the chosen values and their cost in its
    // place.
    evaluateAll(m, n, x, fvec, 1);
    std::ostringstream text;
    text << "cost after adjustment: " << m_cost;
    m_logger->info(text.str());
    m_logger->info("total number of evaluation: " + std::to_string(evaluations));
}

int LMOptimizer::run(int maxEvaluations)
{
    // Has to come before readSettings, which overwrites the text the guard saves.
    MappingMethodGuard mappingGuard;
    readSettings();
    const long long t0 = m_clock();
    s_currentOptimizer = this;
    RunContext context{this, nullptr};

    const int n = m_parameters->getCount();
    // lmdif refuses fewer residuals than parameters with code 0. The bound rows rule that out in
    // box mode; in cosine mode m_functions itself must be at least n.
    const int m = m_functions + (m_useBoundsCost ? n : 0);
    std::vector<double> x(static_cast<size_t>(n)), diag(static_cast<size_t>(n), 1.0);
    std::vector<double> fvec(static_cast<size_t>(m));
    std::vector<double> fjac(static_cast<size_t>(m) * static_cast<size_t>(n));
    std::vector<int> ipvt(static_cast<size_t>(n));
    std::vector<double> qtf(static_cast<size_t>(n)), wa1(static_cast<size_t>(n)), wa2(static_cast<size_t>(n)),
        wa3(static_cast<size_t>(n)), wa4(static_cast<size_t>(m));

    int mode = 1;
    if (m_useParameterScaling)
        for (int i = 0; i < n; ++i)
        {
            diag[static_cast<size_t>(i)] = m_parameters->getScale(i);
            // One scale other than 1 is enough to make lmdif use diag; in mode 1 it works out its
            // own scaling.
            if (!(diag[static_cast<size_t>(i)] == 1.0))
                mode = 2;
        }
    m_parameters->getVector(x.data());

    // Rethrows what an evaluation raised inside lmdif's frames.
    auto checked = [&context](int code)
    {
        if (context.failure)
            std::rethrow_exception(context.failure);
        return code;
    };

    checked(costCallback(&context, m, n, x.data(), fvec.data(), 0));
    const double cost1 = m_cost;
    m_startCost = cost1;
    // The same vector is evaluated twice: a different cost means that an evaluation depends on
    // state left by the one before, which would also distort the finite differences. The run goes
    // on after the warning.
    checked(costCallback(&context, m, n, x.data(), fvec.data(), 0));
    const double cost2 = m_cost;
    if (std::fabs(cost1 - cost2) > 1e-5)
    {
        m_logger->warn("WARNING: Cost function is unstable.");
        std::ostringstream text;
        text << "cost1: " << cost1 << ", cost2 = " << cost2;
        m_logger->warn(text.str());
    }

    int nfev = 0;
    // m_tolerance serves as ftol, xtol and epsfcn, and gtol is 0. An epsfcn of 0.0001 gives a
    // relative difference step of sqrt(0.0001) = 0.01.
    const int code =
        checked(lmdif(costCallback, &context, m, n, x.data(), fvec.data(), m_tolerance, m_tolerance, 0.0,
                      maxEvaluations, m_tolerance, diag.data(), mode, 100.0, 1, &nfev, fjac.data(), m,
                      ipvt.data(), qtf.data(), wa1.data(), wa2.data(), wa3.data(), wa4.data()));
    m_logger->info("Number of function evaluations during optimization: " + std::to_string(nfev));

    m_parameters->setFromVector(x.data());
    checked(costCallback(&context, m, n, x.data(), fvec.data(), 0));

    // The search moves in steps of 0.01 between 0 and 1, which fits normalised values only.
    if (m_useParameterNormalisation && m_adjustAfterRun && n > 0)
    {
        // Mode 0 gets both passes, the regular one first; any other mode gets just the accelerated
        // one.
        if (m_adjustmentMode == 0)
            adjust(m, n, x.data(), fvec.data(), false);
        adjust(m, n, x.data(), fvec.data(), true);
    }

    m_evaluations = nfev;
    m_status = statusText(code);
    onCompletion();
    // Taken last, so the time includes the adjustment and onCompletion.
    m_timeConsumed = static_cast<double>(m_clock() - t0) / 1000.0;
    return code;
}

bool LMOptimizer::validate()
{
    return true;
}

void LMOptimizer::printResult()
{
    std::ostringstream text;
    text << "*** Optimization Result ***\n"
         << "Time consumed: " << m_timeConsumed << " sec. \n"
         << "Status: " << m_status << "\n"
         << "***************************";
    m_logger->info(text.str());
}

double LMOptimizer::boundCost(int j)
{
    return m_parameters->getBounds(j).boundCost;
}

void LMOptimizer::logCost() {}

void LMOptimizer::logPenalties() {}

// Runs after the table has taken the vector and before the first residual of that evaluation.
void LMOptimizer::applyParameters() {}

void LMOptimizer::notifyObserver() {}

void LMOptimizer::plotCost(const std::string&) {}

void LMOptimizer::onCompletion() {}

} // namespace KTV
