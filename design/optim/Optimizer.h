#pragma once
// Base of the optimisers: name, parameter table, the last run's cost, evaluations and status.

#include <memory>
#include <string>

namespace KTV
{

class Logger;
class OptParameters;

class Optimizer
{
public:
    explicit Optimizer(const std::string& name);
    virtual ~Optimizer();
    Optimizer(const Optimizer&) = delete;
    Optimizer& operator=(const Optimizer&) = delete;

    virtual int run(int maxEvaluations) = 0;
    virtual bool validate() = 0;
    virtual void printResult();
    virtual void printParameters();

    const std::string& getName() const { return m_name; }
    double getCost() const { return m_cost; }
    const std::string& getStatus() const { return m_status; }

protected:
    std::string m_name;
    OptParameters* m_parameters = nullptr; // not owned
    int m_evaluations = 0;
    void* m_observer = nullptr; // optional, not owned
    void* m_report = nullptr;   // optional, not owned
    double m_cost = 0.0;
    int m_functions = 0;
    int* m_startClock = nullptr; // optional
    int m_timeLimit = 0;
    std::string m_status;
    double m_timeConsumed = 0.0;
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
