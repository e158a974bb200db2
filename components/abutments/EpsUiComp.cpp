#include "components/abutments/EpsUiComp.h"

#include "editor/bus/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

EpsUiComp::EpsUiComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : brandel::ZPRComponent(name, caseId, tooth, nullptr)
{
}

EpsUiComp::~EpsUiComp() = default;

int EpsUiComp::getId() const
{
    return getToothNumber();
}

void EpsUiComp::dbselect(KTV::Command&)
{
    KTV_PENDING();
}

void EpsUiComp::refresh()
{
    KTV_PENDING();
}

bool EpsUiComp::isA(int typeId) const
{
    return typeId == TypeIds::EpsUiComp;
}

int EpsUiComp::typeId() const
{
    return TypeIds::EpsUiComp;
}

void EpsUiComp::applyNoEpsStyle(AbutmentComp*)
{
    KTV_PENDING();
}

void EpsUiComp::applyInterfaceStyle(AbutmentComp*)
{
    KTV_PENDING();
}

void EpsUiComp::applyTaperStyle(AbutmentComp*)
{
    KTV_PENDING();
}

double EpsUiComp::getSideWidth() const
{
    return KTV_PENDING();
}

double EpsUiComp::getSideTaperAngle() const
{
    return KTV_PENDING();
}

double EpsUiComp::getSideHeight() const
{
    return KTV_PENDING();
}

double EpsUiComp::getSideFilletRadius() const
{
    return KTV_PENDING();
}

double EpsUiComp::getWidth(int side) const
{
    return side >= 0 && side < 4 ? m_sideWidths[side] : 0.0;
}

double EpsUiComp::getHeight(int side) const
{
    return side >= 0 && side < 4 ? m_sideHeights[side] : 0.0;
}

double EpsUiComp::getStartDiameter() const
{
    return m_panel.style >= 0 && m_panel.style <= 3 ? m_startDiameter : 0.0;
}

double EpsUiComp::getTaperAngle() const
{
    return m_panel.style >= 0 && m_panel.style <= 3 ? m_taperAngle : 0.0;
}

void EpsUiComp::initFromAbutment(AbutmentComp*)
{
    KTV_PENDING();
}

void EpsUiComp::loadFromParameters(AbutmentParameters&)
{
    KTV_PENDING();
}

void EpsUiComp::storeToParameters(AbutmentParameters&)
{
    KTV_PENDING();
}

void EpsUiComp::reloadSides(AbutmentParameters&, int)
{
    KTV_PENDING();
}

void EpsUiComp::computeSideTaperAngles(AbutmentComp*)
{
    KTV_PENDING();
}

void EpsUiComp::taperToStartDiameter(double)
{
    KTV_PENDING();
}

void EpsUiComp::convertSide(double&, double&, double, double, int)
{
    KTV_PENDING();
}

void EpsUiComp::clampToMargin(bool, bool)
{
    KTV_PENDING();
}

int EpsUiComp::measureMargin(double&, double&, double&, double&)
{
    return KTV_PENDING();
}

double EpsUiComp::getKeepOutRadius(double)
{
    return KTV_PENDING();
}

double EpsUiComp::getSelectedFilletRadius()
{
    return KTV_PENDING();
}

void EpsUiComp::collapseToTransition()
{
    KTV_PENDING();
}

bool EpsUiComp::isSnappedToKeepOut()
{
    return KTV_PENDING();
}

BaseSurface* EpsUiComp::getBaseSurfaceModel()
{
    return KTV_PENDING();
}

AbutmentParameters* EpsUiComp::getAbutmentParameters()
{
    return KTV_PENDING();
}

Margin* EpsUiComp::getMarginModel()
{
    return KTV_PENDING();
}

AbutmentComp* EpsUiComp::getAbutment()
{
    return KTV_PENDING();
}

int EpsUiComp::setStartDiameter(AbutmentParameters&, double)
{
    return KTV_PENDING();
}

int EpsUiComp::setStartHeight(AbutmentParameters&, double)
{
    return KTV_PENDING();
}

int EpsUiComp::setFilletRadius(AbutmentParameters&, double)
{
    return KTV_PENDING();
}

int EpsUiComp::setTaperAngle(AbutmentParameters&, double)
{
    return KTV_PENDING();
}

int EpsUiComp::setAdjustAll(AbutmentParameters&, bool)
{
    return KTV_PENDING();
}

int EpsUiComp::selectSide(AbutmentParameters&, bool, int, bool, bool)
{
    return KTV_PENDING();
}

int EpsUiComp::setTransitionDiameter(AbutmentParameters&, double)
{
    return KTV_PENDING();
}

int EpsUiComp::setTransitionHeight(AbutmentParameters&, double)
{
    return KTV_PENDING();
}

int EpsUiComp::setAxialAngle(AbutmentParameters&, double)
{
    return KTV_PENDING();
}

int EpsUiComp::setOrientAngle(AbutmentParameters&, double)
{
    return KTV_PENDING();
}

int EpsUiComp::setTransitionCurveRadius(AbutmentParameters&, double)
{
    return KTV_PENDING();
}

int EpsUiComp::setSnapToKeepOut(AbutmentParameters&, bool)
{
    return KTV_PENDING();
}

int EpsUiComp::setOrientSide(int)
{
    return KTV_PENDING();
}

double EpsUiComp::getWidthDelta(double)
{
    return KTV_PENDING();
}

double EpsUiComp::getHeightDelta(double)
{
    return KTV_PENDING();
}

double EpsUiComp::getTaperDelta(double)
{
    return KTV_PENDING();
}

void EpsUiComp::ensureMinimumSizes(AbutmentParameters&)
{
    KTV_PENDING();
}

void EpsUiComp::fillUnsetSides()
{
    KTV_PENDING();
}

bool EpsUiComp::isUniform() const
{
    return KTV_PENDING();
}

void EpsUiComp::setReferenceSides(int, int)
{
    KTV_PENDING();
}
} // namespace KTV
