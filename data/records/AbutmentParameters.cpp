#include "data/records/AbutmentParameters.h"

#include "data/records/RecordText.h"

#include <cmath>
#include <ostream>

namespace KTV
{
struct AbutmentFieldTables
{
    using Field = double AbutmentParameters::Values::*;
    struct Member
    {
        Field field;
        AbutmentParameters::Group group;
    };

    // The doubles copied by assign, in its order.
    static constexpr Member kAssigned[] = {
        {&AbutmentParameters::Values::poiDraft, AbutmentParameters::Group::Shape},
        {&AbutmentParameters::Values::cuspAngle, AbutmentParameters::Group::Shape},
        {&AbutmentParameters::Values::shoulderFacial, AbutmentParameters::Group::Shape},
        {&AbutmentParameters::Values::shoulderLingual, AbutmentParameters::Group::Shape},
        {&AbutmentParameters::Values::shoulderLeft, AbutmentParameters::Group::Shape},
        {&AbutmentParameters::Values::shoulderRight, AbutmentParameters::Group::Shape},
        {&AbutmentParameters::Values::cuspLocFacial, AbutmentParameters::Group::Occlusal},
        {&AbutmentParameters::Values::cuspLocLingual, AbutmentParameters::Group::Occlusal},
        {&AbutmentParameters::Values::fossaLocation, AbutmentParameters::Group::Occlusal},
        {&AbutmentParameters::Values::bevelFacial, AbutmentParameters::Group::Shape},
        {&AbutmentParameters::Values::bevelLingual, AbutmentParameters::Group::Shape},
        {&AbutmentParameters::Values::cuspHeightFacial, AbutmentParameters::Group::Shape},
        {&AbutmentParameters::Values::cuspHeightLingual, AbutmentParameters::Group::Shape},
        {&AbutmentParameters::Values::cuspRadius, AbutmentParameters::Group::Occlusal},
        {&AbutmentParameters::Values::fossaHeight, AbutmentParameters::Group::Occlusal},
        {&AbutmentParameters::Values::cuspRoundHeight, AbutmentParameters::Group::Shape},
        {&AbutmentParameters::Values::cuspRoundWidth, AbutmentParameters::Group::Shape},
        {&AbutmentParameters::Values::cingulumRadius, AbutmentParameters::Group::Occlusal},
        {&AbutmentParameters::Values::emergAngleFace, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::emergAngleLing, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::emergAngleLeft, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::emergAngleRight, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::emergRadiusFace, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::emergRadiusLing, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::emergRadiusLeft, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::emergRadiusRight, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::emergHeightFace, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::emergHeightLing, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::emergHeightLeft, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::emergHeightRight, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::emergControlAngle, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::emergStartDiameter, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::emergStartHeight, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::emergTransitDiameter, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::emergTransitHeight, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::emergAxialAngle, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::emergOrientAngle, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::emergTransCurveRadius, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::emergFilletRadius, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::emergAuxRadius, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::epsFacialWidth, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::epsLingualWidth, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::epsLeftWidth, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::epsRightWidth, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::epsFacialHeight, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::epsLingualHeight, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::epsLeftHeight, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::epsRightHeight, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::epsFacialRadius, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::epsLingualRadius, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::epsLeftRadius, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::epsRightRadius, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::heightFacial, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::heightLingual, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::heightLeft, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::heightRight, AbutmentParameters::Group::Base},
        {&AbutmentParameters::Values::healingHeightFacial, AbutmentParameters::Group::Healing},
        {&AbutmentParameters::Values::healingHeightLingual, AbutmentParameters::Group::Healing},
        {&AbutmentParameters::Values::healingHeightLeft, AbutmentParameters::Group::Healing},
        {&AbutmentParameters::Values::healingHeightRight, AbutmentParameters::Group::Healing},
        {&AbutmentParameters::Values::healingHeightBore, AbutmentParameters::Group::Healing}};

    // The doubles of the dump, in its order.
    static constexpr Field kDumped[] = {&AbutmentParameters::Values::poiDraft,
                                        &AbutmentParameters::Values::cuspAngle,
                                        &AbutmentParameters::Values::shoulderFacial,
                                        &AbutmentParameters::Values::shoulderLingual,
                                        &AbutmentParameters::Values::shoulderLeft,
                                        &AbutmentParameters::Values::shoulderRight,
                                        &AbutmentParameters::Values::cuspLocFacial,
                                        &AbutmentParameters::Values::cuspLocLingual,
                                        &AbutmentParameters::Values::fossaLocation,
                                        &AbutmentParameters::Values::bevelFacial,
                                        &AbutmentParameters::Values::bevelLingual,
                                        &AbutmentParameters::Values::cuspHeightFacial,
                                        &AbutmentParameters::Values::cuspHeightLingual,
                                        &AbutmentParameters::Values::fossaHeight,
                                        &AbutmentParameters::Values::cuspRoundHeight,
                                        &AbutmentParameters::Values::cuspRoundWidth,
                                        &AbutmentParameters::Values::cuspRadius,
                                        &AbutmentParameters::Values::cingulumRadius,
                                        &AbutmentParameters::Values::emergAngleFace,
                                        &AbutmentParameters::Values::emergAngleLing,
                                        &AbutmentParameters::Values::emergAngleLeft,
                                        &AbutmentParameters::Values::emergAngleRight,
                                        &AbutmentParameters::Values::emergRadiusFace,
                                        &AbutmentParameters::Values::emergRadiusLing,
                                        &AbutmentParameters::Values::emergRadiusLeft,
                                        &AbutmentParameters::Values::emergRadiusRight,
                                        &AbutmentParameters::Values::emergHeightFace,
                                        &AbutmentParameters::Values::emergHeightLing,
                                        &AbutmentParameters::Values::emergHeightLeft,
                                        &AbutmentParameters::Values::emergHeightRight,
                                        &AbutmentParameters::Values::emergControlAngle,
                                        &AbutmentParameters::Values::emergStartDiameter,
                                        &AbutmentParameters::Values::emergStartHeight,
                                        &AbutmentParameters::Values::emergTransitDiameter,
                                        &AbutmentParameters::Values::emergTransitHeight,
                                        &AbutmentParameters::Values::emergAxialAngle,
                                        &AbutmentParameters::Values::emergOrientAngle,
                                        &AbutmentParameters::Values::emergFilletRadius,
                                        &AbutmentParameters::Values::emergAuxRadius,
                                        &AbutmentParameters::Values::emergTransCurveRadius,
                                        &AbutmentParameters::Values::epsFacialWidth,
                                        &AbutmentParameters::Values::epsLingualWidth,
                                        &AbutmentParameters::Values::epsLeftWidth,
                                        &AbutmentParameters::Values::epsRightWidth,
                                        &AbutmentParameters::Values::epsFacialHeight,
                                        &AbutmentParameters::Values::epsLingualHeight,
                                        &AbutmentParameters::Values::epsLeftHeight,
                                        &AbutmentParameters::Values::epsRightHeight,
                                        &AbutmentParameters::Values::epsFacialRadius,
                                        &AbutmentParameters::Values::epsLingualRadius,
                                        &AbutmentParameters::Values::epsLeftRadius,
                                        &AbutmentParameters::Values::epsRightRadius,
                                        &AbutmentParameters::Values::heightFacial,
                                        &AbutmentParameters::Values::heightLingual,
                                        &AbutmentParameters::Values::heightLeft,
                                        &AbutmentParameters::Values::heightRight,
                                        &AbutmentParameters::Values::healingHeightFacial,
                                        &AbutmentParameters::Values::healingHeightLingual,
                                        &AbutmentParameters::Values::healingHeightLeft,
                                        &AbutmentParameters::Values::healingHeightRight,
                                        &AbutmentParameters::Values::healingHeightBore};

    // The doubles compared within 1e-6.
    static constexpr Field kCompared[] = {&AbutmentParameters::Values::poiDraft,
                                          &AbutmentParameters::Values::shoulderFacial,
                                          &AbutmentParameters::Values::shoulderLingual,
                                          &AbutmentParameters::Values::shoulderLeft,
                                          &AbutmentParameters::Values::shoulderRight,
                                          &AbutmentParameters::Values::cuspLocFacial,
                                          &AbutmentParameters::Values::cuspLocLingual,
                                          &AbutmentParameters::Values::fossaLocation,
                                          &AbutmentParameters::Values::bevelFacial,
                                          &AbutmentParameters::Values::bevelLingual,
                                          &AbutmentParameters::Values::cuspHeightFacial,
                                          &AbutmentParameters::Values::cuspHeightLingual,
                                          &AbutmentParameters::Values::fossaHeight,
                                          &AbutmentParameters::Values::cuspRoundHeight,
                                          &AbutmentParameters::Values::cuspRoundWidth,
                                          &AbutmentParameters::Values::cuspRadius,
                                          &AbutmentParameters::Values::cingulumRadius,
                                          &AbutmentParameters::Values::emergRadiusFace,
                                          &AbutmentParameters::Values::emergRadiusLing,
                                          &AbutmentParameters::Values::emergRadiusLeft,
                                          &AbutmentParameters::Values::emergRadiusRight,
                                          &AbutmentParameters::Values::emergHeightFace,
                                          &AbutmentParameters::Values::emergHeightLing,
                                          &AbutmentParameters::Values::emergHeightLeft,
                                          &AbutmentParameters::Values::emergHeightRight,
                                          &AbutmentParameters::Values::emergStartDiameter,
                                          &AbutmentParameters::Values::emergStartHeight,
                                          &AbutmentParameters::Values::emergTransitDiameter,
                                          &AbutmentParameters::Values::emergTransitHeight,
                                          &AbutmentParameters::Values::emergAxialAngle,
                                          &AbutmentParameters::Values::emergOrientAngle,
                                          &AbutmentParameters::Values::emergFilletRadius,
                                          &AbutmentParameters::Values::emergAuxRadius,
                                          &AbutmentParameters::Values::emergTransCurveRadius,
                                          &AbutmentParameters::Values::epsFacialWidth,
                                          &AbutmentParameters::Values::epsLingualWidth,
                                          &AbutmentParameters::Values::epsLeftWidth,
                                          &AbutmentParameters::Values::epsRightWidth,
                                          &AbutmentParameters::Values::epsFacialHeight,
                                          &AbutmentParameters::Values::epsLingualHeight,
                                          &AbutmentParameters::Values::epsLeftHeight,
                                          &AbutmentParameters::Values::epsRightHeight,
                                          &AbutmentParameters::Values::epsFacialRadius,
                                          &AbutmentParameters::Values::epsLingualRadius,
                                          &AbutmentParameters::Values::epsLeftRadius,
                                          &AbutmentParameters::Values::epsRightRadius,
                                          &AbutmentParameters::Values::heightFacial,
                                          &AbutmentParameters::Values::heightLingual,
                                          &AbutmentParameters::Values::heightLeft,
                                          &AbutmentParameters::Values::heightRight,
                                          &AbutmentParameters::Values::healingHeightFacial,
                                          &AbutmentParameters::Values::healingHeightLingual,
                                          &AbutmentParameters::Values::healingHeightLeft,
                                          &AbutmentParameters::Values::healingHeightRight,
                                          &AbutmentParameters::Values::healingHeightBore};

    // The angles compared within 0.001.
    static constexpr Field kComparedLoosely[] = {
        &AbutmentParameters::Values::cuspAngle, &AbutmentParameters::Values::emergAngleFace,
        &AbutmentParameters::Values::emergAngleLing, &AbutmentParameters::Values::emergAngleLeft,
        &AbutmentParameters::Values::emergAngleRight};

    // The emergence profile carried over by assignEmergenceProfile.
    static constexpr Field kEmergenceProfile[] = {
        &AbutmentParameters::Values::emergControlAngle,  &AbutmentParameters::Values::emergStartHeight,
        &AbutmentParameters::Values::emergStartDiameter, &AbutmentParameters::Values::emergTransitDiameter,
        &AbutmentParameters::Values::emergFilletRadius,  &AbutmentParameters::Values::emergAuxRadius,
        &AbutmentParameters::Values::emergTransitHeight, &AbutmentParameters::Values::emergAxialAngle,
        &AbutmentParameters::Values::emergOrientAngle,   &AbutmentParameters::Values::emergTransCurveRadius,
        &AbutmentParameters::Values::epsFacialWidth,     &AbutmentParameters::Values::epsLingualWidth,
        &AbutmentParameters::Values::epsLeftWidth,       &AbutmentParameters::Values::epsRightWidth,
        &AbutmentParameters::Values::epsFacialHeight,    &AbutmentParameters::Values::epsLingualHeight,
        &AbutmentParameters::Values::epsLeftHeight,      &AbutmentParameters::Values::epsRightHeight,
        &AbutmentParameters::Values::epsFacialRadius,    &AbutmentParameters::Values::epsLingualRadius,
        &AbutmentParameters::Values::epsLeftRadius,      &AbutmentParameters::Values::epsRightRadius};
};

void AbutmentParameters::raiseFlags(Group group, bool refresh)
{
    auto raise = [&](bool& flag)
    {
        flag = true;
        if (refresh)
            refreshModified();
    };
    switch (group)
    {
    case Group::Shape:
        raise(m_coreChanged);
        raise(m_occlusalChanged);
        break;
    case Group::Occlusal:
        raise(m_occlusalChanged);
        break;
    case Group::Base:
        raise(m_baseChanged);
        break;
    case Group::Healing:
        raise(m_coreChanged);
        break;
    case Group::Plain:
    case Group::Silent:
        break;
    }
}

void AbutmentParameters::setBaseChanged(bool changed)
{
    m_baseChanged = changed;
    refreshModified();
}

void AbutmentParameters::setCoreChanged(bool changed)
{
    m_coreChanged = changed;
    refreshModified();
}

void AbutmentParameters::setOcclusalChanged(bool changed)
{
    m_occlusalChanged = changed;
    refreshModified();
}

void AbutmentParameters::refreshModified()
{
    setModified(m_baseChanged || m_coreChanged || m_occlusalChanged);
}

void AbutmentParameters::setDefaults(bool keepTransition)
{
    Values defaults;
    if (keepTransition)
    {
        defaults.emergTransitDiameter = m_v.emergTransitDiameter;
        defaults.emergTransitHeight = m_v.emergTransitHeight;
        defaults.emergAxialAngle = m_v.emergAxialAngle;
        defaults.emergOrientAngle = m_v.emergOrientAngle;
        defaults.emergTransCurveRadius = m_v.emergTransCurveRadius;
    }
    m_v = defaults;
    m_baseChanged = true;
    setModified(true);
    m_coreChanged = true;
    setModified(true);
    m_occlusalChanged = true;
    setModified(true);
    refreshModified();
}

void AbutmentParameters::resetToDefaults()
{
    const int seq = m_v.seq;
    const int caseToothId = m_v.caseToothId;
    const int implantId = m_v.implantId;
    const int screwId = m_v.screwId;
    const std::string version = m_v.version;
    const std::string operation = m_v.operation;
    const std::string site = m_site;
    const int gingivalBevel = m_v.gingivalBevel;
    setDefaults(true);
    m_v.seq = seq;
    m_v.caseToothId = caseToothId;
    setImplantId(implantId);
    setScrewId(screwId);
    setVersion(version);
    setOperation(operation);
    setSite(site);
    setGingivalBevel(gingivalBevel);
}

void AbutmentParameters::assign(const AbutmentParameters& other)
{
    detail::copySilently(m_v.seq, other.m_v.seq);
    detail::copySilently(m_v.caseToothId, other.m_v.caseToothId);
    setVersion(other.m_v.version);
    setOperation(other.m_v.operation);
    changeIn(Group::Plain, m_v.implantId, other.m_v.implantId, false);
    changeIn(Group::Plain, m_v.screwId, other.m_v.screwId, false);
    for (const auto& member : AbutmentFieldTables::kAssigned)
        changeIn(member.group, m_v.*member.field, other.m_v.*member.field, false);
    detail::copySilently(m_v.epsAuxFlag, other.m_v.epsAuxFlag);
    changeIn(Group::Plain, m_v.auxValue, other.m_v.auxValue, false);
    changeIn(Group::Shape, m_v.gingivalBevel, other.m_v.gingivalBevel, false);
    changeIn(Group::Plain, m_v.auxFlag, other.m_v.auxFlag, false);
    changeIn(Group::Shape, m_v.smoothAbutment, other.m_v.smoothAbutment, false);
    changeIn(Group::Shape, m_v.occlusalSmoothBlend, other.m_v.occlusalSmoothBlend, false);
}

bool AbutmentParameters::equals(const AbutmentParameters& other) const
{
    if (m_v.version != other.m_v.version || m_v.implantId != other.m_v.implantId ||
        m_v.screwId != other.m_v.screwId)
        return false;
    for (auto field : AbutmentFieldTables::kCompared)
        if (!detail::near(m_v.*field, other.m_v.*field))
            return false;
    for (auto field : AbutmentFieldTables::kComparedLoosely)
        if (!detail::near(m_v.*field, other.m_v.*field, 0.001))
            return false;
    return m_v.epsAuxFlag == other.m_v.epsAuxFlag && m_v.gingivalBevel == other.m_v.gingivalBevel &&
           m_v.auxFlag == other.m_v.auxFlag && m_v.smoothAbutment == other.m_v.smoothAbutment;
}

void AbutmentParameters::assignEmergenceProfile(const AbutmentParameters& other)
{
    for (auto field : AbutmentFieldTables::kEmergenceProfile)
        changeIn(Group::Base, m_v.*field, other.m_v.*field, false);
}

bool AbutmentParameters::hasEmergenceHeights() const
{
    return std::fabs(m_v.emergHeightFace) > 1e-6 || std::fabs(m_v.emergHeightLing) > 1e-6 ||
           std::fabs(m_v.emergHeightLeft) > 1e-6 || std::fabs(m_v.emergHeightRight) > 1e-6;
}

bool AbutmentParameters::epsHeightsAreZero() const
{
    return std::fabs(m_v.epsFacialHeight) <= 1e-6 && std::fabs(m_v.epsLingualHeight) <= 1e-6 &&
           std::fabs(m_v.epsLeftHeight) <= 1e-6 && std::fabs(m_v.epsRightHeight) <= 1e-6;
}

void AbutmentParameters::normalizeEmergenceStart()
{
    for (double* value :
         {&m_v.emergStartHeight, &m_v.emergStartDiameter, &m_v.emergTransitHeight, &m_v.emergTransitDiameter})
        if (*value < 1e-6)
            *value = 0.0;
    if (m_v.emergStartHeight < 1e-6 && m_v.emergTransitHeight < 1e-6)
    {
        m_v.emergFilletRadius = 0.0;
        m_v.emergAuxRadius = 0.0;
    }
}

std::ostream& operator<<(std::ostream& out, const AbutmentParameters& a)
{
    detail::ClassicNumbers classic(out);
    out << a.m_v.seq << std::endl
        << a.m_v.caseToothId << std::endl
        << a.m_v.version << std::endl
        << a.m_v.implantId << std::endl
        << a.m_v.screwId << std::endl;
    for (auto field : AbutmentFieldTables::kDumped)
        out << a.m_v.*field << '\n';
    out << (a.m_v.epsAuxFlag ? 1 : 0) << '\n' << a.m_v.auxValue << '\n' << a.m_v.gingivalBevel << '\n';
    out << (a.m_v.auxFlag ? 1 : 0) << std::endl;
    return out;
}

} // namespace KTV
