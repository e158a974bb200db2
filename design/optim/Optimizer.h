#pragma once
// Base of the optimisers: name, parameter table, the last run's cost, evaluations and status.

#include <functional>
#include <memory>
#include <string>

namespace KTV
{

class Logger;
class OptimizerObserver;
class OptimizerReport;
class OptParameters;

// Created with its table by the caller, configured through the setters (observer, report, start
// clock and time limit), run, printed and deleted on the caller's thread.
class Optimizer
{
public:
    explicit Optimizer(const std::string& name);
    virtual ~Optimizer();
    Optimizer(const Optimizer&) = delete;
    Optimizer& operator=(const Optimizer&) = delete;

    virtual int run(int maxEvaluations) = 0;
    virtual bool validate() = 0;
    // INFO "Number of function evaluations: <n> Final cost: <cost>".
    virtual void printResult();
    // INFO "Parameters: ", a line break, then the table's print.
    virtual void printParameters();

    // The name is also the settings section of the optimiser's own settings.
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    OptParameters* getParameters() const { return m_parameters; }
    int getEvaluations() const { return m_evaluations; }
    void setObserver(OptimizerObserver* observer) { m_observer = observer; }
    void setReport(OptimizerReport* report) { m_report = report; }
    double getCost() const { return m_cost; }
    void setCost(double cost) { m_cost = cost; }
    int getFunctions() const { return m_functions; }
    // startClock: start of the enclosing job in clock milliseconds (not owned); the time limit in
    // seconds counts only while it is set.
    void setStartClock(int* startClock) { m_startClock = startClock; }
    void setTimeLimit(int seconds) { m_timeLimit = seconds; }
    // Milliseconds of the clock the time limit and the time consumed are read from
    // (steady_clock by default).
    void setClock(std::function<long long()> clock) { m_clock = std::move(clock); }
    long long clockMilliseconds() const { return m_clock(); }
    const std::string& getStatus() const { return m_status; }
    double getTimeConsumed() const { return m_timeConsumed; }

protected:
    std::string m_name;
    OptParameters* m_parameters = nullptr; // not owned
    int m_evaluations = 0;
    OptimizerObserver* m_observer = nullptr; // optional, not owned
    OptimizerReport* m_report = nullptr;     // optional, not owned
    double m_cost = 0.0;
    int m_functions = 0;
    int* m_startClock = nullptr; // optional
    int m_timeLimit = 0;
    std::string m_status;
    double m_timeConsumed = 0.0;
    std::shared_ptr<Logger> m_logger;
    std::function<long long()> m_clock;
};

} // namespace KTV
