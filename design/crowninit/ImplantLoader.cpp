/*
 * Joins a case tooth's options with its stored transforms and interface sizes into ImplantInfo
 * records, grouped into runs of consecutive teeth per arch. GapLoader::read drives the work: the
 * virtual selectTeeth picks the teeth, option values are gathered into maps, and each tooth is
 * then completed and put into a group. Last, case records 101 and 102 decide whether the upper and
 * lower groups are kept. Lengths arrive in millimetres and leave in inches, except in
 * ImplantInfo::transform.
 */
#include "design/crowninit/ImplantLoader.h"

#include "data/catalogues/Blank.h"
#include "data/catalogues/ScrewData.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/material/ConfigureParameters.h"
#include "data/options/CoOptionHelper.h"
#include "services/Config.h"
#include "services/LeadingNumber.h"
#include "services/Logger.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace KTV
{

namespace
{

constexpr double kMmPerInch = 25.4;

int optionInt(const CoOption& option)
{
    bool parsed = false, fits = false;
    return detail::leadingInt(option.getOptValue(), parsed, fits);
}

// A record equal to a default-constructed Transformer counts as absent, for teeth and case records
// alike.
bool isZero(const Transformer& t)
{
    return t == Transformer();
}

// The stored record with its translation in inches.
XForm inInches(const Transformer& t)
{
    XForm x(t);
    double* d = x.data();
    d[3] /= kMmPerInch;
    d[7] /= kMmPerInch;
    d[11] /= kMmPerInch;
    return x;
}

// Several options may name the same tooth; it is added once, at its first place.
void appendTooth(std::vector<int>& teeth, int tooth)
{
    if (std::find(teeth.begin(), teeth.end(), tooth) == teeth.end())
        teeth.push_back(tooth);
}

// The options by tooth number, ties by option code, in a stable order.
CoOptionList sortedByTooth(const CoOptionList& options)
{
    CoOptionList sorted;
    // Null entries are dropped before the sort because the comparison dereferences both pointers.
    for (const CoOptionPtr& option : options)
        if (option)
            sorted.push_back(option);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CoOptionPtr& a, const CoOptionPtr& b)
                     {
                         if (a->getToothNum() != b->getToothNum())
                             return a->getToothNum() < b->getToothNum();
                         return a->getOptCode() < b->getOptCode();
                     });
    return sorted;
}

} // namespace

GapLoader::GapLoader() : m_logger(std::make_shared<Logger>("morvane.lib.crowninitializer.gaploader")) {}

GapLoader::~GapLoader() = default;

// Replaces teeth but appends to upperGroups and lowerGroups, so a caller that wants only this case
// tooth's groups has to empty them first, as ImplantLoader::load does.
bool GapLoader::read(int caseToothId, int mode, bool ignoreMissingTransform)
{
    CoOptionHelper helper(poolName);
    const CoOptionList options = helper.read(caseToothId);
    std::vector<int> selected;
    selectTeeth(options, selected);
    teeth.clear();
    // Teeth up to 16 are upper, from 17 on lower. A mode other than 0, 1 or 2 selects no teeth.
    for (int tooth : selected)
        if (mode == 2 || (mode == 0 && tooth <= 16) || (mode == 1 && tooth >= 17))
            teeth.push_back(tooth);

    const bool bridge = helper.isBridge(caseToothId);
    std::map<int, int> softTissue, opposing, neighbour;
    // An option is filed under the first kind that matches, and a later option of the same kind
    // and tooth replaces the earlier value. In a bridge each neighbour gets 2, whatever its option
    // says.
    for (const CoOptionPtr& option : options)
    {
        if (!option)
            continue;
        const int tooth = option->getToothNum();
        if (option->isSoftTissue())
            softTissue[tooth] = optionInt(*option);
        else if (option->isOpposing())
            opposing[tooth] = optionInt(*option);
        else if (option->isNeighbor())
            neighbour[tooth] = bridge ? 2 : optionInt(*option);
    }

    std::unique_ptr<TransformerDAO> dao(TransformerDAOFactory::getDAO(poolName));
    if (!dao)
        return false;

    // The run detection below needs ascending teeth, which an override of selectTeeth need not
    // deliver.
    std::sort(teeth.begin(), teeth.end());
    auto valueOf = [](const std::map<int, int>& values, int tooth, int fallback)
    {
        const auto found = values.find(tooth);
        return found == values.end() ? fallback : found->second;
    };
    // Files a finished run by its last tooth; that is enough because a run never crosses from 16
    // to 17. An empty group is not stored.
    auto finish = [this](ImplantGroup& group, int lastTooth)
    {
        if (group.empty())
            return;
        (lastTooth > 16 ? lowerGroups : upperGroups).push_back(group);
        group.clear();
    };

    ImplantGroup group;
    int previous = 32;
    for (std::size_t i = 0; i < teeth.size(); ++i)
    {
        const int tooth = teeth[i];
        // A gap in the numbers or the change of arch ends the run: 3, 4, 6 gives {3, 4} and {6},
        // and 15, 16, 17 gives {15, 16} and {17}.
        if (i > 0 && (tooth > previous + 1 || (previous <= 16 && tooth >= 17)))
            finish(group, previous);

        Transformer record = dao->read(caseToothId, tooth);
        ConfigureParameters configure(caseToothId, tooth, std::string());
        InterfaceParameters interface;
        ScrewData screw;
        Blank blank;
        configure.compute(interface, screw, blank);

        double leadInDiameter = interface.leadinDia;
        double leadInHeight = interface.leadinHeight;
        if (interface.interfaceId == 178)
        {
            const double secondDiameter = Config::getDouble("Model", "SecondLeadInDiameter");
            const double secondHeight = Config::getDouble("Model", "SecondLeadInHeight");
            // The larger diameter wins while the heights add up. A lead-in of 3.5 x 1.0 with
            // configured values 3.0 and 0.5 becomes 3.5 x 1.5.
            leadInDiameter =
                secondDiameter < interface.leadinDia + 1e-6 ? interface.leadinDia : secondDiameter;
            leadInHeight = secondHeight + interface.leadinHeight;
        }

        XForm transform;
        if (isZero(record))
        {
            if (!ignoreMissingTransform)
            {
                // One tooth without a transform gives up the whole read and also drops groups left
                // from earlier reads; teeth stays filled.
                upperGroups.clear();
                lowerGroups.clear();
                return false;
            }
            m_logger->warn("No transformer found for tooth " + std::to_string(tooth) +
                           " in GapLoader but ignored by explicit request.");
        }
        else
            transform = XForm(record);

        ImplantInfo info;
        info.implantId = interface.implantId;
        info.tooth = tooth;
        const Vector3 translation = transform.getTranslation();
        info.position =
            Point3(translation.x / kMmPerInch, translation.y / kMmPerInch, translation.z / kMmPerInch);
        Transformer stored;
        transform.toTransformer(stored);
        // The local point 0.1 inch down the y axis, mapped by the transform in inches. For an
        // unrotated transform at y = 2.54 mm, position has y = 0.1 and axisPoint y = 0.
        info.axisPoint = inInches(stored).transformPoint(Point3(0.0, -0.1, 0.0));
        info.transform = transform;
        info.interfaceDiameter = interface.interfaceDia / kMmPerInch;
        info.leadInDiameter = leadInDiameter / kMmPerInch;
        info.leadInHeight = leadInHeight / kMmPerInch;
        info.softTissue = valueOf(softTissue, tooth, 0);
        info.opposing = valueOf(opposing, tooth, 0);
        // 100 stands for no neighbour entry, and the next line takes such a tooth to be an implant
        // tooth.
        info.neighbourKind = valueOf(neighbour, tooth, 100);
        info.implantTooth = info.neighbourKind == 100;
        group.push_back(info);
        previous = tooth;
    }
    // The loop closes a run only when the next one starts, so the last run is closed here.
    if (!teeth.empty())
        finish(group, teeth.back());

    const int caseRecords[] = {101, 102, 103, 104};
    XForm* targets[] = {&upperTransform, &lowerTransform, &thirdTransform, &fourthTransform};
    bool present[4] = {};
    for (int k = 0; k < 4; ++k)
    {
        const Transformer record = dao->read(caseToothId, caseRecords[k]);
        present[k] = !isZero(record);
        *targets[k] = present[k] ? inInches(record) : XForm(record);
        // Without its case record an arch loses all its groups, even though its teeth were read
        // successfully.
        if (!present[k] && k == 0)
            upperGroups.clear();
        if (!present[k] && k == 1)
            lowerGroups.clear();
    }
    switch (mode)
    {
    case 0:
        return present[0];
    case 1:
        return present[1];
    case 2:
        // With both arches asked for, one case record is enough for success; the other arch's
        // groups are then empty.
        return present[0] || present[1];
    default:
        return true;
    }
}

// Searches the lower groups first and returns a copy of the first match, so changing the result
// does not alter the loader.
ImplantInfo GapLoader::GetImplantInfo(int tooth) const
{
    for (const std::vector<ImplantGroup>* groups : {&lowerGroups, &upperGroups})
        for (const ImplantGroup& group : *groups)
            for (const ImplantInfo& info : group)
                if (info.tooth == tooth)
                    return info;
    throw std::runtime_error("Wrong tooth number (" + std::to_string(tooth) +
                             ") is given in GapLoader::GetImplantInfo");
}

void GapLoader::selectTeeth(const CoOptionList& options, std::vector<int>& out)
{
    for (const CoOptionPtr& option : sortedByTooth(options))
        if (option->isOnImplant() || option->isNeighbor2() || option->isNeighbor3())
            appendTooth(out, option->getToothNum());
}

bool ImplantLoader::load(int caseToothId, bool ignoreMissingTransform)
{
    upperGroups.clear();
    lowerGroups.clear();
    return read(caseToothId, 2, ignoreMissingTransform);
}

// Called from GapLoader::read through the virtual call, so teeth with only a neighbour option
// never reach the groups.
void ImplantLoader::selectTeeth(const CoOptionList& options, std::vector<int>& out)
{
    for (const CoOptionPtr& option : sortedByTooth(options))
        if (option->isOnImplant())
            appendTooth(out, option->getToothNum());
}

// Each record is copied before it is mapped, so the groups keep their own coordinates. The copy's
// transform member is left as stored and does not include the mapping.
void flattenImplantGroups(const std::vector<ImplantGroup>& groups, std::vector<ImplantInfo>& out,
                          const XForm& transform)
{
    out.clear();
    for (const ImplantGroup& group : groups)
        for (ImplantInfo info : group)
        {
            info.position = transform.transformPoint(info.position);
            info.axisPoint = transform.transformPoint(info.axisPoint);
            out.push_back(info);
        }
}

} // namespace KTV
