#pragma once
// The implant positions of a case tooth's restoration gaps: the gap loader groups the selected teeth
// into runs of consecutive teeth per arch with their implant transforms and interface sizes (inches);
// the implant loader keeps only the teeth with an implant option. Read by the crown set-up and the
// case notes interpreter.

#include "data/options/CoOptionDAO.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Point3.h"

#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

// One restored tooth of a gap.
struct ImplantInfo
{
    int implantId = 0;
    int tooth = 0;
    Point3 position;  // inches
    Point3 axisPoint; // inches
    XForm transform;  // millimetres, as stored
    double interfaceDiameter = 0.0;
    double leadInDiameter = 0.0;
    double leadInHeight = 0.0;
    int softTissue = 0;
    int opposing = 0;
    bool implantTooth = false;
    int neighbourKind = 100;
};

using ImplantGroup = std::vector<ImplantInfo>;

class GapLoader
{
public:
    GapLoader();
    virtual ~GapLoader();

    // Appends the groups of the case tooth: mode 0 upper teeth, 1 lower, 2 both.
    bool read(int caseToothId, int mode, bool ignoreMissingTransform);
    // The record of a tooth; throws std::runtime_error when no group holds it.
    ImplantInfo GetImplantInfo(int tooth) const;
    // The teeth whose options qualify.
    virtual void selectTeeth(const CoOptionList& options, std::vector<int>& out);

    std::vector<int> teeth;
    std::vector<ImplantGroup> upperGroups;
    std::vector<ImplantGroup> lowerGroups;
    XForm upperTransform;
    XForm lowerTransform;
    XForm thirdTransform;
    XForm fourthTransform;
    std::string poolName;

protected:
    std::shared_ptr<Logger> m_logger;
};

class ImplantLoader : public GapLoader
{
public:
    // Empties both group lists, then reads both arches.
    bool load(int caseToothId, bool ignoreMissingTransform);
    void selectTeeth(const CoOptionList& options, std::vector<int>& out) override;
};

// out := copies of the groups' records with position and axisPoint mapped by transform.
void flattenImplantGroups(const std::vector<ImplantGroup>& groups, std::vector<ImplantInfo>& out,
                          const XForm& transform);

} // namespace KTV
