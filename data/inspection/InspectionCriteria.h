#pragma once
// The process-wide table of inspection criteria: limits per inspection item, tooth, condition and
// measured quantity.

#include "services/Logger.h"

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

// One catalogue row, copied by value. item is the inspection item id (50 for a name outside the
// item catalogue); toothType a tooth key ("Default", "Upper", "Anterior", "Molar", "UpperMolar"...);
// applyCond the named condition; the F1 and I1 bounds the ranges of the measured quantity and of
// the integer selector the row covers.
struct InspectionCriterion
{
    int item = 50;
    std::string toothType;
    std::string applyCond;
    double lowerBoundF1 = 0.0;
    double upperBoundF1 = 0.0;
    int lowerBoundI1 = 0;
    int upperBoundI1 = 0;
    double lowerTol = 0.0;
    double upperTol = 0.0;
    double idealValue = 0.0;
};

// Loaded once from the criteria catalogue of the default pool by the first call of instance,
// then only read (reads need no lock). The inspection checks and the design components ask it
// for limits. A table can also be made and filled directly (the data access objects fill the
// one they are given).
class InspectionCriteria
{
public:
    InspectionCriteria();
    virtual ~InspectionCriteria();

    // The process-wide table, created and loaded on the first call. The pointer is kept before
    // loading: when loading throws, the first caller gets the exception and later calls the same,
    // empty table.
    static InspectionCriteria* instance();

    // Empties the process-wide table, so that the next instance() loads it again from the pool
    // configured then; the pointer stays valid. For tests, which give each case its own catalogue;
    // nothing may read the table meanwhile.
    static void unloadInstance();

    // Fills the table through InspectionCriteriaDAOFactory::getDAO(""); std::runtime_error when no
    // object can be had or the read fails. Then sorts every item's rows by lowerBoundF1 (stable).
    void load();

    // Appends a copy of the row to the list of its item.
    void addCriterion(const InspectionCriterion& criterion);

    // Limits of an item for a tooth (1 to 32; others keep every row), a measured value (0.0: the
    // first row of the condition wins, ranges ignored), an integer selector and a condition. An
    // out-parameter that no row fills keeps its value. Returns true; throws std::runtime_error
    // ("... could not get criteria for <item name>") when the item has no rows.
    bool getCriterion(int item, int toothNumber, double value, int selector, double& lowerTol,
                      double& upperTol, double& ideal, const std::string& condition) const;

    // The rows of an item in table order; empty when it has none.
    std::vector<InspectionCriterion> getCriteria(int item) const;

private:
    std::map<int, std::vector<InspectionCriterion>> m_criteria;
    std::shared_ptr<Logger> m_logger;
};

namespace detail
{
// The rows whose toothType is the most specific key of the tooth found among them (jaw+type,
// jaw+region, type, region, jaw, "Default"); rows unchanged for a tooth outside 1 to 32.
std::vector<InspectionCriterion> criteriaOfTooth(const std::vector<InspectionCriterion>& rows,
                                                 int toothNumber);

// The tooth keys of a tooth (1 to 32) in rank order: jaw+type, jaw+region, type, region, jaw
// ("UpperCentral", "UpperAnterior", "Central", "Anterior", "Upper" for tooth 8).
std::array<std::string, 5> toothKeyTexts(int toothNumber);

// Steps of a range lookup (value not 0.0) over the n rows it kept (the tooth's rows whose
// condition and selector range match, in table order): each row whose value range holds the
// value writes its limits (the last wins), then items 14 and 15 interpolate between neighbouring
// rows and other items with four rows or more between the midpoints of inner rows.
void limitsOfKeptRows(int item, double value, const InspectionCriterion* const* rows, std::size_t n,
                      double& lowerTol, double& upperTol, double& ideal);
} // namespace detail

} // namespace KTV
