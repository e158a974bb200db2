/*
 * Holds the full set of catalogue items for one tooth and sums them up in one overall status. The
 * setters pass values, limits and decisions to the item with the given id, and the statuses are
 * computed from these when asked for. The violated flags are the exception: they are a snapshot
 * taken by markViolations, so it has to run after the values and limits are set.
 */
#include "data/inspection/InspectionResult.h"

#include "data/inspection/InspectionItemCatalogue.h"
#include "services/Config.h"

#include <cmath>
#include <ostream>

namespace KTV
{

InspectionResultIterator::~InspectionResultIterator() = default;

InspectionResultConstIterator::~InspectionResultConstIterator() = default;

InspectionResult::InspectionResult()
{
    // Read once per result, so a later change of the setting does not reach the items already
    // built. An item is hidden only if its catalogue row also allows it.
    const bool hiding = Config::getBool("Constants", "HideCertainVirtualInspectionItems");
    for (const InspectionItemRow& row : inspectionItemCatalogue())
        items.emplace(row.id, InspectionItem(row, hiding && row.hideable));
}

// Lists the members by hand, whereas the copy constructor is defaulted: a member added to the
// class must be added here too, or assignment will leave its old value.
InspectionResult& InspectionResult::operator=(const InspectionResult& other)
{
    if (this == &other)
        return *this;
    setModified(other.isModified());
    version = other.version;
    operation = other.operation;
    abutmentId = other.abutmentId;
    abutmentSeq = other.abutmentSeq;
    marginId = other.marginId;
    marginSeq = other.marginSeq;
    crownId = other.crownId;
    crownSeq = other.crownSeq;
    abutmentTransformSeq = other.abutmentTransformSeq;
    crownTransformSeq = other.crownTransformSeq;
    marginUseAbutmentTransform = other.marginUseAbutmentTransform;
    showViolations = other.showViolations;
    items = other.items;
    message = other.message;
    return *this;
}

InspectionResult::~InspectionResult() = default;

// Like the other accessors by id, throws std::out_of_range for an id without an item instead of
// creating one.
InspectionItem& InspectionResult::getItem(int id)
{
    return items.at(id);
}

double InspectionResult::getValue(int id) const
{
    return items.at(id).value;
}

void InspectionResult::getLimits(int id, double& ideal, double& min, double& max) const
{
    items.at(id).getLimits(ideal, min, max);
}

InspectionStatus InspectionResult::getStatus(int id) const
{
    return items.at(id).computeStatus();
}

bool InspectionResult::isEnabled(int id) const
{
    return items.at(id).enabled;
}

void InspectionResult::setEnabled(int id, bool enabled)
{
    items.at(id).enabled = enabled;
}

void InspectionResult::setLimits(int id, double ideal, double min, double max)
{
    items.at(id).setLimits(ideal, min, max);
}

void InspectionResult::setLocation(int id, int index, int count, bool rightIsDistal)
{
    items.at(id).setLocation(index, count, rightIsDistal);
}

void InspectionResult::setAdjusted(int id, bool adjusted)
{
    items.at(id).adjusted = adjusted;
}

// A NaN would fail each comparison with the limits and so count as Failed; stored as -9999 it
// makes the item Unmeasurable, unless a stored decision overrides that.
void InspectionResult::setValue(int id, double value)
{
    items.at(id).value = std::isnan(value) ? -9999.0 : value;
}

void InspectionResult::setComment(int id, const std::string& comment)
{
    items.at(id).setComment(comment);
}

void InspectionResult::setStatus(int id, InspectionStatus status)
{
    items.at(id).setStatus(status);
}

// Limits and stored statuses survive, so an accepted item still reports Accepted while an
// undecided one turns Unmeasurable.
void InspectionResult::resetValues()
{
    for (auto& entry : items)
        entry.second.value = -9999.0;
}

void InspectionResult::markViolations()
{
    // The flags keep their earlier state here; they are not cleared.
    if (!showViolations)
        return;
    for (auto& entry : items)
    {
        InspectionItem& item = entry.second;
        // Writes false as well as true, so a mark goes away once the item passes, is accepted,
        // disabled or hidden.
        item.violated = item.enabled && !item.hidden && item.computeStatus() == InspectionStatus::Failed;
    }
}

// The worst status among the enabled items wins, in the order Failed, Unmeasurable, Unachievable,
// Accepted, Passed: nine passed items and one accepted give Accepted. Hidden items count too, so
// the whole can be Failed with no item marked as violated.
InspectionStatus InspectionResult::getOverallStatus() const
{
    if (items.empty())
        return InspectionStatus::Invalid;
    bool unmeasurable = false, unachievable = false, accepted = false, passed = false;
    for (const auto& entry : items)
    {
        if (!entry.second.enabled)
            continue;
        switch (entry.second.computeStatus())
        {
        case InspectionStatus::Failed:
            return InspectionStatus::Failed;
        case InspectionStatus::Unmeasurable:
            unmeasurable = true;
            break;
        case InspectionStatus::Unachievable:
            unachievable = true;
            break;
        case InspectionStatus::Accepted:
            accepted = true;
            break;
        case InspectionStatus::Passed:
            passed = true;
            break;
        default:
            break;
        }
    }
    if (unmeasurable)
        return InspectionStatus::Unmeasurable;
    if (unachievable)
        return InspectionStatus::Unachievable;
    if (accepted)
        return InspectionStatus::Accepted;
    // computeStatus yields just the five statuses handled above, so Invalid here means that no
    // item is enabled.
    return passed ? InspectionStatus::Passed : InspectionStatus::Invalid;
}

std::string InspectionResult::getOverallStatusText() const
{
    return inspectionStatusText(getOverallStatus());
}

// Compares ids, sequence numbers and the transform setting only; version, operation and the
// measured items may differ. Two newly made results match, as all nine integers start at -1.
bool InspectionResult::sameDesign(const InspectionResult& other) const
{
    return abutmentId == other.abutmentId && abutmentSeq == other.abutmentSeq && marginId == other.marginId &&
           marginSeq == other.marginSeq && crownId == other.crownId && crownSeq == other.crownSeq &&
           abutmentTransformSeq == other.abutmentTransformSeq &&
           crownTransformSeq == other.crownTransformSeq &&
           marginUseAbutmentTransform == other.marginUseAbutmentTransform;
}

InspectionResultIterator InspectionResult::begin()
{
    return items.begin();
}

InspectionResultIterator InspectionResult::end()
{
    return items.end();
}

InspectionResultConstIterator InspectionResult::begin() const
{
    return items.begin();
}

InspectionResultConstIterator InspectionResult::end() const
{
    return items.end();
}

// Prints the computed statuses and includes disabled and hidden items.
std::ostream& operator<<(std::ostream& out, const InspectionResult& result)
{
    out << "Status " << result.getOverallStatusText() << '\n';
    for (const auto& entry : result.items)
        out << entry.first << ' ' << entry.second.value << ' ' << entry.second.getStatusText() << '\n';
    return out;
}

} // namespace KTV
