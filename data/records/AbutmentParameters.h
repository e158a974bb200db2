#pragma once
// The shape description of one custom abutment: implant and screw, draft, margin shoulders and
// bevels, occlusal cusps and fossa, emergence profile, EPS values, margin and healing heights.

#include "data/records/DataObject.h"

#include <iosfwd>
#include <string>
#include <vector>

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

// The double fields of the record, listed once, in the order of the text dump:
// X(Name, member, change group, default, stored column or nullptr, place in the stored row,
//   tolerance of equals or 0 when not compared, carried by assignEmergenceProfile).
// The accessors, the defaults, the copy, the comparison, the dump and the column table are made
// from this list.
#define KTV_ABUTMENT_DOUBLE_FIELDS(X)                                                                        \
    X(PoiDraft, poiDraft, Shape, 3.0, "Uf_poi_draft", 6, 1e-6, false)                                        \
    X(CuspAngle, cuspAngle, Shape, 0.0, "Uf_cusp_angle", 7, 1e-3, false)                                     \
    X(ShoulderFacial, shoulderFacial, Shape, 1.0, "Uf_shoulder_facial", 8, 1e-6, false)                      \
    X(ShoulderLingual, shoulderLingual, Shape, 0.8, "Uf_shoulder_lingual", 9, 1e-6, false)                   \
    X(ShoulderLeft, shoulderLeft, Shape, 0.8, "Uf_shoulder_left", 10, 1e-6, false)                           \
    X(ShoulderRight, shoulderRight, Shape, 0.8, "Uf_shoulder_right", 11, 1e-6, false)                        \
    X(CuspLocFacial, cuspLocFacial, Occlusal, 2.5, "Uf_cusp_loc_facial", 12, 1e-6, false)                    \
    X(CuspLocLingual, cuspLocLingual, Occlusal, 5.0, "Uf_cusp_loc_lingual", 13, 1e-6, false)                 \
    X(FossaLocation, fossaLocation, Occlusal, 3.75, "Uf_fossa_location", 19, 1e-6, false)                    \
    X(BevelFacial, bevelFacial, Shape, 6.0, "Uf_bevel_facial", 14, 1e-6, false)                              \
    X(BevelLingual, bevelLingual, Shape, 6.5, "Uf_bevel_lingual", 15, 1e-6, false)                           \
    X(CuspHeightFacial, cuspHeightFacial, Shape, 9.0, "Uf_cusp_height_facial", 16, 1e-6, false)              \
    X(CuspHeightLingual, cuspHeightLingual, Shape, 9.0, "Uf_cusp_height_lingual", 17, 1e-6, false)           \
    X(FossaHeight, fossaHeight, Occlusal, 8.5, "Uf_fossa_height", 18, 1e-6, false)                           \
    X(CuspRoundHeight, cuspRoundHeight, Shape, 0.62, "Uf_cusp_round_height", 20, 1e-6, false)                \
    X(CuspRoundWidth, cuspRoundWidth, Shape, 0.875, "Uf_cusp_round_width", 21, 1e-6, false)                  \
    X(CuspRadius, cuspRadius, Occlusal, 0.35, "Uf_cusp_radius", 22, 1e-6, false)                             \
    X(CingulumRadius, cingulumRadius, Occlusal, 8.85, "Uf_cingulum_radius", 23, 1e-6, false)                 \
    X(EmergAngleFace, emergAngleFace, Base, 20.0, "Uf_emerg_angle_face", 24, 1e-3, false)                    \
    X(EmergAngleLing, emergAngleLing, Base, 20.0, "Uf_emerg_angle_ling", 25, 1e-3, false)                    \
    X(EmergAngleLeft, emergAngleLeft, Base, 20.0, "Uf_emerg_angle_left", 26, 1e-3, false)                    \
    X(EmergAngleRight, emergAngleRight, Base, 20.0, "Uf_emerg_angle_right", 27, 1e-3, false)                 \
    X(EmergRadiusFace, emergRadiusFace, Base, 0.2, "Uf_emerg_radius_face", 28, 1e-6, false)                  \
    X(EmergRadiusLing, emergRadiusLing, Base, 0.2, "Uf_emerg_radius_ling", 29, 1e-6, false)                  \
    X(EmergRadiusLeft, emergRadiusLeft, Base, 0.2, "Uf_emerg_radius_left", 30, 1e-6, false)                  \
    X(EmergRadiusRight, emergRadiusRight, Base, 0.2, "Uf_emerg_radius_right", 31, 1e-6, false)               \
    X(EmergHeightFace, emergHeightFace, Base, 0.0, "Uf_emerg_height_face", 56, 1e-6, false)                  \
    X(EmergHeightLing, emergHeightLing, Base, 0.0, "Uf_emerg_height_ling", 57, 1e-6, false)                  \
    X(EmergHeightLeft, emergHeightLeft, Base, 0.0, "Uf_emerg_height_left", 58, 1e-6, false)                  \
    X(EmergHeightRight, emergHeightRight, Base, 0.0, "Uf_emerg_height_right", 59, 1e-6, false)               \
    X(EmergControlAngle, emergControlAngle, Base, 0.0, "Uf_emerg_control_angle", 32, 0.0, true)              \
    X(EmergStartDiameter, emergStartDiameter, Base, 0.0, "Uf_emerg_start_diameter", 34, 1e-6, true)          \
    X(EmergStartHeight, emergStartHeight, Base, 0.0, "Uf_emerg_start_height", 33, 1e-6, true)                \
    X(EmergTransitDiameter, emergTransitDiameter, Base, 0.0, "Uf_emerg_transit_diameter", 36, 1e-6, true)    \
    X(EmergTransitHeight, emergTransitHeight, Base, 0.0, "Uf_emerg_transit_height", 35, 1e-6, true)          \
    X(EmergAxialAngle, emergAxialAngle, Base, 0.0, "Uf_emerg_axial_angle", 37, 1e-6, true)                   \
    X(EmergOrientAngle, emergOrientAngle, Base, 0.0, "Uf_emerg_orient_angle", 38, 1e-6, true)                \
    X(EmergFilletRadius, emergFilletRadius, Base, 0.0, "Uf_emerg_fillet_radius", 39, 1e-6, true)             \
    X(EmergAuxRadius, emergAuxRadius, Base, 0.0, nullptr, -1, 1e-6, true)                                    \
    X(EmergTransCurveRadius, emergTransCurveRadius, Base, 0.0, "Uf_emerg_trans_curve_radius", 40, 1e-6,      \
      true)                                                                                                  \
    X(EpsFacialWidth, epsFacialWidth, Base, -1.0, "Uf_eps_facial_width", 41, 1e-6, true)                     \
    X(EpsLingualWidth, epsLingualWidth, Base, -1.0, "Uf_eps_lingual_width", 42, 1e-6, true)                  \
    X(EpsLeftWidth, epsLeftWidth, Base, -1.0, "Uf_eps_left_width", 43, 1e-6, true)                           \
    X(EpsRightWidth, epsRightWidth, Base, -1.0, "Uf_eps_right_width", 44, 1e-6, true)                        \
    X(EpsFacialHeight, epsFacialHeight, Base, -1.0, "Uf_eps_facial_height", 45, 1e-6, true)                  \
    X(EpsLingualHeight, epsLingualHeight, Base, -1.0, "Uf_eps_lingual_height", 46, 1e-6, true)               \
    X(EpsLeftHeight, epsLeftHeight, Base, -1.0, "Uf_eps_left_height", 47, 1e-6, true)                        \
    X(EpsRightHeight, epsRightHeight, Base, -1.0, "Uf_eps_right_height", 48, 1e-6, true)                     \
    X(EpsFacialRadius, epsFacialRadius, Base, -1.0, "Uf_eps_facial_radius", 49, 1e-6, true)                  \
    X(EpsLingualRadius, epsLingualRadius, Base, -1.0, "Uf_eps_lingual_radius", 50, 1e-6, true)               \
    X(EpsLeftRadius, epsLeftRadius, Base, -1.0, "Uf_eps_left_radius", 51, 1e-6, true)                        \
    X(EpsRightRadius, epsRightRadius, Base, -1.0, "Uf_eps_right_radius", 52, 1e-6, true)                     \
    X(HeightFacial, heightFacial, Base, 1.5, "Uf_height_facial", 61, 1e-6, false)                            \
    X(HeightLingual, heightLingual, Base, 1.5, "Uf_height_lingual", 62, 1e-6, false)                         \
    X(HeightLeft, heightLeft, Base, 1.5, "Uf_height_left", 63, 1e-6, false)                                  \
    X(HeightRight, heightRight, Base, 1.5, "Uf_height_right", 64, 1e-6, false)                               \
    X(HealingHeightFacial, healingHeightFacial, Healing, 2.0, "Uf_healing_height_facial", 65, 1e-6, false)   \
    X(HealingHeightLingual, healingHeightLingual, Healing, 2.0, "Uf_healing_height_lingual", 66, 1e-6,       \
      false)                                                                                                 \
    X(HealingHeightLeft, healingHeightLeft, Healing, 2.0, "Uf_healing_height_left", 67, 1e-6, false)         \
    X(HealingHeightRight, healingHeightRight, Healing, 2.0, "Uf_healing_height_right", 68, 1e-6, false)      \
    X(HealingHeightBore, healingHeightBore, Healing, 2.0, "Uf_healing_height_bore", 69, 1e-6, false)

#define KTV_ABUTMENT_DOUBLE_ACCESSORS(Name, member, group, ...)                                              \
    KTV_ABUTMENT_FIELD(double, Name, m_v.member, group)
#define KTV_ABUTMENT_DOUBLE_VALUE(Name, member, group, value, ...) double member = value;

namespace KTV
{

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
    KTV_ABUTMENT_DOUBLE_FIELDS(KTV_ABUTMENT_DOUBLE_ACCESSORS)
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

    // One row of the double-field list (KTV_ABUTMENT_DOUBLE_FIELDS).
    struct DoubleField
    {
        const char* name;
        double (AbutmentParameters::*get)() const;
        void (AbutmentParameters::*set)(const double&);
        Group group;
        const char* column; // nullptr: not stored
        int columnIndex;    // place in the stored row
        double tolerance;   // of equals; 0: not compared
        bool emergenceProfile;
    };
    // The rows in the order of the list.
    static const std::vector<DoubleField>& doubleFields();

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
        KTV_ABUTMENT_DOUBLE_FIELDS(KTV_ABUTMENT_DOUBLE_VALUE)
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
