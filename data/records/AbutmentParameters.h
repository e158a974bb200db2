#pragma once
// The shape description of one custom abutment: implant and screw, draft, margin shoulders and
// bevels, occlusal cusps and fossa, emergence profile, EPS values, margin and healing heights.

#include "data/records/DataObject.h"

#include <iosfwd>
#include <string>

// Getter and grouped setter of one abutment field: a changed value marks the record and sets the
// change flags of its group.
#define KTV_ABUTMENT_FIELD(Type, Name, member, group)                                                        \
public:                                                                                                      \
    Type get##Name() const                                                                                   \
    {                                                                                                        \
        return member;                                                                                       \
    }                                                                                                        \
    void set##Name(const Type& value)                                                                        \
    {                                                                                                        \
        changeIn(Group::group, member, value, true);                                                         \
    }

namespace KTV
{

struct AbutmentFieldTables;

// Held by the abutment component and twice by the tooth-unit snapshot; read by the abutment
// surface models; one row of the abutment parameter table. Three change flags tell the models
// what to recompute: baseChanged (emergence profile and EPS), coreChanged (core),
// occlusalChanged (occlusal profile). Each model clears its flag and calls refreshModified, so
// after a grouped change the modified flag equals (base || core || occlusal). An EPS value of
// -1.0 means "not set yet".
class AbutmentParameters : public DataObject
{
public:
    // Which change flags a field's change sets: shape core and occlusal, occlusal occlusal, base
    // base, healing core; plain only marks the record; silent does not even mark.
    enum class Group
    {
        Shape,
        Occlusal,
        Base,
        Healing,
        Plain,
        Silent
    };

    KTV_RECORD_FIELD(int, Seq, m_v.seq)
    KTV_RECORD_FIELD(int, CaseToothId, m_v.caseToothId)
    KTV_RECORD_FIELD(std::string, Version, m_v.version)
    KTV_RECORD_FIELD(std::string, Operation, m_v.operation)
    KTV_ABUTMENT_FIELD(int, ImplantId, m_v.implantId, Plain)
    KTV_ABUTMENT_FIELD(int, ScrewId, m_v.screwId, Plain)
    KTV_ABUTMENT_FIELD(bool, AuxFlag, m_v.auxFlag, Plain)
    KTV_ABUTMENT_FIELD(double, PoiDraft, m_v.poiDraft, Shape)
    KTV_ABUTMENT_FIELD(double, CuspAngle, m_v.cuspAngle, Shape)
    KTV_ABUTMENT_FIELD(double, ShoulderFacial, m_v.shoulderFacial, Shape)
    KTV_ABUTMENT_FIELD(double, ShoulderLingual, m_v.shoulderLingual, Shape)
    KTV_ABUTMENT_FIELD(double, ShoulderLeft, m_v.shoulderLeft, Shape)
    KTV_ABUTMENT_FIELD(double, ShoulderRight, m_v.shoulderRight, Shape)
    KTV_ABUTMENT_FIELD(double, CuspLocFacial, m_v.cuspLocFacial, Occlusal)
    KTV_ABUTMENT_FIELD(double, CuspLocLingual, m_v.cuspLocLingual, Occlusal)
    KTV_ABUTMENT_FIELD(double, FossaLocation, m_v.fossaLocation, Occlusal)
    KTV_ABUTMENT_FIELD(double, BevelFacial, m_v.bevelFacial, Shape)
    KTV_ABUTMENT_FIELD(double, BevelLingual, m_v.bevelLingual, Shape)
    KTV_ABUTMENT_FIELD(double, CuspHeightFacial, m_v.cuspHeightFacial, Shape)
    KTV_ABUTMENT_FIELD(double, CuspHeightLingual, m_v.cuspHeightLingual, Shape)
    KTV_ABUTMENT_FIELD(double, FossaHeight, m_v.fossaHeight, Occlusal)
    KTV_ABUTMENT_FIELD(double, CuspRoundHeight, m_v.cuspRoundHeight, Shape)
    KTV_ABUTMENT_FIELD(double, CuspRoundWidth, m_v.cuspRoundWidth, Shape)
    KTV_ABUTMENT_FIELD(double, CuspRadius, m_v.cuspRadius, Occlusal)
    KTV_ABUTMENT_FIELD(double, CingulumRadius, m_v.cingulumRadius, Occlusal)
    KTV_ABUTMENT_FIELD(double, EmergAngleFace, m_v.emergAngleFace, Base)
    KTV_ABUTMENT_FIELD(double, EmergAngleLing, m_v.emergAngleLing, Base)
    KTV_ABUTMENT_FIELD(double, EmergAngleLeft, m_v.emergAngleLeft, Base)
    KTV_ABUTMENT_FIELD(double, EmergAngleRight, m_v.emergAngleRight, Base)
    KTV_ABUTMENT_FIELD(double, EmergRadiusFace, m_v.emergRadiusFace, Base)
    KTV_ABUTMENT_FIELD(double, EmergRadiusLing, m_v.emergRadiusLing, Base)
    KTV_ABUTMENT_FIELD(double, EmergRadiusLeft, m_v.emergRadiusLeft, Base)
    KTV_ABUTMENT_FIELD(double, EmergRadiusRight, m_v.emergRadiusRight, Base)
    KTV_ABUTMENT_FIELD(double, EmergHeightFace, m_v.emergHeightFace, Base)
    KTV_ABUTMENT_FIELD(double, EmergHeightLing, m_v.emergHeightLing, Base)
    KTV_ABUTMENT_FIELD(double, EmergHeightLeft, m_v.emergHeightLeft, Base)
    KTV_ABUTMENT_FIELD(double, EmergHeightRight, m_v.emergHeightRight, Base)
    KTV_ABUTMENT_FIELD(double, EmergControlAngle, m_v.emergControlAngle, Base)
    KTV_ABUTMENT_FIELD(double, EmergStartDiameter, m_v.emergStartDiameter, Base)
    KTV_ABUTMENT_FIELD(double, EmergStartHeight, m_v.emergStartHeight, Base)
    KTV_ABUTMENT_FIELD(double, EmergTransitDiameter, m_v.emergTransitDiameter, Base)
    KTV_ABUTMENT_FIELD(double, EmergTransitHeight, m_v.emergTransitHeight, Base)
    KTV_ABUTMENT_FIELD(double, EmergAxialAngle, m_v.emergAxialAngle, Base)
    KTV_ABUTMENT_FIELD(double, EmergOrientAngle, m_v.emergOrientAngle, Base)
    KTV_ABUTMENT_FIELD(double, EmergTransCurveRadius, m_v.emergTransCurveRadius, Base)
    KTV_ABUTMENT_FIELD(double, EmergFilletRadius, m_v.emergFilletRadius, Base)
    KTV_ABUTMENT_FIELD(double, EmergAuxRadius, m_v.emergAuxRadius, Base)
    KTV_ABUTMENT_FIELD(double, EpsFacialWidth, m_v.epsFacialWidth, Base)
    KTV_ABUTMENT_FIELD(double, EpsLingualWidth, m_v.epsLingualWidth, Base)
    KTV_ABUTMENT_FIELD(double, EpsLeftWidth, m_v.epsLeftWidth, Base)
    KTV_ABUTMENT_FIELD(double, EpsRightWidth, m_v.epsRightWidth, Base)
    KTV_ABUTMENT_FIELD(double, EpsFacialHeight, m_v.epsFacialHeight, Base)
    KTV_ABUTMENT_FIELD(double, EpsLingualHeight, m_v.epsLingualHeight, Base)
    KTV_ABUTMENT_FIELD(double, EpsLeftHeight, m_v.epsLeftHeight, Base)
    KTV_ABUTMENT_FIELD(double, EpsRightHeight, m_v.epsRightHeight, Base)
    KTV_ABUTMENT_FIELD(double, EpsFacialRadius, m_v.epsFacialRadius, Base)
    KTV_ABUTMENT_FIELD(double, EpsLingualRadius, m_v.epsLingualRadius, Base)
    KTV_ABUTMENT_FIELD(double, EpsLeftRadius, m_v.epsLeftRadius, Base)
    KTV_ABUTMENT_FIELD(double, EpsRightRadius, m_v.epsRightRadius, Base)
    KTV_ABUTMENT_FIELD(double, HeightFacial, m_v.heightFacial, Base)
    KTV_ABUTMENT_FIELD(double, HeightLingual, m_v.heightLingual, Base)
    KTV_ABUTMENT_FIELD(double, HeightLeft, m_v.heightLeft, Base)
    KTV_ABUTMENT_FIELD(double, HeightRight, m_v.heightRight, Base)
    KTV_ABUTMENT_FIELD(double, HealingHeightFacial, m_v.healingHeightFacial, Healing)
    KTV_ABUTMENT_FIELD(double, HealingHeightLingual, m_v.healingHeightLingual, Healing)
    KTV_ABUTMENT_FIELD(double, HealingHeightLeft, m_v.healingHeightLeft, Healing)
    KTV_ABUTMENT_FIELD(double, HealingHeightRight, m_v.healingHeightRight, Healing)
    KTV_ABUTMENT_FIELD(double, HealingHeightBore, m_v.healingHeightBore, Healing)
    KTV_ABUTMENT_FIELD(double, AuxValue, m_v.auxValue, Plain)
    KTV_ABUTMENT_FIELD(int, GingivalBevel, m_v.gingivalBevel, Shape)
    KTV_ABUTMENT_FIELD(bool, EpsAuxFlag, m_v.epsAuxFlag, Silent)
    KTV_ABUTMENT_FIELD(bool, SmoothAbutment, m_v.smoothAbutment, Shape)
    // Smooth blend of the occlusal top, taken from the settings by the solids; not stored.
    KTV_ABUTMENT_FIELD(bool, OcclusalSmoothBlend, m_v.occlusalSmoothBlend, Shape)
    KTV_RECORD_FIELD(std::string, Site, m_site)
    KTV_RECORD_FIELD(std::string, OperatorType, m_operatorType)

public:
    AbutmentParameters() { setDefaults(false); }
    AbutmentParameters(const AbutmentParameters& other) : AbutmentParameters() { assign(other); }
    AbutmentParameters& operator=(const AbutmentParameters& other)
    {
        assign(other);
        return *this;
    }

    bool isBaseChanged() const { return m_baseChanged; }
    bool isCoreChanged() const { return m_coreChanged; }
    bool isOcclusalChanged() const { return m_occlusalChanged; }
    // Set or clear a change flag, then refreshModified. Models clear the flag of the part they
    // recomputed.
    void setBaseChanged(bool changed);
    void setCoreChanged(bool changed);
    void setOcclusalChanged(bool changed);
    // modified := baseChanged || coreChanged || occlusalChanged.
    void refreshModified();

    // Identity -1, empty version and operation, every other field except site and operatorType
    // at its default (the five transition fields kept when keepTransition), all three change
    // flags set, modified.
    void setDefaults(bool keepTransition);
    // setDefaults(true) keeping identity, implant, screw, version, operation, site and gingival
    // bevel.
    void resetToDefaults();

    // Field-wise copy by the group rules (seq and caseToothId silently, epsAuxFlag silently);
    // site, operatorType and the change flags are not copied.
    void assign(const AbutmentParameters& other);
    // Version, implant and screw exactly; the doubles within 1e-6 except cuspAngle and the four
    // emergence angles within 0.001; the four flags and the bevel exactly. emergControlAngle and
    // auxValue take no part.
    bool equals(const AbutmentParameters& other) const;
    bool operator!=(const AbutmentParameters& other) const { return !equals(other); }

    // Copies the emergence profile (control, start, transition, fillet and auxiliary values and
    // the twelve EPS values) by the base group rule.
    void assignEmergenceProfile(const AbutmentParameters& other);
    // Any emergence height with an absolute value above 1e-6.
    bool hasEmergenceHeights() const;
    // All four EPS heights at most 1e-6 in absolute value.
    bool epsHeightsAreZero() const;
    // Start and transition heights and diameters below 1e-6 become 0; with both heights then
    // below 1e-6 the fillet and auxiliary radii become 0. Marks nothing.
    void normalizeEmergenceStart();

private:
    friend std::ostream& operator<<(std::ostream&, const AbutmentParameters&);
    friend struct AbutmentFieldTables;

    template <typename T> void changeIn(Group group, T& field, const T& value, bool refresh)
    {
        if (field == value)
            return;
        field = value;
        if (group == Group::Silent)
            return;
        setModified(true);
        raiseFlags(group, refresh);
    }
    void raiseFlags(Group group, bool refresh);

    struct Values
    {
        int seq = -1;
        int caseToothId = -1;
        std::string version;
        std::string operation;
        int implantId = 4;
        int screwId = 620;
        bool auxFlag = false;
        double poiDraft = 3.0;
        double cuspAngle = 0.0;
        double shoulderFacial = 1.0;
        double shoulderLingual = 0.8;
        double shoulderLeft = 0.8;
        double shoulderRight = 0.8;
        double cuspLocFacial = 2.5;
        double cuspLocLingual = 5.0;
        double fossaLocation = 3.75;
        double bevelFacial = 6.0;
        double bevelLingual = 6.5;
        double cuspHeightFacial = 9.0;
        double cuspHeightLingual = 9.0;
        double fossaHeight = 8.5;
        double cuspRoundHeight = 0.62;
        double cuspRoundWidth = 0.875;
        double cuspRadius = 0.35;
        double cingulumRadius = 8.85;
        double emergAngleFace = 20.0;
        double emergAngleLing = 20.0;
        double emergAngleLeft = 20.0;
        double emergAngleRight = 20.0;
        double emergRadiusFace = 0.2;
        double emergRadiusLing = 0.2;
        double emergRadiusLeft = 0.2;
        double emergRadiusRight = 0.2;
        double emergHeightFace = 0.0;
        double emergHeightLing = 0.0;
        double emergHeightLeft = 0.0;
        double emergHeightRight = 0.0;
        double emergControlAngle = 0.0;
        double emergStartDiameter = 0.0;
        double emergStartHeight = 0.0;
        double emergTransitDiameter = 0.0;
        double emergTransitHeight = 0.0;
        double emergAxialAngle = 0.0;
        double emergOrientAngle = 0.0;
        double emergTransCurveRadius = 0.0;
        double emergFilletRadius = 0.0;
        double emergAuxRadius = 0.0;
        double epsFacialWidth = -1.0;
        double epsLingualWidth = -1.0;
        double epsLeftWidth = -1.0;
        double epsRightWidth = -1.0;
        double epsFacialHeight = -1.0;
        double epsLingualHeight = -1.0;
        double epsLeftHeight = -1.0;
        double epsRightHeight = -1.0;
        double epsFacialRadius = -1.0;
        double epsLingualRadius = -1.0;
        double epsLeftRadius = -1.0;
        double epsRightRadius = -1.0;
        double heightFacial = 1.5;
        double heightLingual = 1.5;
        double heightLeft = 1.5;
        double heightRight = 1.5;
        double healingHeightFacial = 2.0;
        double healingHeightLingual = 2.0;
        double healingHeightLeft = 2.0;
        double healingHeightRight = 2.0;
        double healingHeightBore = 2.0;
        double auxValue = 0.0;
        int gingivalBevel = 0;
        bool epsAuxFlag = false;
        bool smoothAbutment = false;
        bool occlusalSmoothBlend = false;
    };
    Values m_v;
    bool m_baseChanged = true;
    bool m_coreChanged = true;
    bool m_occlusalChanged = true;
    std::string m_site;
    std::string m_operatorType;
};

// The identity, implant and screw, then the doubles in the order of the stored row, the silent
// flag, auxValue and gingival bevel, and auxFlag; one value per line.
std::ostream& operator<<(std::ostream& out, const AbutmentParameters& abutment);

} // namespace KTV
