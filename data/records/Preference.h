#pragma once
// A lab's or a tooth's design preferences: margin depths and heights, margin width and height
// options, tissue blanching, emergence shape, cemented crown offsets, temporary crown settings
// and notes.

#include "data/records/DataObject.h"

#include <array>
#include <string>
#include <vector>

namespace KTV
{

// The four extra values and the vector that the workflow order mapping fills.
using PreferenceOrderExtraValues = std::array<double, 4>;
using PreferenceOrderVector = std::array<double, 3>;

// Read by the business data access objects, carried whole as a property value and narrowed by
// the design notes. The option fields hold indices into fixed name lists; their texts are what
// is stored. Unlike the other records, assign copies plainly without marking, and there is no
// comparison or dump.
class Preference : public DataObject
{
    KTV_RECORD_FIELD(std::string, PrefKeyType, m_v.prefKeyType)
    KTV_RECORD_FIELD(std::string, PrefKey, m_v.prefKey)
    KTV_RECORD_FIELD(std::string, Type, m_v.type)
    KTV_RECORD_FIELD(bool, AdjParallel, m_v.adjParallel)
    KTV_RECORD_FIELD(bool, AdjPrepParallel, m_v.adjPrepParallel)
    KTV_RECORD_FIELD(std::string, BlDim, m_v.blDim)
    KTV_RECORD_FIELD(bool, Blanching, m_v.blanching)
    KTV_RECORD_FIELD(double, BlanchingCircumfPercent, m_v.blanchingCircumfPercent)
    KTV_RECORD_FIELD(double, BlanchingDiameterPercent, m_v.blanchingDiameterPercent)
    KTV_RECORD_FIELD(double, TissuePush, m_v.tissuePush)
    KTV_RECORD_FIELD(double, AuxValue, m_v.auxValue)
    KTV_RECORD_FIELD(bool, BlendedCore, m_v.blendedCore)
    KTV_RECORD_FIELD(std::string, ContourPriority, m_v.contourPriority)
    KTV_RECORD_FIELD(std::string, DesignConflict, m_v.designConflict)
    KTV_RECORD_FIELD(double, DistalDepth, m_v.distalDepth)
    KTV_RECORD_FIELD(double, FacialDepth, m_v.facialDepth)
    KTV_RECORD_FIELD(bool, GingivoPlasty, m_v.gingivoPlasty)
    KTV_RECORD_FIELD(std::string, HpDesign, m_v.hpDesign)
    KTV_RECORD_FIELD(std::string, HpMargin, m_v.hpMargin)
    KTV_RECORD_FIELD(bool, HealingAbutments, m_v.healingAbutments)
    KTV_RECORD_FIELD(double, HeightFromImplantDistal, m_v.heightFromImplantDistal)
    KTV_RECORD_FIELD(double, HeightFromImplantFacial, m_v.heightFromImplantFacial)
    KTV_RECORD_FIELD(double, HeightFromImplantLingual, m_v.heightFromImplantLingual)
    KTV_RECORD_FIELD(double, HeightFromImplantMesial, m_v.heightFromImplantMesial)
    KTV_RECORD_FIELD(double, InterProximalDepth, m_v.interProximalDepth)
    KTV_RECORD_FIELD(double, LingualDepth, m_v.lingualDepth)
    KTV_RECORD_FIELD(std::string, LowRetention1, m_v.lowRetention1)
    KTV_RECORD_FIELD(std::string, LowRetention2, m_v.lowRetention2)
    KTV_RECORD_FIELD(std::string, LowRetention3, m_v.lowRetention3)
    KTV_RECORD_FIELD(std::string, LowRetention4, m_v.lowRetention4)
    KTV_RECORD_FIELD(std::string, LowRetention5, m_v.lowRetention5)
    KTV_RECORD_FIELD(std::string, MdDim, m_v.mdDim)
    KTV_RECORD_FIELD(int, MarginHeightOption, m_v.marginHeightOption)
    KTV_RECORD_FIELD(int, MarginWidthOption, m_v.marginWidthOption)
    KTV_RECORD_FIELD(double, MesialDepth, m_v.mesialDepth)
    KTV_RECORD_FIELD(double, NoBlanchingCircumfPercent, m_v.noBlanchingCircumfPercent)
    KTV_RECORD_FIELD(double, NoBlanchingDiameterPercent, m_v.noBlanchingDiameterPercent)
    KTV_RECORD_FIELD(std::string, Note, m_v.note)
    KTV_RECORD_FIELD(bool, Overcontour, m_v.overcontour)
    KTV_RECORD_FIELD(bool, RetentionSurface, m_v.retentionSurface)
    KTV_RECORD_FIELD(bool, ScrewHeadExp, m_v.screwHeadExp)
    KTV_RECORD_FIELD(std::string, Shape, m_v.shape)
    KTV_RECORD_FIELD(std::string, ShoulderWidth, m_v.shoulderWidth)
    KTV_RECORD_FIELD(std::string, Taper, m_v.taper)
    KTV_RECORD_FIELD(double, OrderValue, m_v.orderValue)
    KTV_RECORD_FIELD(double, DistalOffset, m_v.distalOffset)
    KTV_RECORD_FIELD(double, FacialOffset, m_v.facialOffset)
    KTV_RECORD_FIELD(double, LingualOffset, m_v.lingualOffset)
    KTV_RECORD_FIELD(double, MesialOffset, m_v.mesialOffset)
    KTV_RECORD_FIELD(double, ExtraOffset, m_v.extraOffset)
    KTV_RECORD_FIELD(double, OcclusalOffset, m_v.occlusalOffset)
    KTV_RECORD_FIELD(PreferenceOrderExtraValues, OrderExtraValues, m_v.orderExtraValues)
    KTV_RECORD_FIELD(bool, TempCrownOutOfOcclusion, m_v.tempCrownOutOfOcclusion)
    KTV_RECORD_FIELD(std::string, TempCrownShade, m_v.tempCrownShade)
    KTV_RECORD_FIELD(std::string, TempCrownMaterial, m_v.tempCrownMaterial)
    KTV_RECORD_FIELD(std::string, ConnectionReference, m_v.connectionReference)
    KTV_RECORD_FIELD(int, TempCrownSplintedGroup, m_v.tempCrownSplintedGroup)
    KTV_RECORD_FIELD(PreferenceOrderVector, OrderVector, m_v.orderVector)
    KTV_RECORD_FIELD(bool, NotesAccepted, m_v.notesAccepted)
    KTV_RECORD_FIELD(int, EmergenceShape, m_v.emergenceShape)
    // Occlusal clearance asked for by a design note (mm); copied with the record, never stored.
    KTV_RECORD_FIELD(double, OcclusalClearance, m_v.occlusalClearance)
    // Design notes were applied to this preference; copied with the record, never stored.
    KTV_RECORD_FIELD(bool, DesignNotesApplied, m_v.designNotesApplied)
    // Grooved core and margin chamfer of the abutment.
    KTV_RECORD_FIELD(bool, Grooved, m_v.grooved)
    KTV_RECORD_FIELD(bool, Chamfer, m_v.chamfer)
    // Healing abutment core heights per side and its diameter (mm).
    KTV_RECORD_FIELD(double, HealingHeightFacial, m_v.healingHeightFacial)
    KTV_RECORD_FIELD(double, HealingHeightLingual, m_v.healingHeightLingual)
    KTV_RECORD_FIELD(double, HealingHeightLeft, m_v.healingHeightLeft)
    KTV_RECORD_FIELD(double, HealingHeightRight, m_v.healingHeightRight)
    KTV_RECORD_FIELD(double, HealingDiameter, m_v.healingDiameter)
    // Conus top diameter and core height (mm) and path-of-insertion taper angle (degrees).
    KTV_RECORD_FIELD(double, ConusTopDiameter, m_v.conusTopDiameter)
    KTV_RECORD_FIELD(double, ConusCoreHeight, m_v.conusCoreHeight)
    KTV_RECORD_FIELD(double, ConusTaperAngle, m_v.conusTaperAngle)

public:
    // MarginHeightOption: "use_subgingival_depth", "use_neighboring_teeth",
    // "use_heights_above_interface", "as_close_to_interface_as_possible",
    // "as_high_supragingival_as_needed".
    // MarginWidthOption: "full_anatomical_dimensions", "contour_soft_tissue", "support_tissue",
    // "no_tissue_displacement", "anatomical_support_tissue"; 5 means the text was not recognised.
    // EmergenceShape: "concave", "convex", "straight".
    static constexpr int kMarginWidthOptionUnknown = 5;
    // The option fields hold plain indices into the lists above.
    using MarginHeightOption = int;
    using MarginWidthOption = int;
    using EmergenceShape = int;

    Preference() = default;
    // Every field copied; the copy is marked modified like every new record.
    Preference(const Preference& other) : DataObject(), m_v(other.m_v) {}
    Preference& operator=(const Preference& other)
    {
        assign(other);
        return *this;
    }
    // Plain copy of every field; the target's modified flag stays as it was.
    void assign(const Preference& other) { m_v = other.m_v; }

    std::vector<std::string> getMarginHeightOptionNames() const;
    std::vector<std::string> getMarginWidthOptionNames() const;
    std::vector<std::string> getEmergenceShapeNames() const;

    // Exact, case-sensitive match against the option's names; no match changes nothing.
    void setMarginHeightOptionText(const std::string& text);
    void setEmergenceShapeText(const std::string& text);
    // Exact match, else the older texts "anatomical_width" 0, "blanching" 1, "no_blanching" 2,
    // "follow_soft_tissue" 3, else 5 (not recognised).
    void setMarginWidthOptionText(const std::string& text);
    // The text at the current index; the empty text for an index outside the list (5 included),
    // which reads back as "not recognised".
    std::string getMarginHeightOptionText() const;
    std::string getMarginWidthOptionText() const;

    // prefKey as an integer (0 when it is not a number).
    int getPrefKeyNumber() const;
    // The integer after the first "#" of type; the whole text converted when there is no "#".
    int getTypeToothNumber() const;
    // type := "Tooth #" and the tooth number. Does not mark the record.
    void setToothType(int toothNumber);
    // Resets the preference values of a tooth: key "C" / tooth number / "Default", depths and
    // heights 0.5, no blended core or retention surface, percentages 20, 20, 2, 2, options 0.
    void setDefaults(int toothNumber);

private:
    struct Values
    {
        std::string prefKeyType;
        std::string prefKey;
        std::string type;
        bool adjParallel = false;
        bool adjPrepParallel = false;
        std::string blDim;
        bool blanching = false;
        double blanchingCircumfPercent = 0.0;
        double blanchingDiameterPercent = 0.0;
        double tissuePush = 0.0;
        double auxValue = 0.0;
        bool blendedCore = false;
        std::string contourPriority;
        std::string designConflict;
        double distalDepth = 0.0;
        double facialDepth = 0.0;
        bool gingivoPlasty = false;
        std::string hpDesign;
        std::string hpMargin;
        bool healingAbutments = false;
        double heightFromImplantDistal = 0.0;
        double heightFromImplantFacial = 0.0;
        double heightFromImplantLingual = 0.0;
        double heightFromImplantMesial = 0.0;
        double interProximalDepth = 0.0;
        double lingualDepth = 0.0;
        std::string lowRetention1;
        std::string lowRetention2;
        std::string lowRetention3;
        std::string lowRetention4;
        std::string lowRetention5;
        std::string mdDim;
        int marginHeightOption = 0;
        int marginWidthOption = 0;
        double mesialDepth = 0.0;
        double noBlanchingCircumfPercent = 0.0;
        double noBlanchingDiameterPercent = 0.0;
        std::string note;
        bool overcontour = false;
        bool retentionSurface = false;
        bool screwHeadExp = false;
        std::string shape;
        std::string shoulderWidth;
        std::string taper;
        double orderValue = 0.0;
        double distalOffset = 0.0;
        double facialOffset = 0.0;
        double lingualOffset = 0.0;
        double mesialOffset = 0.0;
        double extraOffset = 0.0;
        double occlusalOffset = 0.0;
        std::array<double, 4> orderExtraValues{};
        bool tempCrownOutOfOcclusion = false;
        std::string tempCrownShade;
        std::string tempCrownMaterial;
        std::string connectionReference;
        int tempCrownSplintedGroup = 0;
        std::array<double, 3> orderVector{};
        bool notesAccepted = true;
        int emergenceShape = 0;
        double occlusalClearance = 0.0;
        bool designNotesApplied = false;
        bool grooved = false;
        bool chamfer = false;
        double healingHeightFacial = 0.0;
        double healingHeightLingual = 0.0;
        double healingHeightLeft = 0.0;
        double healingHeightRight = 0.0;
        double healingDiameter = 0.0;
        double conusTopDiameter = 0.0;
        double conusCoreHeight = 0.0;
        double conusTaperAngle = 0.0;
    };
    Values m_v;
};

} // namespace KTV
