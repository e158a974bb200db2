/*
 * Groups the tooth units of one restoration and keeps what they share: the stored record with the
 * path of insertion, and the connector geometry. On a select event the record is loaded first and
 * its direction passed to the units, then the children load themselves, and conus dimples are
 * aligned last because they need the loaded abutments. Saving writes the restoration's own record
 * before the units get the event. The connector is rebuilt on demand: getOutput compares the
 * units' parameters with snapshots from the last build. The dimple choice itself works on plain
 * candidate lists, apart from the component tree.
 */
#include "components/teeth/RestorationComp.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/ConusAbutmentComp.h"
#include "components/commands/update/SelectRecCmd.h"
#include "components/crowns/CrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/access/DAOSysException.h"
#include "data/design/RestorationDAOFactory.h"
#include "data/design/TransformParametersDAOFactory.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/orders/CaseToothIndexDAOFactory.h"
#include "design/models/Crown.h"
#include "design/solids/AbutmentSolid.h"
#include "editor/bus/TypeIds.h"
#include "editor/model/StoreRecording.h"
#include "editor/tools/ImplantConnectorComponent.h"
#include "geometry/transforms/PoiTransforms.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/names/PropertyNames.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <optional>
#include <stdexcept>

namespace KTV
{

namespace
{

constexpr double kPi = 3.14159265358979323846;

// The second column of the POI transform of the five values on top of base.
Vector3 poiColumn(const Transformer& base, const TransformParameters& t)
{
    Transformer p;
    makePoiTransformTimes(base, t.getCenterFl(), t.getCenterMd(), t.getAngleFl(), t.getAngleMd(),
                          t.getHexRotation(), p);
    return Vector3(p.get(0, 1), p.get(1, 1), p.get(2, 1));
}

// A usable homogeneous transform has at least its corner element set, so a matrix of zeros means
// that no transformer was filled in. Exact comparison is enough for that.
bool allZero(const Transformer& t)
{
    return std::all_of(std::begin(t.m), std::end(t.m), [](double v) { return v == 0.0; });
}

// Null for a null child as well as for other component types, so callers can loop over mixed
// children without a check of their own.
ToothUnitComp* asUnit(brandel::Component* child)
{
    auto* unit = dynamic_cast<ToothUnitComp*>(child);
    return unit && unit->isA(TypeIds::ToothUnitComp) ? unit : nullptr;
}

} // namespace

// The number under which the record is stored comes from index, not from tooth: index 5 gives 305,
// while -1 (299) and 33 (333) throw before the cutbacks are read.
RestorationComp::RestorationComp(const std::string& name, const brandel::CaseId& caseId, int tooth, int index)
    : brandel::ZPRComponent(name, caseId, tooth, nullptr),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.restoration")), m_number(300 + index)
{
    // Index 0 (number 300) is also accepted.
    if (m_number != 300 && (m_number < 301 || m_number > 332))
        throw std::runtime_error(
            "RestorationComp::RestorationComp-- restoration number not in range [301-332].");
    m_facialCutback = Config::getDouble("QuorvaneSuprastructureBridge", "ToothConnectorFacialCutback");
    m_occlusalCutback = Config::getDouble("QuorvaneSuprastructureBridge", "ToothConnectorOcclusalCutback");
    m_apicalCutback = Config::getDouble("QuorvaneSuprastructureBridge", "ToothConnectorApicalCutback");
}

RestorationComp::~RestorationComp() = default;

int RestorationComp::getId() const
{
    // Built from the tooth number, whereas m_number is built from the index; the two agree only
    // when tooth and index are equal.
    return getToothNumber() + 300;
}

void RestorationComp::handleEvent(Command& command)
{
    // A failed save is reported on the command; the units still save.
    if (command.isA(TypeIds::SaveRecCmd))
        brandel::storeRecording(*this, command, m_isNew);
    const bool select = command.isA(TypeIds::SelectRecCmd);
    if (select)
        dbselect(command);
    // The list is taken after dbselect, whose setPoi may change the tree. The restoration has to
    // load before its children, because pseudo tooth units apply its path of insertion again
    // during their own load.
    const auto children = getChildren();
    for (brandel::Component* child : children)
        if (auto* zpr = dynamic_cast<brandel::ZPRComponent*>(child))
            zpr->handleEvent(command);
    // The dimples of one abutment depend on those of the others, so this waits until the last
    // child has handled the event. One conus abutment among other types is enough.
    if (select && hasConusAbutments(false))
        alignConusDimples();
}

vtkSmartPointer<vtkPolyData> RestorationComp::getOutput()
{
    // The snapshots are taken after the build: if buildConnector throws, the old ones remain and
    // the next call tries again.
    if (unitParametersChanged())
    {
        buildConnector();
        storeUnitParameters();
    }
    return ZPRComponent::getOutput();
}

void RestorationComp::dbselect(Command& command)
{
    // Converted to radians, the unit of the azimuths it is compared with: 30 degrees become
    // 0.5236. It is set before the early returns because handleEvent aligns the dimples even when
    // the record was not loaded.
    m_dimpleMinAngleDiff = Config::getDouble("ConusAbutment", "DimpleMinAngleDiff") * kPi / 180.0;
    const int caseItem = getCaseItemId();
    Vector3 poi(0.0, 0.0, 0.0);
    try
    {
        std::unique_ptr<RestorationDAO> dao(RestorationDAOFactory::getDAO(""));
        if (dao)
        {
            // A matching command reads the record by case item and number alone; otherwise the row
            // selected for this tooth is read. With neither, the command does not concern this
            // restoration and the current record stays.
            if (SelectRecCmd::matches(command))
                m_record = dao->read(caseItem, m_number, nullptr);
            else if (const std::optional<int> row =
                         SelectRecCmd::selectedRestorationRow(command, getToothNumber()))
                m_record = dao->read(caseItem, m_number, &*row);
            else
                return;
            // The values are kept but the identifiers of the row they came from are dropped; store
            // receives new ones from create.
            m_record.setCaseToothId(-1);
            m_record.setSeq(-1);
        }
        poi = getPoi();
        // A zero vector is no direction, so it stands for a record without a path of insertion.
        // The direction is then derived from the lowest tooth number from 1 to 32 present in the
        // restoration.
        if (poi.x == 0.0 && poi.y == 0.0 && poi.z == 0.0)
        {
            std::unique_ptr<TransformParametersDAO> sets(TransformParametersDAOFactory::getDAO(""));
            std::unique_ptr<TransformerDAO> transformers(TransformerDAOFactory::getDAO(""));
            if (!sets || !transformers)
                throw TransformerDAOSysException("Can't access database.");
            int first = 1;
            while (first <= 32 && !findByNumber(first))
                ++first;
            const TransformParameters set = sets->read(caseItem, first);
            const Transformer transformer = transformers->read(caseItem, first, nullptr, nullptr);
            // Both the transformer and a stored parameter set are needed, a sequence of -1 marking
            // a set without a row. If either is missing the direction stays zero and setPoi below
            // is not called.
            if (!allZero(transformer) && set.getSeq() != -1)
                poi = poiColumn(transformer, set);
        }
    }
    catch (const std::exception& e)
    {
        // The error ends here, so handleEvent still lets the children load; store, in contrast,
        // throws.
        m_logger->error(std::string("(RestorationComp::dbselect) ") + e.what());
        return;
    }
    if (poi.x != 0.0 || poi.y != 0.0 || poi.z != 0.0)
        setPoi(poi, true);
}

void RestorationComp::store(bool tryUpdate)
{
    const int caseItem = getCaseItemId();
    try
    {
        std::unique_ptr<CaseToothIndexDAO> index(CaseToothIndexDAOFactory::getDAO(""));
        if (!index)
            throw RestorationDAOSysException("Can't access database.");
        // The tooth index needs an entry for this number before the record is written; -1 means
        // there is none yet.
        if (index->find(caseItem, m_number) == -1)
            index->create(caseItem, m_number);
        std::unique_ptr<RestorationDAO> dao(RestorationDAOFactory::getDAO(""));
        if (!dao)
            throw RestorationDAOSysException("Can't access database.");
        m_record.setVersion(kRecordVersion);
        m_record.setOperation(std::string(brandel::kZPR6Operation));
        m_record.setSite(getComputerName());
        // The short circuit makes dbinsert skip the update altogether. dbupdate falls back to an
        // insert when no row was updated, and the record returned by create replaces m_record, so
        // its identifiers are those logged below.
        const bool updated = tryUpdate && dao->update(m_record);
        if (!updated)
            m_record = dao->create(caseItem, m_number, m_record);
        const std::string id = std::to_string(m_record.getCaseToothId());
        m_logger->info(std::to_string(caseItem) + "-" + std::to_string(m_number) + " (" + id +
                       ") : " + (updated ? "updated" : "inserted") + " restoration parameters, id is " + id +
                       " " + std::to_string(m_record.getSeq()));
    }
    catch (const DAOSysException& e)
    {
        m_logger->error(std::string("(RestorationComp::dbupdate) ") + e.what());
        // Thrown on after logging so that the caller learns of the failed save; handleEvent has it
        // reported on the command.
        throw std::runtime_error(e.what());
    }
}

void RestorationComp::dbinsert()
{
    store(false);
}

void RestorationComp::dbupdate()
{
    store(true);
}

brandel::ZPRComponent* RestorationComp::findByNumber(int number)
{
    const auto children = getChildren();
    for (brandel::Component* child : children)
    {
        auto* zpr = dynamic_cast<brandel::ZPRComponent*>(child);
        if (!zpr)
            continue;
        // Whatever a unit's own search finds comes before the unit itself, and a match in an
        // earlier child wins over later ones.
        if (ToothUnitComp* unit = asUnit(child))
            if (brandel::ZPRComponent* found = unit->findByNumber(number))
                return found;
        if (zpr->getNumber() == number)
            return zpr;
    }
    return nullptr;
}

bool RestorationComp::isA(int typeId) const
{
    // Answers for its own identifier alone; the base class is not asked.
    return typeId == TypeIds::RestorationComp;
}

int RestorationComp::getCaseItemId() const
{
    // The case item belongs to the parent, so the component must be attached before dbselect or
    // store; without a parent they would work with -1.
    auto* parent = dynamic_cast<brandel::ZPRComponent*>(getParent());
    return parent ? parent->getCaseItemId() : -1;
}

int RestorationComp::getTypeId() const
{
    return TypeIds::RestorationComp;
}

ToothUnitComp* RestorationComp::getToothUnit(int tooth)
{
    const auto children = getChildren();
    // Looks at direct children that are tooth units, whereas findByNumber also searches inside
    // them and accepts other components.
    for (brandel::Component* child : children)
        if (ToothUnitComp* unit = asUnit(child); unit && unit->getNumber() == tooth)
            return unit;
    return nullptr;
}

Vector3 RestorationComp::getPoi() const
{
    return Vector3(m_record.getPoiX(), m_record.getPoiY(), m_record.getPoiZ());
}

void RestorationComp::setPoi(const Vector3& poi, bool)
{
    // The record is written first, so anything that asks getPoi during the refit below already
    // gets the new direction. The vector is stored as given, without normalizing.
    m_record.setPathOfInsertion(poi.x, poi.y, poi.z);
    // A copy: refitting may change the tree.
    const auto children = getChildren();
    for (brandel::Component* child : children)
    {
        auto* unit = dynamic_cast<ToothUnitComp*>(child);
        if (unit && unit->isA(TypeIds::ToothUnitComp))
        {
            if (AbutmentComp* abutment = unit->getAbutment())
                abutment->updateRestorationPoi(poi);
            if (CrownComp* crown = unit->getCrown())
                crown->updateGeometry();
            // The unit's path-of-insertion arrow follows the new direction.
            for (brandel::Component* part : unit->getChildren())
                if (auto* tool = dynamic_cast<brandel::ZPRComponent*>(part);
                    tool && tool->isA(TypeIds::PoiToolComp))
                    tool->refresh();
        }
        else if (auto* component = dynamic_cast<brandel::ZPRComponent*>(child);
                 component && component->isA(TypeIds::PoiToolComp))
        {
            component->updateGeometry();
            component->refresh();
        }
    }
}

// Sums the insertion directions of the regular crowns, with anterior ones weighted 1.25, and
// scales the sum to length 1. An anterior (0, 1, 0) and a posterior (0.6, 0.8, 0) add up to (0.6,
// 2.05, 0), which gives about (0.281, 0.960, 0). The result is returned, not stored; setPoi has to
// be called to apply it.
Vector3 RestorationComp::computeAveragePoi()
{
    Vector3 sum(0.0, 0.0, 0.0);
    int count = 0;
    const auto children = getChildren();
    for (brandel::Component* child : children)
    {
        ToothUnitComp* unit = asUnit(child);
        CrownComp* crown = unit ? unit->getCrown() : nullptr;
        if (!crown || crown->isA(TypeIds::PseudoFamily))
            continue;
        const TransformParameters* placement =
            crown->getModel() ? crown->getModel()->getTransformSource() : nullptr;
        // The crown model's own placement comes first; the unit's crown parameters serve a crown
        // without a model or a model without a source.
        if (!placement)
            placement = &unit->getCrownTransformParameters();
        Transformer matrix;
        unit->getTransform().toTransformer(matrix);
        Vector3 d = poiColumn(matrix, *placement);
        if (unit->isAnterior())
            d = Vector3(d.x * 1.25, d.y * 1.25, d.z * 1.25);
        sum = Vector3(sum.x + d.x, sum.y + d.y, sum.z + d.z);
        ++count;
    }
    if (count == 0)
        return Vector3(0.0, 0.0, 0.0);
    // Scaling by the length makes a division by count needless. Directions that cancel out give
    // the zero vector, the same answer as for no crowns, so callers must check for it before using
    // the result.
    const double length = std::sqrt(sum.x * sum.x + sum.y * sum.y + sum.z * sum.z);
    if (length == 0.0)
        return Vector3(0.0, 0.0, 0.0);
    return Vector3(sum.x / length, sum.y / length, sum.z / length);
}

int RestorationComp::countAbutments()
{
    int count = 0;
    // Counts tooth numbers, not components: a number adds at most one, and whatever findByNumber
    // returns for it counts unless it is a null abutment.
    for (int n = 1; n <= 32; ++n)
        if (brandel::ZPRComponent* found = findByNumber(n); found && !found->isA(TypeIds::NullAbutmentComp))
            ++count;
    return count;
}

// Units without an abutment are ignored. A conus beside a null abutment gives true for either
// argument; a conus beside another kind gives true for false and false for true. Without a conus
// the answer is false in both cases.
bool RestorationComp::hasConusAbutments(bool onlyConus)
{
    bool anyConus = false;
    bool allConusOrNull = true;
    const auto children = getChildren();
    for (brandel::Component* child : children)
    {
        ToothUnitComp* unit = asUnit(child);
        AbutmentComp* abutment = unit ? unit->getAbutment() : nullptr;
        if (!abutment)
            continue;
        if (dynamic_cast<ConusAbutmentComp*>(abutment))
            anyConus = true;
        else if (!abutment->isA(TypeIds::NullAbutmentComp))
            allConusOrNull = false;
    }
    return onlyConus ? anyConus && allConusOrNull : anyConus;
}

brandel::ImplantConnectorComponent* RestorationComp::getImplantConnector(ToothUnitComp* unit)
{
    if (!unit)
        return nullptr;
    const auto children = unit->getChildren();
    for (brandel::Component* child : children)
        if (auto* connector = dynamic_cast<brandel::ImplantConnectorComponent*>(child))
            return connector;
    return nullptr;
}

bool RestorationComp::unitParametersChanged()
{
    const auto children = getChildren();
    if (m_unitSnapshots.size() != children.size())
        return true;
    std::size_t next = 0;
    for (brandel::Component* child : children)
        if (ToothUnitComp* unit = asUnit(child))
        {
            ToothUnitParameters current;
            // Snapshots are matched by position, so storeUnitParameters has to walk the units in
            // this same order. Units that swap places count as a change when their parameters
            // differ.
            if (next >= m_unitSnapshots.size() ||
                unit->getToothUnitParameters(current) != m_unitSnapshots[next])
                return true;
            ++next;
        }
    return false;
}

void RestorationComp::storeUnitParameters()
{
    m_unitSnapshots.clear();
    const auto children = getChildren();
    for (brandel::Component* child : children)
        if (ToothUnitComp* unit = asUnit(child))
        {
            m_unitSnapshots.emplace_back();
            unit->getToothUnitParameters(m_unitSnapshots.back());
        }
}

void RestorationComp::alignConusDimples()
{
    std::vector<ConusAbutmentComp*> abutments;
    std::vector<std::vector<detail::DimpleCandidate>> candidates;
    const auto children = getChildren();
    for (brandel::Component* child : children)
    {
        ToothUnitComp* unit = asUnit(child);
        auto* conus = unit ? dynamic_cast<ConusAbutmentComp*>(unit->getAbutment()) : nullptr;
        if (!conus)
            continue;
        // The candidates are searched on the conus geometry, which therefore has to be computed
        // first.
        conus->computeConusGeometry();
        std::vector<double> azimuths, distances, heights, deviations;
        conus->findDimpleCandidates(azimuths, distances, heights, deviations);
        std::vector<detail::DimpleCandidate> list;
        // The shortest of the three lists sets the number of candidates, so no index runs past an
        // end.
        for (std::size_t j = 0; j < azimuths.size() && j < distances.size() && j < heights.size(); ++j)
            list.push_back({distances[j], heights[j], azimuths[j]});
        // Both vectors grow together, even for an empty list, so that index k means the same
        // abutment in abutments, candidates and chosen.
        abutments.push_back(conus);
        candidates.push_back(list);
    }
    const std::vector<int> chosen = detail::chooseDimples(candidates, m_dimpleMinAngleDiff);
    for (std::size_t k = 0; k < abutments.size(); ++k)
    {
        AbutmentSolid* solid = abutments[k]->getSolid();
        // An abutment without candidates still has index 0 in chosen, which must not be used on
        // its empty list; its solid keeps its dimple.
        if (!solid || candidates[k].empty())
            continue;
        const detail::DimpleCandidate& c = candidates[k][static_cast<std::size_t>(chosen[k])];
        solid->dimpleDistance = c.distance;
        solid->dimpleHeight = c.height;
        solid->dimpleAngle = c.azimuth;
    }
}

void RestorationComp::setPoiMatched(bool value)
{
    m_poiMatched = value;
    // A matched direction rules out the crown average; taking the match back does not restore that
    // flag.
    if (value)
        m_poiIsCrownAverage = false;
}

namespace detail
{

bool dimplesConflict(const DimpleCandidate& a, const DimpleCandidate& b, double minAngleDiff)
{
    // Dimples whose heights differ by 0.01 or more never conflict, whatever their angles.
    if (std::fabs(a.height - b.height) >= 0.01)
        return false;
    const double d = std::fabs(a.azimuth - b.azimuth);
    // Takes the shorter way round the circle: azimuths 0.1 and 6.2 differ by 6.1, but only by
    // 0.183 across zero, which conflicts for a minimum of 0.5236. Both azimuths must lie within
    // one turn of each other.
    return std::min(d, 2.0 * kPi - d) < minAngleDiff;
}

// Greedy search without backtracking inside an attempt: one reference candidate is fixed, then
// each other list takes its first entry free of conflict with those accepted so far. At equal
// heights and a minimum of 0.5236, azimuths {0.0, 3.0} and {0.1, 0.2, 6.2} fail with 0.0, as all
// three entries lie too close; 3.0 accepts 0.1, so the result is {1, 0}.
std::vector<int> chooseDimples(const std::vector<std::vector<DimpleCandidate>>& candidates,
                               double minAngleDiff)
{
    std::vector<int> chosen(candidates.size(), 0);
    if (candidates.empty())
        return chosen;
    std::vector<std::size_t> order(candidates.size());
    std::iota(order.begin(), order.end(), 0);
    // The shortest list has the least choice and becomes the reference; the stable sort keeps the
    // given order among equal sizes. An empty list sorts first and leaves nothing to try, so the
    // function returns index 0 for each list.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b)
                     { return candidates[a].size() < candidates[b].size(); });
    const std::vector<DimpleCandidate>& reference = candidates[order[0]];
    for (std::size_t r = 0; r < reference.size(); ++r)
    {
        std::vector<int> attempt(candidates.size(), 0);
        attempt[order[0]] = static_cast<int>(r);
        std::vector<DimpleCandidate> accepted{reference[r]};
        bool complete = true;
        for (std::size_t k = 1; k < order.size(); ++k)
        {
            const std::vector<DimpleCandidate>& list = candidates[order[k]];
            bool found = false;
            for (std::size_t j = 0; j < list.size() && !found; ++j)
            {
                const bool free = std::none_of(accepted.begin(), accepted.end(),
                                               [&](const DimpleCandidate& a)
                                               { return dimplesConflict(list[j], a, minAngleDiff); });
                if (free)
                {
                    attempt[order[k]] = static_cast<int>(j);
                    accepted.push_back(list[j]);
                    found = true;
                }
            }
            if (found)
                continue;
            // While reference candidates remain, a list without a free entry gives up the whole
            // attempt. With the last one the list takes its first entry instead, so the search
            // ends with an index for each list.
            if (r + 1 < reference.size())
            {
                complete = false;
                break;
            }
            attempt[order[k]] = 0;
            accepted.push_back(DimpleCandidate{});
        }
        if (complete)
            return attempt;
    }
    // Reached only when the reference list is empty, since the attempt with the last reference
    // candidate is always complete.
    return chosen;
}

} // namespace detail

} // namespace KTV
