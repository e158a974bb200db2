#pragma once
// The parameter table of the tooth-part optimisers: one entry per parameter of the parts of a set
// of teeth, each with its tooth, bounds, scale and adapter; the settings may override every bound,
// the default value and the scale.

#include "design/optim/OptParameters.h"
#include "design/optim/ToothPartOptParameter.h"
#include "design/setup/SetupOptions.h"

#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;
class OptParamAdapter;
class ToothPartSnapshot;

// The kind tables derive from it and build their entries in their constructors (initialize). The
// snapshot map belongs to the creator; the adapters belong to the table.
class ToothPartOptParameters : public OptParameters
{
public:
    using SnapshotMap = std::map<int, ToothPartSnapshot>;

    // Stores the map, the mode and the options; the kind's constructor then calls initialize with
    // the single tooth (0 = every tooth of the map).
    ToothPartOptParameters(SnapshotMap* snapshots, int tooth, int mode, SetupOptions options);
    // clearParameters.
    ~ToothPartOptParameters() override;

    void setFromVector(const double* values) override;
    int getVector(double* values) override;
    double getScale(int i) override;
    OptParamBounds getBounds(int i) override;
    // Appends a Normalizer of each bounded entry's range to its adapter; the bounds become [0, 1].
    void initNormalizers() override;

    // The kind word of the settings keys and messages ("crown", "abutment", "margin").
    virtual std::string getKindName() = 0;
    virtual void resolveRelativeBounds(const double* values);
    virtual void prepareTeeth() = 0;
    virtual void buildTable() = 0;
    // Deletes every entry's adapter and removes all entries.
    virtual void clearParameters();
    // Reads the "OptimizationParameters" overrides "<kind>.<name><item><suffix>", copies the new
    // bounds back into bounds and appends the entry, taking ownership of the adapter. The bounds'
    // sanity exception leaves it.
    virtual void addParameter(const std::string& name, int tooth, OptParamBounds& bounds,
                              OptParamAdapter* adapter, double defaultScale, const std::string& suffix);
    virtual void getRawValues(double* values);
    virtual void clampToBounds(const double* values);
    // The kind's own adapter for (this table, name, tooth), added through addParameter.
    virtual void addKindParameter(const std::string& name, OptParamBounds& bounds, int tooth, double scale,
                                  const std::string& suffix);

    // Collects the tooth list, builds the table, logs the count, resolves relative bounds around
    // the design values and clamps them into their bounds.
    void initialize(int tooth);
    std::string getParameterName(int i) const;
    int getParameterTooth(int i) const;
    // "<name>: <value>" per entry, " (<design value>)" after it when the adapter converts.
    void printTable(std::ostream& out);

    SnapshotMap* getSnapshots() const { return m_snapshots; }
    const std::vector<int>& getTeeth() const { return m_teeth; }
    int getSetupMode() const { return m_setupMode; }
    const SetupOptions& getSetupOptions() const { return m_setupOptions; }

protected:
    SnapshotMap* m_snapshots = nullptr; // not owned
    SetupOptions m_setupOptions;
    int m_setupMode = 0;
    std::vector<int> m_teeth;
    std::vector<ToothPartOptParameter> m_entries;
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
