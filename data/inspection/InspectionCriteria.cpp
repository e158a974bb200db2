/*
 * Answers which tolerances and ideal value apply to a measured inspection item on a given tooth. A
 * data access object reads the criteria rows from a database or an XML file, turns item names into
 * ids and hands each row to the shared table, which load() then sorts by lower bound. A lookup
 * takes the rows of one item, narrows them to the most specific tooth key, then by condition and
 * selector, and finally picks or interpolates the limits for the value. That last step relies on
 * the sorted order, so loading must be complete before lookups start.
 */
#include "data/inspection/InspectionCriteria.h"

#include "data/access/PooledConnection.h"
#include "data/catalogues/CatalogueDAO_p.h"
#include "data/files/XmlCaseDAO.h"
#include "data/inspection/InspectionCriteriaDAOFactory.h"
#include "data/inspection/InspectionCriteriaDAOs.h"
#include "data/inspection/InspectionItemCatalogue.h"
#include "data/sql/SqlCatalogue.h"
#include "services/Conversions.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <stdexcept>
#include <string_view>

namespace KTV
{

// The rows are not in id order: ids 34 to 37 stand between 29 and 30. An id must therefore be
// searched for and not used as an index. The ids 0 to 49 each occur once, and a new id also has to
// stay clear of the 50 that inspectionItemId returns for an unknown name.
const std::vector<InspectionItemRow>& inspectionItemCatalogue()
{
    static const std::vector<InspectionItemRow> rows = {
        {0, "MarginDepthFacial", "Margin Depth", "Facial", 1, false},
        {1, "MarginDepthLingual", "Margin Depth", "Lingual", 1, false},
        {2, "MarginDepthMesial", "Margin Depth", "Mesial", 1, false},
        {3, "MarginDepthDistal", "Margin Depth", "Distal", 1, false},
        {4, "MarginHeightFacial", "Margin Height", "Facial", 1, false},
        {5, "MarginHeightLingual", "Margin Height", "Lingual", 1, false},
        {6, "MarginHeightMesial", "Margin Height", "Mesial", 1, false},
        {7, "MarginHeightDistal", "Margin Height", "Distal", 1, false},
        {8, "MarginWidthBlanching", "Margin Width", "Blanching", 1, false},
        {9, "MarginWidthBlanchingFacial", "Margin Width", "Blanching Facial", 1, true},
        {10, "MarginWidthBlanchingLingual", "Margin Width", "Blanching Lingual", 1, true},
        {11, "MarginWidthGap", "Margin Width", "Gap", 1, false},
        {12, "MarginWidthAvgDeviation", "Margin Width", "Avg Deviation", 2, false},
        {13, "MarginWidthMinAngle", "Margin Width", "Min Angle", 1, false},
        {14, "OcclusalClearance", "Clearance", "Occlusal", 1, false},
        {15, "OcclusalReduction", "Reduction from Restoration", "Occlusal", 1, false},
        {16, "IncisalClearance", "Clearance", "Incisal", 1, false},
        {17, "IncisalReduction", "Reduction from Restoration", "Incisal", 1, true},
        {18, "LateralReductionFacial", "Reduction from Restoration", "Facial", 1, false},
        {19, "LateralReductionLingual", "Reduction from Restoration", "Lingual", 1, false},
        {20, "LateralClearanceMesial", "Clearance", "Mesial", 1, false},
        {21, "LateralClearanceDistal", "Clearance", "Distal", 1, false},
        {22, "AbutmentTaper", "Abutment Shape", "Taper Angle", 1, false},
        {23, "AbutmentHeight", "Abutment Shape", "Core Height", 1, false},
        {24, "AbutmentMinimumWallHeight", "Abutment Shape", "Minimum Wall Height", 1, false},
        {25, "AbutmentCoreCompletion", "Abutment Shape", "Core Completion", 2, false},
        {26, "AbutmentCuspCompletion", "Abutment Shape", "Cusp Completion", 2, true},
        {27, "ScrewHeadExposure", "Abutment Shape", "Screw Head Exposure", 1, true},
        {28, "EPSCurvature", "Abutment Shape", "EPS Curvature", 1, true},
        {29, "MarginExposure", "Margin Width", "Exposure", 1, true},
        {34, "AbutmentShoulderDifference", "Abutment Shape", "Shoulder Difference", 1, false},
        {35, "AbutmentAdjacentShoulderDifference", "Abutment Shape", "Adjacent Shoulder Difference", 1,
         false},
        {36, "AbutmentShoulderWidth", "Abutment Shape", "Shoulder Width", 1, true},
        {37, "AbutmentFacialShoulderWidth", "Abutment Shape", "Facial Shoulder Width", 1, true},
        {30, "MDAngleOffset", "Core Angulation", "MD Angle Offset", 1, true},
        {31, "FLAngleOffset", "Core Angulation", "Avg Cusp FL Offset", 1, true},
        {32, "CoreHexAngle", "Core Angulation", "Core Hex Angle", 1, true},
        {33, "AbutmentCuspAngle", "Core Angulation", "Cusp MD Angle", 1, true},
        {38, "MarginClearanceMesial", "Clearance", "Margin Mesial", 1, true},
        {39, "MarginClearanceDistal", "Clearance", "Margin Distal", 1, true},
        {40, "MarginWidthRatio", "Margin Width", "FL/MD Ratio", 2, true},
        {41, "CrownHeightOffset", "Validity against Dentition", "Crown Height Offset", 1, true},
        {42, "CrownFacialOffset", "Validity against Dentition", "Crown Facial Offset", 1, true},
        {43, "AbutmentHeightOffset", "Validity against Dentition", "Abutment Height Offset", 1, true},
        {44, "MarginFacialOffset", "Validity against Dentition", "Margin Facial Offset", 1, true},
        {45, "MarginLingualOffset", "Validity against Dentition", "Margin Lingual Offset", 1, true},
        {46, "MarginAboveTissue", "Margin Height", "Above Tissue", 1, false},
        {47, "POIAngleToImplant", "POI", "Angle to Implant", 1, false},
        {48, "POILingualAngulation", "POI", "Lingual Angulation", 1, false},
        {49, "POIMesialDistalBalance", "POI", "Mesial-Distal Balance", 1, false},
    };
    return rows;
}

int inspectionItemId(const std::string& name)
{
    const auto sameText = [&name](const char* candidate)
    {
        const std::string other(candidate);
        // The sizes are compared first because this form of std::equal reads as many characters
        // from name as other has. The parameters are unsigned char since std::tolower is undefined
        // for negative values. Case is ignored, so "margindepthfacial" gives 0.
        return other.size() == name.size() && std::equal(other.begin(), other.end(), name.begin(),
                                                         [](unsigned char a, unsigned char b)
                                                         { return std::tolower(a) == std::tolower(b); });
    };
    for (const InspectionItemRow& row : inspectionItemCatalogue())
        if (sameText(row.name))
            return row.id;
    // One past the highest id in the catalogue. The readers do not drop such rows, so criteria
    // with unknown item names all gather under key 50.
    return 50;
}

std::string inspectionItemName(int id)
{
    for (const InspectionItemRow& row : inspectionItemCatalogue())
        if (row.id == id)
            return row.name;
    // An unknown id, 50 included, gives an empty name, which getCriterion may then append to its
    // error text.
    return std::string();
}

// The table.

namespace
{
// Guards the pointer and the loaded flag, and is held during the whole load, so a second thread
// calling instance() waits until the table is filled and sorted.
std::mutex g_instanceMutex;
InspectionCriteria* g_instance = nullptr;
// Kept apart from the pointer so that the table can be emptied and read again while the object
// itself stays in place.
bool g_instanceLoaded = false;

const char* jawOf(int tooth)
{
    return tooth <= 16 ? "Upper" : "Lower";
}

const char* regionOf(int tooth)
{
    return (tooth >= 6 && tooth <= 11) || (tooth >= 22 && tooth <= 27) ? "Anterior" : "Posterior";
}

const char* typeOf(int tooth)
{
    // Mirroring lets one set of positions serve both jaws: tooth 19 becomes 33 - 19 = 14, a molar,
    // and tooth 27 becomes 6, a canine. Positions 8 and 9 are what is left for "Central".
    const int position = tooth <= 16 ? tooth : 33 - tooth; // the mirrored upper tooth
    if (position <= 3 || position >= 14)
        return "Molar";
    if (position == 4 || position == 5 || position == 12 || position == 13)
        return "Bicuspid";
    if (position == 6 || position == 11)
        return "Canine";
    if (position == 7 || position == 10)
        return "Lateral";
    return "Central";
}

// The keys of a tooth (1 to 32) as views of constant texts.
struct ToothKeys
{
    explicit ToothKeys(int tooth) : jaw(jawOf(tooth)), region(regionOf(tooth)), type(typeOf(tooth)) {}
    std::string_view jaw;
    std::string_view region;
    std::string_view type;
};

// The rank of a tooth key: 0 jaw+type, 1 jaw+region, 2 type, 3 region, 4 jaw, 5 "Default", 6 none
// of them. Compares in place: no text is built.
int toothKeyRank(const std::string& key, const ToothKeys& tooth)
{
    const std::string_view text(key);
    // The jaw is tried first because a key that starts with it can only be a combined key, the
    // bare jaw or no match. For tooth 8 (Upper, Anterior, Central) "UpperCentral" ranks 0,
    // "UpperAnterior" 1, "Central" 2, "Anterior" 3, "Upper" 4 and "LowerCentral" 6. Case matters
    // here, unlike in item names. A key shorter than the jaw is no problem, as substr cuts the
    // count to the text's length.
    if (text.substr(0, tooth.jaw.size()) == tooth.jaw)
    {
        const std::string_view rest = text.substr(tooth.jaw.size());
        if (rest == tooth.type)
            return 0;
        if (rest == tooth.region)
            return 1;
        return rest.empty() ? 4 : 6;
    }
    if (text == tooth.type)
        return 2;
    if (text == tooth.region)
        return 3;
    return text == "Default" ? 5 : 6;
}

// The rows of one tooth seen in place: every row for a tooth outside 1 to 32, else the rows of
// the most specific key of the tooth found among them (none when no row carries one).
class ToothRows
{
public:
    // For a tooth outside 1 to 32 the keys are built for tooth 1 merely to have a valid value;
    // keeps() does not look at them then.
    ToothRows(const std::vector<InspectionCriterion>& rows, int tooth)
        : m_rows(rows), m_all(tooth < 1 || tooth > 32), m_keys(m_all ? 1 : tooth)
    {
        if (m_all)
            return;
        for (const InspectionCriterion& row : rows)
        {
            // The best rank is settled over all rows passed in, before getCriterion looks at
            // condition or selector. A "UpperMolar" row with another condition therefore still
            // hides a "Molar" row whose condition would match. Rank 0 ends the search because
            // nothing can beat it.
            m_chosen = std::min(m_chosen, toothKeyRank(row.toothType, m_keys));
            if (m_chosen == 0)
                break;
        }
    }
    bool keeps(const InspectionCriterion& row) const
    {
        // The test against 6 is needed because rows that match no key also have rank 6 and would
        // otherwise be kept when no better key was found.
        return m_all || (m_chosen < 6 && toothKeyRank(row.toothType, m_keys) == m_chosen);
    }
    // Calls f on each kept row in table order until f returns false.
    template <typename F> void forEach(F&& f) const
    {
        for (const InspectionCriterion& row : m_rows)
            if (keeps(row) && !f(row))
                return;
    }

private:
    // Only a reference is held, so the rows must outlive this object and must not change while it
    // is in use.
    const std::vector<InspectionCriterion>& m_rows;
    // Must stay declared before m_keys, whose initialiser reads it; members are initialised in
    // order of declaration.
    bool m_all;
    ToothKeys m_keys;
    int m_chosen = 6;
};

// Pointers to the rows a range lookup keeps, on the stack up to a few dozen rows.
class KeptRows
{
public:
    void push_back(const InspectionCriterion* row)
    {
        if (m_size < kInline)
            m_inline[m_size] = row;
        else
        {
            // When the 33rd row arrives, the 32 inline pointers are copied over first, so that
            // m_more holds the complete list in one contiguous block. Later rows are simply
            // appended to it.
            if (m_more.empty())
                m_more.assign(m_inline, m_inline + kInline);
            m_more.push_back(row);
        }
        ++m_size;
    }
    std::size_t size() const { return m_size; }
    // The switch has to agree with push_back: 32 rows are still inline, 33 are in m_more. The
    // pointer is good only until the next push_back.
    const InspectionCriterion* const* data() const { return m_size <= kInline ? m_inline : m_more.data(); }

private:
    static constexpr std::size_t kInline = 32;
    const InspectionCriterion* m_inline[kInline] = {};
    std::vector<const InspectionCriterion*> m_more;
    std::size_t m_size = 0;
};
} // namespace

namespace detail
{
std::vector<InspectionCriterion> criteriaOfTooth(const std::vector<InspectionCriterion>& rows,
                                                 int toothNumber)
{
    std::vector<InspectionCriterion> kept;
    ToothRows(rows, toothNumber)
        .forEach(
            [&kept](const InspectionCriterion& row)
            {
                kept.push_back(row);
                // Returning true asks forEach for the next row, so the whole table is walked.
                return true;
            });
    return kept;
}

std::array<std::string, 5> toothKeyTexts(int toothNumber)
{
    const std::string jaw = jawOf(toothNumber);
    // The order follows ranks 0 to 4 of toothKeyRank, without "Default". Tooth 30 gives
    // "LowerMolar", "LowerPosterior", "Molar", "Posterior" and "Lower". The two functions must
    // change together.
    return {jaw + typeOf(toothNumber), jaw + regionOf(toothNumber), typeOf(toothNumber),
            regionOf(toothNumber), jaw};
}

void limitsOfKeptRows(int item, double value, const InspectionCriterion* const* rows, std::size_t n,
                      double& lowerTol, double& upperTol, double& ideal)
{
    const auto take = [&](const InspectionCriterion& row)
    {
        lowerTol = row.lowerTol;
        upperTol = row.upperTol;
        ideal = row.idealValue;
    };
    // Both bounds are inclusive and the loop does not stop at a match, so a value on a bound
    // shared by two rows takes the later row. If no row contains the value, the three outputs keep
    // what the caller put there.
    for (std::size_t k = 0; k < n; ++k)
        if (rows[k]->lowerBoundF1 <= value && value <= rows[k]->upperBoundF1)
            take(*rows[k]);
    // These are OcclusalClearance and OcclusalReduction, which blend across the width of a row
    // instead of between row midpoints.
    if (item == 14 || item == 15)
    {
        for (std::size_t k = 0; k < n; ++k)
        {
            const InspectionCriterion& row = *rows[k];
            // The lower bound is excluded here, so a value equal to it belongs to the row below;
            // on the lowest bound of all, the result of the first loop stands. The strict
            // comparison also keeps the divisor further down above zero.
            if (!(row.lowerBoundF1 < value && value <= row.upperBoundF1))
                continue;
            if (k == 0 || k == n - 1)
                take(row);
            else
            {
                const InspectionCriterion& before = *rows[k - 1];
                // The limits move from those of the row before to those of this row. With an ideal
                // of 1 before and 2 in a row from 2 to 4, the value 3 gives t = 0.5 and an ideal
                // of 1.5; at 4 the row's own limits are reached.
                const double t = (value - row.lowerBoundF1) / (row.upperBoundF1 - row.lowerBoundF1);
                ideal = before.idealValue * (1 - t) + row.idealValue * t;
                lowerTol = before.lowerTol * (1 - t) + row.lowerTol * t;
                upperTol = before.upperTol * (1 - t) + row.upperTol * t;
            }
            return;
        }
        return;
    }
    // Blending needs two inner rows, as the first and last rows are left out of it; shorter lists
    // keep the result of the first loop. The guard also matters for n = 0, where n - 1 would wrap
    // round and let the loop read past the array.
    if (n < 4)
        return;
    const auto mid = [rows](std::size_t k) { return (rows[k]->lowerBoundF1 + rows[k]->upperBoundF1) / 2.0; };
    for (std::size_t i = 2; i < n - 1; ++i)
    {
        // Each pair of neighbouring inner rows covers the span between their midpoints. The first
        // pair also takes values below its span and the last pair those above, where the same
        // straight line is extended. With four rows, i = 2 is the only pair and serves both ends.
        if ((i == 2 && value <= mid(1)) || (mid(i - 1) < value && value <= mid(i)) ||
            (i == n - 2 && value > mid(i)))
        {
            const InspectionCriterion& low = *rows[i - 1];
            const InspectionCriterion& high = *rows[i];
            const double d = value - mid(i - 1);
            // Half the joint width equals the distance between the midpoints when the rows adjoin.
            // For rows 1 to 2 and 2 to 4 the midpoints are 1.5 and 3 and w is 1.5; the value 2
            // gives d = 0.5, a third of the way, so ideals of 10 and 16 yield 12.
            const double w = (high.upperBoundF1 - low.lowerBoundF1) / 2.0;
            ideal = low.idealValue + (high.idealValue - low.idealValue) * d / w;
            lowerTol = low.lowerTol + (high.lowerTol - low.lowerTol) * d / w;
            upperTol = low.upperTol + (high.upperTol - low.upperTol) * d / w;
            return;
        }
    }
}
} // namespace detail

InspectionCriteria::InspectionCriteria()
    : m_logger(std::make_shared<Logger>("morvane.data.inspectioncriteria"))
{
}

InspectionCriteria::~InspectionCriteria() = default;

InspectionCriteria* InspectionCriteria::instance()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance)
        g_instance = new InspectionCriteria();
    if (!g_instanceLoaded)
    {
        // Set before the load, so a load that throws is not repeated by the next call, which
        // returns the table as it then stands. unloadInstance() makes a new attempt possible.
        g_instanceLoaded = true;
        g_instance->load();
    }
    return g_instance;
}

void InspectionCriteria::unloadInstance()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (g_instance)
        g_instance->m_criteria.clear();
    g_instanceLoaded = false;
}

void InspectionCriteria::load()
{
    std::unique_ptr<InspectionCriteriaDAO> dao(InspectionCriteriaDAOFactory::getDAO(""));
    if (!dao)
    {
        m_logger->error("Fail to get InspectionCriteriaDAO object.");
        throw std::runtime_error(
            "--InspectionToolComp::dbselect() fail to get inspection criteria dao object.");
    }
    if (!dao->read(*this))
    {
        m_logger->error("Fail to read inspection criteria.");
        throw std::runtime_error("--InspectionToolComp::dbselect() fail to read inspection criteria.");
    }
    dao.reset();
    for (auto& entry : m_criteria)
        std::stable_sort(entry.second.begin(), entry.second.end(),
                         [](const InspectionCriterion& a, const InspectionCriterion& b)
                         { return a.lowerBoundF1 < b.lowerBoundF1; });
}

void InspectionCriteria::addCriterion(const InspectionCriterion& criterion)
{
    // Appends without sorting, so a row added after load() stays at the end of its item's list.
    m_criteria[criterion.item].push_back(criterion);
}

std::vector<InspectionCriterion> InspectionCriteria::getCriteria(int item) const
{
    auto it = m_criteria.find(item);
    // Gives a copy, and an empty list for an item without rows, where getCriterion throws instead.
    return it == m_criteria.end() ? std::vector<InspectionCriterion>() : it->second;
}

bool InspectionCriteria::getCriterion(int item, int toothNumber, double value, int selector, double& lowerTol,
                                      double& upperTol, double& ideal, const std::string& condition) const
{
    auto found = m_criteria.find(item);
    if (found == m_criteria.end())
        throw std::runtime_error("InspectionCriteria::getCriterion: could not get criteria for " +
                                 inspectionItemName(item));
    const ToothRows rows(found->second, toothNumber);
    const auto take = [&](const InspectionCriterion& row)
    {
        lowerTol = row.lowerTol;
        upperTol = row.upperTol;
        ideal = row.idealValue;
    };
    // A value of exactly zero skips the range and selector tests: the first row of the tooth with
    // the wanted condition supplies the limits. If there is none, the outputs stay untouched and
    // the result is still true, so callers should set them beforehand.
    if (value == 0.0)
    {
        rows.forEach(
            [&](const InspectionCriterion& row)
            {
                if (row.applyCond != condition)
                    return true;
                take(row);
                return false;
            });
        return true;
    }
    KeptRows kept;
    rows.forEach(
        [&](const InspectionCriterion& row)
        {
            // The selector bounds are inclusive at both ends. Rows are kept in table order, which
            // carries the sort by lower bound over to limitsOfKeptRows.
            if (row.applyCond == condition && row.lowerBoundI1 <= selector && selector <= row.upperBoundI1)
                kept.push_back(&row);
            return true;
        });
    detail::limitsOfKeptRows(item, value, kept.data(), kept.size(), lowerTol, upperTol, ideal);
    return true;
}

// The data access objects.

InspectionCriteriaDAO::~InspectionCriteriaDAO() = default;

MockInspectionCriteriaDAO::MockInspectionCriteriaDAO() : InspectionCriteriaDAO("mock", nullptr) {}

bool MockInspectionCriteriaDAO::read(InspectionCriteria&)
{
    // Reports success without adding rows, so load() passes and getCriterion then throws for lack
    // of criteria.
    return true;
}

MsSqlInspectionCriteriaDAO::MsSqlInspectionCriteriaDAO(const std::string& poolName)
    : InspectionCriteriaDAO(poolName)
{
}

bool MsSqlInspectionCriteriaDAO::read(InspectionCriteria& criteria)
{
    PooledConnection connection(getPool(), m_logger);
    // False makes load() log the failure and throw, whereas an SQL error leaves this method as an
    // exception of its own.
    if (!connection)
        return false;
    try
    {
        auto statement =
            connection->prepareStatement(SqlCatalogue::get("MsSqlInspectionCriteriaDAO.read").text);
        auto rows = statement->executeQuery();
        while (rows->next())
        {
            InspectionCriterion criterion;
            criterion.item = inspectionItemId(rows->getString("Uf_insp_item"));
            criterion.lowerBoundF1 = rows->getDouble("Uf_lower_bound_f1");
            criterion.upperBoundF1 = rows->getDouble("Uf_upper_bound_f1");
            criterion.lowerBoundI1 = rows->getInt("Uf_lower_bound_i1");
            criterion.upperBoundI1 = rows->getInt("Uf_upper_bound_i1");
            criterion.lowerTol = rows->getDouble("Uf_lower_tol");
            criterion.upperTol = rows->getDouble("Uf_upper_tol");
            criterion.idealValue = rows->getDouble("Uf_ideal_value");
            criterion.toothType = rows->getString("Uf_tooth_type");
            criterion.applyCond = rows->getString("Uf_apply_cond");
            criteria.addCriterion(criterion);
        }
    }
    catch (const odbc::SQLException& e)
    {
        m_logger.error(e.what());
        // Rows added before the error stay in the table, as nothing here takes them back.
        throw std::runtime_error(std::string("SQL Exception: ") + e.what());
    }
    return true;
}

XmlInspectionCriteriaDAO::XmlInspectionCriteriaDAO(const std::string& poolName, const std::string& folder)
    : InspectionCriteriaDAO(poolName, nullptr)
{
    setDirectory(folder);
}

std::string XmlInspectionCriteriaDAO::getFilePath() const
{
    // The name is worked out at each call because the enciphered flag can be set after the base
    // constructor has run, as QmfInspectionCriteriaDAO does.
    return filePath(isEnciphered() ? "inspectioncriteria.qmf" : "inspectioncriteria.xml");
}

bool XmlInspectionCriteriaDAO::read(InspectionCriteria& criteria)
{
    try
    {
        XmlCaseDAO* file = XmlCaseDAO::getInstance(isEnciphered(), getFilePath().c_str());
        file->LoadFile();
        for (const XmlRecord& record : file->getRecords(XmlFileProxy::noTooth, "ozt_inspection_criteria"))
        {
            const auto value = [&record](const char* name)
            {
                auto it = record.getParameters().find(name);
                // A parameter missing from the record reads as empty text, so one incomplete
                // record does not dereference the end iterator.
                return it == record.getParameters().end() ? std::string() : it->second;
            };
            InspectionCriterion criterion;
            criterion.item = inspectionItemId(value("Uf_insp_item"));
            criterion.lowerBoundF1 = toDouble(value("Uf_lower_bound_f1"));
            criterion.upperBoundF1 = toDouble(value("Uf_upper_bound_f1"));
            criterion.lowerBoundI1 = toInt(value("Uf_lower_bound_i1"));
            criterion.upperBoundI1 = toInt(value("Uf_upper_bound_i1"));
            criterion.lowerTol = toDouble(value("Uf_lower_tol"));
            criterion.upperTol = toDouble(value("Uf_upper_tol"));
            criterion.idealValue = toDouble(value("Uf_ideal_value"));
            criterion.toothType = value("Uf_tooth_type");
            criterion.applyCond = value("Uf_apply_cond");
            criteria.addCriterion(criterion);
        }
    }
    catch (const std::exception& e)
    {
        throw std::runtime_error(std::string("XmlCase exception: ") + e.what());
    }
    catch (...)
    {
        m_logger.error("Unexpected Exception XmlInspectionCriteria::read");
    }
    return true;
}

QmfInspectionCriteriaDAO::QmfInspectionCriteriaDAO(const std::string& poolName, const std::string& folder)
    : XmlInspectionCriteriaDAO(poolName, folder)
{
    // This flag alone turns the inherited reader to the enciphered file: it selects both the file
    // name and the way XmlCaseDAO opens it.
    setEnciphered(true);
}

DAOBackEnds<InspectionCriteriaDAO> InspectionCriteriaDAOFactory::initialBackEnds()
{
    return detail::catalogueBackEnds<InspectionCriteriaDAO, MockInspectionCriteriaDAO,
                                     MsSqlInspectionCriteriaDAO, XmlInspectionCriteriaDAO,
                                     QmfInspectionCriteriaDAO>();
}

} // namespace KTV
