/*
 * Builds and serves the entry table of a set of teeth. A kind's constructor calls initialize,
 * which lists the teeth, lets the kind add its entries through addParameter with their settings
 * overrides, and then fixes the bounds around the design values. After that an optimiser moves
 * values through setFromVector and getVector, which pass each one through the entry's bounds and
 * adapter. The order matters: relative bounds are resolved in design units, so initNormalizers,
 * which replaces the bounds by 0 and 1, belongs after initialize.
 */
#include "design/optim/ToothPartOptParameters.h"

#include "design/constraints/crown/ToothPartSnapshot.h"
#include "design/optim/OptParamAdapter.h"
#include "design/optim/ParameterEntries.h"
#include "services/Config.h"
#include "services/Logger.h"
#include "services/Session.h"
#include "services/Style.h"

#include <algorithm>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace KTV
{
namespace
{

const char* const kSection = "OptimizationParameters";

// The stored text of an override, or false when the key is missing. Most keys are missing, so
// the store is asked directly rather than through Config's exception: seven lookups per entry
// would otherwise raise seven exceptions each time a table is built.
bool readSetting(const std::string& key, std::string& value)
{
    const std::string* found = Session::instance()->style()->find(std::string(kSection) + "*" + key);
    if (!found)
        return false;
    value = *found;
    return true;
}

} // namespace

ToothPartOptParameters::ToothPartOptParameters(SnapshotMap* snapshots, int, int mode, SetupOptions options)
    : m_snapshots(snapshots), m_setupOptions(options), m_setupMode(mode),
      m_logger(std::make_shared<Logger>("morvane.lib.crownoptimizer.toothpartoptparameters"))
{
}

ToothPartOptParameters::~ToothPartOptParameters()
{
    // The qualified name states which version runs: in a destructor the derived part is already
    // gone, so an override in a kind table would not be reached.
    ToothPartOptParameters::clearParameters();
}

void ToothPartOptParameters::setFromVector(const double* values)
{
    entries::setFromVector(m_entries, values);
}

int ToothPartOptParameters::getVector(double* values)
{
    entries::getVector(m_entries, values);
    // The count is the one initialize stored, so entries added later are written to values but not
    // counted until m_count is set again.
    return m_count;
}

double ToothPartOptParameters::getScale(int i)
{
    return m_entries.at(static_cast<size_t>(i)).scale;
}

OptParamBounds ToothPartOptParameters::getBounds(int i)
{
    return m_entries.at(static_cast<size_t>(i)).bounds;
}

void ToothPartOptParameters::initNormalizers()
{
    entries::initNormalizers(m_entries);
}

void ToothPartOptParameters::resolveRelativeBounds(const double* values)
{
    entries::resolveRelativeBounds(m_entries, values);
}

void ToothPartOptParameters::clearParameters()
{
    entries::clear(m_entries);
}

void ToothPartOptParameters::addParameter(const std::string& name, int tooth, OptParamBounds& bounds,
                                          OptParamAdapter* adapter, double defaultScale,
                                          const std::string& suffix)
{
    // The table owns the adapter from here on, also when the bounds are refused.
    std::unique_ptr<OptParamAdapter> owned(adapter);
    // A full key joins kind, name, item and suffix: kind "crown", name "A", item ".Scale." and
    // suffix "x" give "crown.A.Scale.x".
    const std::string stem = getKindName() + "." + name;
    auto lookup = [&](const char* item, std::string& value)
    {
        const std::string key = stem + item + suffix;
        if (!readSetting(key, value))
            return false;
        m_logger->info("Found configuration item for optimization parameter: OptimizationParameters*" + key +
                       ", value = " + value);
        return true;
    };
    auto number = [&](const char* item, double& target)
    {
        std::string value;
        // The text fetched by lookup serves to detect and log the override; the number itself is
        // read again through Config, and target keeps its default when the key is missing.
        if (lookup(item, value))
            target = Config::getDouble(kSection, stem + item + suffix);
    };

    // Starts from the caller's type, which also stays in force when the setting holds an unknown
    // word.
    bool relative = bounds.relative;
    std::string type;
    if (lookup(".Bounds.Type.", type))
    {
        if (type == "Absolute")
            relative = false;
        else if (type == "Relative")
            relative = true;
        else
            m_logger->info("Undefined bounds type. Use Absolute or Relative.");
    }
    double lower = bounds.lower;
    double upper = bounds.upper;
    double minLower = bounds.minLower;
    double maxUpper = bounds.maxUpper;
    number(".Bounds.Lower.", lower);
    number(".Bounds.Upper.", upper);
    number(".Bounds.MinLower.", minLower);
    number(".Bounds.MaxUpper.", maxUpper);
    // The constructor marks the bounds as bounded and throws when lower is not below upper. That
    // happens before the entry is appended, so a refused parameter leaves the table unchanged and
    // its adapter is deleted by the unique_ptr.
    bounds = OptParamBounds(relative ? 1 : 0, lower, upper, minLower, maxUpper, bounds.boundWeight);

    std::string text;
    // The default goes into the design before initialize reads the raw values, so relative bounds
    // are centred on it: default 2 with bounds -0.5 and 0.5 ends as 1.5 to 2.5.
    if (lookup(".DefaultValue.", text))
        owned->setRawValue(Config::getDouble(kSection, stem + ".DefaultValue." + suffix));
    double scale = defaultScale;
    number(".Scale.", scale);

    ToothPartOptParameter entry;
    entry.name = name;
    entry.tooth = tooth;
    entry.bounds = bounds;
    entry.scale = scale;
    // The entry holds a plain pointer that clearParameters deletes, so the unique_ptr has to let
    // go here or the adapter would be deleted twice.
    entry.adapter = owned.release();
    m_entries.push_back(entry);
}

void ToothPartOptParameters::getRawValues(double* values)
{
    entries::getRawValues(m_entries, values);
}

void ToothPartOptParameters::clampToBounds(const double* values)
{
    entries::clampToBounds(m_entries, values);
}

// Fallback for kinds that have no adapters of their own: a call that reaches it is a programming
// error, hence logic_error.
void ToothPartOptParameters::addKindParameter(const std::string& name, OptParamBounds&, int, double,
                                              const std::string&)
{
    throw std::logic_error("The " + getKindName() + " table has no adapter of its own for " + name);
}

// Has to be called from the kind's constructor, not from the base one, because prepareTeeth and
// buildTable are pure virtual until the derived object is being constructed. With tooth 0 and no
// snapshot map the tooth list stays empty.
void ToothPartOptParameters::initialize(int tooth)
{
    m_teeth.clear();
    if (tooth != 0)
        m_teeth.push_back(tooth);
    else if (m_snapshots)
        for (const auto& item : *m_snapshots)
            m_teeth.push_back(item.first);
    prepareTeeth();
    buildTable();
    m_count = static_cast<int>(m_entries.size());
    m_logger->info("Number of " + getKindName() + " optimization parameters: " + std::to_string(m_count));
    std::vector<double> values(m_entries.size());
    getRawValues(values.data());
    // Resolving comes before clamping, since clamping against bounds still given as offsets would
    // drag the design value towards zero. One set of raw values serves both, as resolving changes
    // the bounds and not the design.
    resolveRelativeBounds(values.data());
    clampToBounds(values.data());
}

std::string ToothPartOptParameters::getParameterName(int i) const
{
    return m_entries.at(static_cast<size_t>(i)).name;
}

int ToothPartOptParameters::getParameterTooth(int i) const
{
    return m_entries.at(static_cast<size_t>(i)).tooth;
}

void ToothPartOptParameters::printTable(std::ostream& out)
{
    entries::printTable(m_entries, out);
}

} // namespace KTV
