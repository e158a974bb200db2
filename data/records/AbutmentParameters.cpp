/*
 * Keeps the values of one abutment and tracks which parts of its shape must be recomputed after a
 * change. The listed double fields are reached through one table of getter and setter pointers,
 * over which copy, comparison and dump loop. A grouped setter that finds a new value marks the
 * record and hands its group to raiseFlags, which puts up the base, core or occlusal flag. Writes
 * straight into m_v skip that path and raise nothing by themselves.
 */
#include "data/records/AbutmentParameters.h"

#include "data/records/RecordText.h"

#include <cmath>
#include <ostream>

namespace KTV
{
const std::vector<AbutmentParameters::DoubleField>& AbutmentParameters::doubleFields()
{
// Turns one list entry into one DoubleField, so the order here must match that struct. The
// PoiDraft entry becomes "PoiDraft", its getter and setter, Group::Shape, "Uf_poi_draft", 6, 1e-6,
// false; the member name and the default 3.0 are not used.
#define KTV_ABUTMENT_DOUBLE_ROW(Name, member, group, value, column, index, tolerance, profile)               \
    {#Name,                                                                                                  \
     &AbutmentParameters::get##Name,                                                                         \
     &AbutmentParameters::set##Name,                                                                         \
     Group::group,                                                                                           \
     column,                                                                                                 \
     index,                                                                                                  \
     tolerance,                                                                                              \
     profile},
    // Built on the first call and shared by all records, since it holds member pointers and no
    // values.
    static const std::vector<DoubleField> fields{KTV_ABUTMENT_DOUBLE_FIELDS(KTV_ABUTMENT_DOUBLE_ROW)};
#undef KTV_ABUTMENT_DOUBLE_ROW
    return fields;
}

void AbutmentParameters::raiseFlags(Group group, bool refresh)
{
    // Modified ends up true with or without refresh: changeIn has already set it, and a refresh
    // sees the flag just raised.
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
    // Plain was already marked by changeIn, which returns before this call for Silent.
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

// Overwrites the mark instead of adding to it, so with all three flags down it also clears a mark
// left by a Plain change.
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
    // Replaces all values at once without the setters, so the flags are raised by hand below. Site
    // and operatorType lie outside m_v and keep their values.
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
    // These must be copies, not references, because setDefaults overwrites m_v before they are
    // written back.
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

// Compares exactly, unlike equals: a draft of 3.0 against 3.0000000001 is copied and raises the
// core and occlusal flags. Assigning a record to itself changes no ordinary value.
void AbutmentParameters::assign(const AbutmentParameters& other)
{
    detail::copySilently(m_v.seq, other.m_v.seq);
    detail::copySilently(m_v.caseToothId, other.m_v.caseToothId);
    setVersion(other.m_v.version);
    setOperation(other.m_v.operation);
    changeIn(Group::Plain, m_v.implantId, other.m_v.implantId, false);
    changeIn(Group::Plain, m_v.screwId, other.m_v.screwId, false);
    for (const DoubleField& field : doubleFields())
        (this->*field.set)((other.*field.get)());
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
    // A tolerance of 0 skips the row. A difference of 0.0005 passes for cuspAngle (1e-3) but fails
    // for poiDraft (1e-6).
    for (const DoubleField& field : doubleFields())
        if (field.tolerance > 0.0 &&
            !detail::near((this->*field.get)(), (other.*field.get)(), field.tolerance))
            return false;
    return m_v.epsAuxFlag == other.m_v.epsAuxFlag && m_v.gingivalBevel == other.m_v.gingivalBevel &&
           m_v.auxFlag == other.m_v.auxFlag && m_v.smoothAbutment == other.m_v.smoothAbutment;
}

// The rows carried here all belong to the Base group, so a differing value raises only baseChanged
// and equal values raise nothing.
void AbutmentParameters::assignEmergenceProfile(const AbutmentParameters& other)
{
    for (const DoubleField& field : doubleFields())
        if (field.emergenceProfile)
            (this->*field.set)((other.*field.get)());
}

bool AbutmentParameters::hasEmergenceHeights() const
{
    return std::fabs(m_v.emergHeightFace) > 1e-6 || std::fabs(m_v.emergHeightLing) > 1e-6 ||
           std::fabs(m_v.emergHeightLeft) > 1e-6 || std::fabs(m_v.emergHeightRight) > 1e-6;
}

// Heights still at the unset value -1.0 do not count as zero, so a fresh record gives false.
bool AbutmentParameters::epsHeightsAreZero() const
{
    return std::fabs(m_v.epsFacialHeight) <= 1e-6 && std::fabs(m_v.epsLingualHeight) <= 1e-6 &&
           std::fabs(m_v.epsLeftHeight) <= 1e-6 && std::fabs(m_v.epsRightHeight) <= 1e-6;
}

void AbutmentParameters::normalizeEmergenceStart()
{
    // There is no absolute value in this test, so negative values become 0 too: -0.3 turns into 0.
    for (double* value :
         {&m_v.emergStartHeight, &m_v.emergStartDiameter, &m_v.emergTransitHeight, &m_v.emergTransitDiameter})
        if (*value < 1e-6)
            *value = 0.0;
    // After the loop each height is 0 or at least 1e-6, so this asks whether both are 0. A
    // transition height of 0.5 keeps the radii.
    if (m_v.emergStartHeight < 1e-6 && m_v.emergTransitHeight < 1e-6)
    {
        m_v.emergFilletRadius = 0.0;
        m_v.emergAuxRadius = 0.0;
    }
}

std::ostream& operator<<(std::ostream& out, const AbutmentParameters& a)
{
    detail::ClassicNumbers classic(out);
    // Lines carry no names, so a reader depends on position: five lines come first and poiDraft is
    // the sixth. An empty version still takes its line.
    out << a.m_v.seq << std::endl
        << a.m_v.caseToothId << std::endl
        << a.m_v.version << std::endl
        << a.m_v.implantId << std::endl
        << a.m_v.screwId << std::endl;
    for (const AbutmentParameters::DoubleField& field : AbutmentParameters::doubleFields())
        out << (a.*field.get)() << '\n';
    out << (a.m_v.epsAuxFlag ? 1 : 0) << '\n' << a.m_v.auxValue << '\n' << a.m_v.gingivalBevel << '\n';
    out << (a.m_v.auxFlag ? 1 : 0) << std::endl;
    return out;
}

} // namespace KTV
