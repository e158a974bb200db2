#include "components/teeth/ToothUnitComp.h"

#include "editor/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

ToothUnitComp::ToothUnitComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : ToothPartComp(name, caseId, tooth),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.toothunitcomp"))
{
    ToothUnitComp::setNumber(tooth);
}

ToothUnitComp::~ToothUnitComp() = default;

void ToothUnitComp::handleEvent(Command& command)
{
    KTV_PENDING();
    ToothPartComp::handleEvent(command);
}
void ToothUnitComp::handleUndoEvent(Command&)
{
    KTV_PENDING();
}
void ToothUnitComp::dbselect(Command&)
{
    KTV_PENDING();
}
void ToothUnitComp::dbinsert()
{
    KTV_PENDING();
}
void ToothUnitComp::dbupdate()
{
    KTV_PENDING();
}
brandel::ZPRComponent* ToothUnitComp::findByNumber(int)
{
    return KTV_PENDING();
}

bool ToothUnitComp::isA(int typeId) const
{
    return typeId == TypeIds::ToothUnitComp;
}

int ToothUnitComp::getCaseItemId() const
{
    return KTV_PENDING();
}
void ToothUnitComp::setParameter(UpdateExpressionCmd&)
{
    KTV_PENDING();
}
void ToothUnitComp::setNumber(int number)
{
    setNumberInRange(number, 1, 32, "ToothUnitComp::setNumber-- tooth number not in range [1-32].");
}

int ToothUnitComp::getTypeId() const
{
    return TypeIds::ToothUnitComp;
}

void ToothUnitComp::afterSolve()
{
    KTV_PENDING();
}
void ToothUnitComp::setNew(bool)
{
    KTV_PENDING();
}
void ToothUnitComp::configureOptimization(CSolver*, int, const SetupOptions&) {}
Point3& ToothUnitComp::toLocalPoint(Point3& out, const Point3&, bool)
{
    out = Point3(0.0, 0.0, 0.0);
    return out;
}
void ToothUnitComp::dbinsertParameters()
{
    KTV_PENDING();
}
void ToothUnitComp::dbselectParameters(Command&)
{
    KTV_PENDING();
}
void ToothUnitComp::dbupdateParameters()
{
    KTV_PENDING();
}
bool ToothUnitComp::parametersModifiedSinceLoading()
{
    return KTV_PENDING();
}
void ToothUnitComp::rememberLoadedParameters()
{
    KTV_PENDING();
}
void ToothUnitComp::dumpModifiedParameters()
{
    KTV_PENDING();
}
void ToothUnitComp::addDesignConstraints()
{
    KTV_PENDING();
}

ToothUnitParameters& ToothUnitComp::getToothUnitParameters(ToothUnitParameters&)
{
    return KTV_PENDING().ref<ToothUnitParameters>();
}
void ToothUnitComp::setToothUnitParameters(const ToothUnitParameters&)
{
    KTV_PENDING();
}
bool ToothUnitComp::allPartsValid()
{
    return KTV_PENDING();
}

AbutmentComp* ToothUnitComp::getAbutment()
{
    return KTV_PENDING();
}
CrownComp* ToothUnitComp::getCrown()
{
    return KTV_PENDING();
}
SRCrownComp* ToothUnitComp::getSRCrown()
{
    return KTV_PENDING();
}
CementedCrownComp* ToothUnitComp::getCementedCrown()
{
    return KTV_PENDING();
}
TempCrownComp* ToothUnitComp::getTempCrown()
{
    return KTV_PENDING();
}
MarginComp* ToothUnitComp::getMarginComp()
{
    return KTV_PENDING();
}
ToothRootSurfaceComp* ToothUnitComp::getToothRootSurface()
{
    return KTV_PENDING();
}
EpsUiComp* ToothUnitComp::getEpsUi()
{
    return KTV_PENDING();
}

AbutmentParameters* ToothUnitComp::getAbutmentParametersOfUnit()
{
    return KTV_PENDING();
}
ConusAbutmentComp* ToothUnitComp::getConusAbutment()
{
    return KTV_PENDING();
}
ConusAbutmentParameters* ToothUnitComp::getConusParameters()
{
    return KTV_PENDING();
}
CrownParameters* ToothUnitComp::getCrownParametersOfUnit()
{
    return KTV_PENDING();
}
Crown* ToothUnitComp::getCrownModel()
{
    return KTV_PENDING();
}
CrownOffsetParameters* ToothUnitComp::getCrownOffsetParameters()
{
    return KTV_PENDING();
}
CrownOffsetParameters* ToothUnitComp::getTempCrownOffsetParameters()
{
    return KTV_PENDING();
}
CrownBottomParameters* ToothUnitComp::getCementedCrownBottomParameters()
{
    return KTV_PENDING();
}
MarginParameters* ToothUnitComp::getMarginParametersOfUnit()
{
    return KTV_PENDING();
}
Margin* ToothUnitComp::getMarginModelOfUnit()
{
    return KTV_PENDING();
}
TransformParameters* ToothUnitComp::getMarginTransformParameters()
{
    return KTV_PENDING();
}

MarginParameters* ToothUnitComp::getActiveMarginParameters()
{
    return KTV_PENDING();
}
Margin* ToothUnitComp::getActiveMarginModel()
{
    return KTV_PENDING();
}
void ToothUnitComp::setActiveMarginParameters(const MarginParameters&)
{
    KTV_PENDING();
}
void ToothUnitComp::setActiveMarginTransform(const TransformParameters&)
{
    KTV_PENDING();
}

UpdateExpressionCmd* ToothUnitComp::makeUpdateCommand(const std::string&, double)
{
    return KTV_PENDING();
}
UpdateExpressionCmdEx* ToothUnitComp::makeUpdateCommandEx(const std::string&, double, const Point3&,
                                                          const Point3&, unsigned char, unsigned char)
{
    return KTV_PENDING();
}
ToothUnitParameters& ToothUnitComp::getCommandParameters(const UpdateExpressionCmd&, ToothUnitParameters&)
{
    return KTV_PENDING().ref<ToothUnitParameters>();
}
void ToothUnitComp::computeMarginHeights(double, double, std::vector<UpdateExpressionCmd*>&)
{
    KTV_PENDING();
}

} // namespace KTV
