// The "ToothUnit" key tables of the product editor: keys served by handler operations, keys read
// from a record field and written as a named tooth-unit parameter, and the arch keys.
#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "data/records/AbutmentParameters.h"
#include "data/records/ConusAbutmentParameters.h"
#include "data/records/CrownOffsetParameters.h"
#include "data/records/CrownParameters.h"
#include "data/records/MarginParameters.h"
#include "editor/case/CombinedArchComponent.h"
#include "editor/scene/case/CombinedArchComponentView.h"
#include "services/names/DesignParameterKeys.h"
#include "services/names/PropertyNames.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace brandel
{

namespace
{

// A braced list of key and value rows, so a call can write each row as {key, value}. The keys are
// views and the list owns no text; its backing array lasts only until the end of the call
// expression, so whatever must outlive the call has to be copied by fill.
template <class Value> using Rows = std::initializer_list<std::pair<std::string_view, Value>>;

// Both template arguments are named at each call. Rows written as nested braces give the compiler
// nothing to deduce Value from, and Table comes before it in the parameter list, so it must be
// named too; decltype of the member keeps it in step with the declaration. Naming Value also gives
// every row a target type, so a method whose signature does not fit the table fails to compile.
template <class Table, class Value> void fill(Table& table, Rows<Value> rows)
{
    // The key is turned into a std::string explicitly because that constructor allows no implicit
    // conversion from a view; the table then owns its key. For m_unitParameterNames, a std::map,
    // the value is a view as well, and emplace builds the stored string from it in place. On that
    // map emplace also leaves an existing entry alone: a key listed twice keeps its first name
    // without any error, and filling again changes nothing.
    for (const auto& [key, value] : rows)
        table.emplace(std::string(key), value);
}

// Keys read from a record field and written as the named parameter.
template <class Getter> struct FieldRow
{
    // The three members are set by position in the braces. Key and parameter have the same type,
    // so a row with the two swapped still compiles and registers the parameter name as a key. Both
    // are views that only need to last through fillFields, which copies them into strings.
    std::string_view key;
    Getter getter;
    std::string_view parameter;
};

// Registers a key on both sides at once: getters says how its value is read from the record,
// parameters says under which name it is written. Getter is one type for the whole call, and a
// member pointer of one record class does not convert to that of another unrelated class, so each
// record class has its own table and its own call.
template <class Table, class Getter>
void fillFields(Table& getters, std::map<std::string, std::string>& parameters,
                std::initializer_list<FieldRow<Getter>> rows)
{
    for (const FieldRow<Getter>& row : rows)
    {
        getters.emplace(std::string(row.key), row.getter);
        // A row without a parameter name still gets its getter but no entry in parameters. Storing
        // the empty name instead would make a lookup find the key and yield a name that fits no
        // parameter. Absence from the map is therefore what marks a key that is written some other
        // way.
        if (!row.parameter.empty())
            parameters.emplace(std::string(row.key), std::string(row.parameter));
    }
}

using Q = QuorvaneCaseEditor;
using Margin = KTV::MarginParameters;
using Crown = KTV::CrownParameters;
using Abutment = KTV::AbutmentParameters;
using Conus = KTV::ConusAbutmentParameters;
using Offsets = KTV::CrownOffsetParameters;

// The nine crown offset fields and their parameters, shared by the screw-retained and the cemented
// crown keys.
constexpr std::pair<double (Offsets::*)() const, std::string_view> kOffsetFields[] = {
    {&Offsets::getOffsetFacial, "srcrown.facial_offset"},
    {&Offsets::getOffsetLingual, "srcrown.lingual_offset"},
    {&Offsets::getOffsetLeft, "srcrown.left_offset"},
    {&Offsets::getOffsetRight, "srcrown.right_offset"},
    {&Offsets::getOffsetOcclusal, "srcrown.occlusal_offset"},
    {&Offsets::getShoulderFacial, "srcrown.facial_shoulder"},
    {&Offsets::getShoulderLingual, "srcrown.lingual_shoulder"},
    {&Offsets::getShoulderLeft, "srcrown.left_shoulder"},
    {&Offsets::getShoulderRight, "srcrown.right_shoulder"}};

} // namespace

// Binds the keys that editor methods serve; fillRecordFieldTables binds those read straight from a
// record field. The read and write routes of a key sit in separate tables, linked only by the same
// key constant, so a new key usually needs more than one row. For example, kMarginWidthFacial has
// a number getter and a number setter, while kEPSTaperAngle has a number getter and a name in
// m_unitParameterNames. Both functions add to that map, but they have no key constant in common
// there.
void QuorvaneCaseEditor::fillUnitHandlerTables()
{
    // Each key here has exactly one write route: a row in m_unitNumberSetters or a name in
    // m_unitParameterNames. kCrownRotation is written by setCrownRotation, whereas
    // kCrownRoundnessFacialLeft has no setter and is written as "facial_left_round". A key added
    // here with neither could be read but not written through these tables. The three conus angle
    // keys are read through the abutment getters yet written by setters of their own, so a change
    // to getAbutmentFLAngle, for instance, also changes what kConusFLAngle shows.
    fill<decltype(m_unitNumberGetters), UnitNumberGetter>(
        m_unitNumberGetters, {{kMarginWidthFacial, &Q::getMarginWidthFacial},
                              {kMarginWidthLingual, &Q::getMarginWidthLingual},
                              {kMarginWidthMesial, &Q::getMarginWidthMesial},
                              {kMarginWidthDistal, &Q::getMarginWidthDistal},
                              {kDovrenMarginHeightFacial, &Q::getDovrenMarginHeightFacial},
                              {kDovrenMarginHeightLingual, &Q::getDovrenMarginHeightLingual},
                              {kDovrenMarginHeightMesial, &Q::getDovrenMarginHeightMesial},
                              {kDovrenMarginHeightDistal, &Q::getDovrenMarginHeightDistal},
                              {kMarginPapillaPositionLeft, &Q::getMarginPapillaPositionLeft},
                              {kMarginPapillaPositionRight, &Q::getMarginPapillaPositionRight},
                              {kMarginPapillaWidthLeft, &Q::getMarginPapillaWidthLeft},
                              {kMarginPapillaWidthRight, &Q::getMarginPapillaWidthRight},
                              {kMarginPapillaWeightFacialLeft, &Q::getMarginPapillaWeightFacialLeft},
                              {kMarginPapillaWeightFacialRight, &Q::getMarginPapillaWeightFacialRight},
                              {kMarginPapillaWeightLingualLeft, &Q::getMarginPapillaWeightLingualLeft},
                              {kMarginPapillaWeightLingualRight, &Q::getMarginPapillaWeightLingualRight},
                              {kMarginPapillaWeightLeftFacial, &Q::getMarginPapillaWeightLeftFacial},
                              {kMarginPapillaWeightLeftLingual, &Q::getMarginPapillaWeightLeftLingual},
                              {kMarginPapillaWeightRightFacial, &Q::getMarginPapillaWeightRightFacial},
                              {kMarginPapillaWeightRightLingual, &Q::getMarginPapillaWeightRightLingual},
                              {kEPSTaperAngle, &Q::getEpsTaperAngle},
                              {kEPSStartDia, &Q::getEpsStartDia},
                              {kEPSStartHeight, &Q::getEpsStartHeight},
                              {kEPSFilletRadius, &Q::getEpsFilletRadius},
                              {kEPSStyle, &Q::getEpsStyle},
                              {kEPSWidthFacial, &Q::getEpsWidthFacial},
                              {kEPSWidthLingual, &Q::getEpsWidthLingual},
                              {kEPSWidthMesial, &Q::getEpsWidthMesial},
                              {kEPSWidthDistal, &Q::getEpsWidthDistal},
                              {kEPSHeightFacial, &Q::getEpsHeightFacial},
                              {kEPSHeightLingual, &Q::getEpsHeightLingual},
                              {kEPSHeightMesial, &Q::getEpsHeightMesial},
                              {kEPSHeightDistal, &Q::getEpsHeightDistal},
                              {kCrownHeightScale, &Q::getCrownHeightScale},
                              {kCrownWidthFacial, &Q::getCrownWidthFacial},
                              {kCrownWidthLingual, &Q::getCrownWidthLingual},
                              {kCrownWidthMesial, &Q::getCrownWidthMesial},
                              {kCrownWidthDistal, &Q::getCrownWidthDistal},
                              {kCrownHeight, &Q::getCrownHeight},
                              {kCrownFLAngle, &Q::getCrownFLAngle},
                              {kCrownLRAngle, &Q::getCrownLRAngle},
                              {kCrownRotation, &Q::getCrownRotation},
                              {kCrownContactSizeMesial, &Q::getCrownContactSizeMesial},
                              {kCrownContactShapeMesial, &Q::getCrownContactShapeMesial},
                              {kCrownContactAngleHorzMesial, &Q::getCrownContactAngleHorzMesial},
                              {kCrownContactAngleVertMesial, &Q::getCrownContactAngleVertMesial},
                              {kCrownContactSizeDistal, &Q::getCrownContactSizeDistal},
                              {kCrownContactShapeDistal, &Q::getCrownContactShapeDistal},
                              {kCrownContactAngleHorzDistal, &Q::getCrownContactAngleHorzDistal},
                              {kCrownContactAngleVertDistal, &Q::getCrownContactAngleVertDistal},
                              {kCrownRoundnessFacialLeft, &Q::getCrownRoundnessFacialLeft},
                              {kCrownRoundnessFacialRight, &Q::getCrownRoundnessFacialRight},
                              {kCrownRoundnessLingualLeft, &Q::getCrownRoundnessLingualLeft},
                              {kCrownRoundnessLingualRight, &Q::getCrownRoundnessLingualRight},
                              {kAbutmentFLAngle, &Q::getAbutmentFLAngle},
                              {kAbutmentLRAngle, &Q::getAbutmentLRAngle},
                              {kAbutmentRotation, &Q::getAbutmentRotation},
                              {kAbutmentPOIFL, &Q::getAbutmentPoiFL},
                              {kAbutmentPOIMD, &Q::getAbutmentPoiMD},
                              {kAbutmentCoreHeightScale, &Q::getAbutmentCoreHeightScale},
                              {kConusMarginHeight, &Q::getConusMarginHeight},
                              {kConusFLAngle, &Q::getAbutmentFLAngle},
                              {kConusLRAngle, &Q::getAbutmentLRAngle},
                              {kConusRotation, &Q::getAbutmentRotation},
                              {kCementedCrownSharpness, &Q::getCementedCrownSharpness},
                              {kCementedCrownIncisalEdge, &Q::getCementedCrownIncisalEdge},
                              {kCementedCrownLineAngle, &Q::getCementedCrownLineAngle},
                              {kCementedCrownLingualASAAngle, &Q::getCementedCrownLingualAsaAngle},
                              {kCementedCrownVerticalASAAngle, &Q::getCementedCrownVerticalAsaAngle},
                              {kTempCrownSharpness, &Q::getTempCrownSharpness},
                              {kTempCrownIncisalEdge, &Q::getTempCrownIncisalEdge},
                              {kTempCrownLineAngle, &Q::getTempCrownLineAngle},
                              {kTempCrownLingualASAAngle, &Q::getTempCrownLingualAsaAngle},
                              {kTempCrownVerticalASAAngle, &Q::getTempCrownVerticalAsaAngle},
                              {kMirroredCastTransparency, &Q::getMirroredCastTransparency}});

    // No flag key has a parameter name, so a flag can be written only through m_unitFlagSetters.
    // kMarginBevelEnabled and kEPSForced have no row there, which leaves them read-only in these
    // tables; the other 21 keys appear on both sides. kMarginBevel and kMarginBevelEnabled are
    // separate keys with separate getters, and only the first can be set.
    fill<decltype(m_unitFlagGetters), UnitFlagGetter>(
        m_unitFlagGetters,
        {{kMarginVurnConfig, &Q::getMarginVurnConfig},
         {kMarginBevel, &Q::getMarginBevel},
         {kMarginFitHeights, &Q::getMarginFitHeights},
         {kMarginFlatMargin, &Q::getMarginFlatMargin},
         {kMarginBevelEnabled, &Q::getMarginBevelEnabled},
         {kMarginPapillaFlatLeft, &Q::getMarginPapillaFlatLeft},
         {kMarginPapillaFlatRight, &Q::getMarginPapillaFlatRight},
         {kEPSSnapToKO, &Q::getEpsSnapToKo},
         {kEPSFacial, &Q::getEpsFacial},
         {kEPSLingual, &Q::getEpsLingual},
         {kEPSMesial, &Q::getEpsMesial},
         {kEPSDistal, &Q::getEpsDistal},
         {kEPSSyncAll, &Q::getEpsSyncAll},
         {kEPSForced, &Q::getEpsForced},
         {kSecondLeadIn, &Q::getSecondLeadIn},
         {kCrownPOIMatched, &Q::getCrownPoiMatched},
         {kCrownKeepContact, &Q::getCrownKeepContact},
         {kCrownPoiIsCrownAverage, &Q::getCrownPoiIsCrownAverage},
         {kCrownChangeCrownMarginWidthTogether, &Q::getCrownChangeCrownMarginWidthTogether},
         {kAbutmentHoldCoreConstant, &Q::getAbutmentHoldCoreConstant},
         {kAbutmentPOIMatchCore, &Q::getAbutmentPoiMatchCore},
         {kCementedCrownColorMapShoulderWallThickness, &Q::getCementedCrownColorMapShoulderWallThickness},
         {kTempCrownSyncASA, &Q::getTempCrownSyncAsa}});

    // kMarginStyle is the one key exchanged as text; kEPSStyle, despite the similar name, belongs
    // to the number tables. The outer braces are the list and the inner ones its single row, so
    // both pairs are needed.
    fill<decltype(m_unitTextGetters), UnitTextGetter>(m_unitTextGetters,
                                                      {{kMarginStyle, &Q::getMarginStyleName}});

    // Eleven keys here have no row in m_unitNumberGetters: kMarginFacialBias, the four
    // kMarginRoundness keys, kAbutmentHeight and the five kAbutmentHealingHeight keys. They are
    // read from record fields, so their other half is in fillRecordFieldTables. kAbutmentHeight
    // reads the same field as kAbutmentFacialCuspHeight, getCuspHeightFacial, but the write routes
    // differ: the first goes through setAbutmentHeight, the second is written as the parameter
    // "cusp_height_facial".
    fill<decltype(m_unitNumberSetters), UnitNumberSetter>(
        m_unitNumberSetters, {{kMarginWidthFacial, &Q::setMarginWidthFacial},
                              {kMarginWidthLingual, &Q::setMarginWidthLingual},
                              {kMarginWidthMesial, &Q::setMarginWidthMesial},
                              {kMarginWidthDistal, &Q::setMarginWidthDistal},
                              {kDovrenMarginHeightFacial, &Q::setDovrenMarginHeightFacial},
                              {kDovrenMarginHeightLingual, &Q::setDovrenMarginHeightLingual},
                              {kDovrenMarginHeightMesial, &Q::setDovrenMarginHeightMesial},
                              {kDovrenMarginHeightDistal, &Q::setDovrenMarginHeightDistal},
                              {kMarginFacialBias, &Q::setMarginFacialBias},
                              {kMarginRoundnessFacialLeft, &Q::setMarginRoundnessFacialLeft},
                              {kMarginRoundnessFacialRight, &Q::setMarginRoundnessFacialRight},
                              {kMarginRoundnessLingualLeft, &Q::setMarginRoundnessLingualLeft},
                              {kMarginRoundnessLingualRight, &Q::setMarginRoundnessLingualRight},
                              {kEPSStyle, &Q::setEpsStyle},
                              {kEPSWidthFacial, &Q::setEpsWidthFacial},
                              {kEPSWidthLingual, &Q::setEpsWidthLingual},
                              {kEPSWidthMesial, &Q::setEpsWidthMesial},
                              {kEPSWidthDistal, &Q::setEpsWidthDistal},
                              {kEPSHeightFacial, &Q::setEpsHeightFacial},
                              {kEPSHeightLingual, &Q::setEpsHeightLingual},
                              {kEPSHeightMesial, &Q::setEpsHeightMesial},
                              {kEPSHeightDistal, &Q::setEpsHeightDistal},
                              {kCrownHeightScale, &Q::setCrownHeightScale},
                              {kCrownWidthFacial, &Q::setCrownWidthFacial},
                              {kCrownWidthLingual, &Q::setCrownWidthLingual},
                              {kCrownWidthMesial, &Q::setCrownWidthMesial},
                              {kCrownWidthDistal, &Q::setCrownWidthDistal},
                              {kCrownHeight, &Q::setCrownHeight},
                              {kCrownFLAngle, &Q::setCrownFLAngle},
                              {kCrownLRAngle, &Q::setCrownLRAngle},
                              {kCrownRotation, &Q::setCrownRotation},
                              {kCrownContactSizeMesial, &Q::setCrownContactSizeMesial},
                              {kCrownContactShapeMesial, &Q::setCrownContactShapeMesial},
                              {kCrownContactAngleHorzMesial, &Q::setCrownContactAngleHorzMesial},
                              {kCrownContactAngleVertMesial, &Q::setCrownContactAngleVertMesial},
                              {kCrownContactSizeDistal, &Q::setCrownContactSizeDistal},
                              {kCrownContactShapeDistal, &Q::setCrownContactShapeDistal},
                              {kCrownContactAngleHorzDistal, &Q::setCrownContactAngleHorzDistal},
                              {kCrownContactAngleVertDistal, &Q::setCrownContactAngleVertDistal},
                              {kAbutmentFLAngle, &Q::setAbutmentFLAngle},
                              {kAbutmentLRAngle, &Q::setAbutmentLRAngle},
                              {kAbutmentRotation, &Q::setAbutmentRotation},
                              {kAbutmentCoreHeightScale, &Q::setAbutmentCoreHeightScale},
                              {kAbutmentHeight, &Q::setAbutmentHeight},
                              {kAbutmentHealingHeightFacial, &Q::setAbutmentHealingHeightFacial},
                              {kAbutmentHealingHeightLingual, &Q::setAbutmentHealingHeightLingual},
                              {kAbutmentHealingHeightLeft, &Q::setAbutmentHealingHeightLeft},
                              {kAbutmentHealingHeightRight, &Q::setAbutmentHealingHeightRight},
                              {kAbutmentHealingHeightBore, &Q::setAbutmentHealingHeightBore},
                              {kConusMarginHeight, &Q::setConusMarginHeight},
                              {kConusFLAngle, &Q::setConusFLAngle},
                              {kConusLRAngle, &Q::setConusLRAngle},
                              {kConusRotation, &Q::setConusRotation},
                              {kMirroredCastTransparency, &Q::setMirroredCastTransparency}});

    // Two rows lead to change handlers whose names do not follow the set pattern: kCrownPOIMatched
    // calls onPoiMatchedChanged and kCrownPoiIsCrownAverage calls onPoiCrownAverageChanged. To
    // trace a write, follow the key and not the method name. Both handlers must keep a signature
    // that fits UnitFlagSetter, like the plain setters around them.
    fill<decltype(m_unitFlagSetters), UnitFlagSetter>(
        m_unitFlagSetters,
        {{kMarginVurnConfig, &Q::setMarginVurnConfig},
         {kMarginBevel, &Q::setMarginBevel},
         {kMarginFitHeights, &Q::setMarginFitHeights},
         {kMarginFlatMargin, &Q::setMarginFlatMargin},
         {kMarginPapillaFlatLeft, &Q::setMarginPapillaFlatLeft},
         {kMarginPapillaFlatRight, &Q::setMarginPapillaFlatRight},
         {kEPSSnapToKO, &Q::setEpsSnapToKo},
         {kEPSFacial, &Q::setEpsFacial},
         {kEPSLingual, &Q::setEpsLingual},
         {kEPSMesial, &Q::setEpsMesial},
         {kEPSDistal, &Q::setEpsDistal},
         {kEPSSyncAll, &Q::setEpsSyncAll},
         {kSecondLeadIn, &Q::setSecondLeadIn},
         {kCrownPOIMatched, &Q::onPoiMatchedChanged},
         {kCrownKeepContact, &Q::setCrownKeepContact},
         {kCrownPoiIsCrownAverage, &Q::onPoiCrownAverageChanged},
         {kCrownChangeCrownMarginWidthTogether, &Q::setCrownChangeCrownMarginWidthTogether},
         {kAbutmentHoldCoreConstant, &Q::setAbutmentHoldCoreConstant},
         {kAbutmentPOIMatchCore, &Q::setAbutmentPoiMatchCore},
         {kCementedCrownColorMapShoulderWallThickness, &Q::setCementedCrownColorMapShoulderWallThickness},
         {kTempCrownSyncASA, &Q::setTempCrownSyncAsa}});

    // The read partner is getMarginStyleName; only the shared key ties the two together.
    fill<decltype(m_unitTextSetters), UnitTextSetter>(m_unitTextSetters,
                                                      {{kMarginStyle, &Q::setMarginStyle}});

    // Gives the write name of the 32 number keys that have a getter above but no setter:
    // kAbutmentPOIFL is read by getAbutmentPoiFL and written as "poi_fl". The papilla weights are
    // easy to cross. kMarginPapillaWeightFacialLeft is "pap_weight_face_left", but
    // kMarginPapillaWeightLeftFacial is "pap_weight_face_pap_left". The compiler sees only
    // strings, so a mix-up would show as an edit landing on the wrong weight. The cemented and
    // temporary crown names share their endings, and the prefix alone keeps them apart.
    fill<decltype(m_unitParameterNames), std::string_view>(
        m_unitParameterNames, {{kMarginPapillaPositionLeft, "pap_loc_left"},
                               {kMarginPapillaPositionRight, "pap_loc_right"},
                               {kMarginPapillaWidthLeft, "pap_width_left"},
                               {kMarginPapillaWidthRight, "pap_width_right"},
                               {kMarginPapillaWeightFacialLeft, "pap_weight_face_left"},
                               {kMarginPapillaWeightFacialRight, "pap_weight_face_right"},
                               {kMarginPapillaWeightLingualLeft, "pap_weight_ling_left"},
                               {kMarginPapillaWeightLingualRight, "pap_weight_ling_right"},
                               {kMarginPapillaWeightLeftFacial, "pap_weight_face_pap_left"},
                               {kMarginPapillaWeightLeftLingual, "pap_weight_ling_pap_left"},
                               {kMarginPapillaWeightRightFacial, "pap_weight_face_pap_right"},
                               {kMarginPapillaWeightRightLingual, "pap_weight_ling_pap_right"},
                               {kEPSTaperAngle, "eps_taper_angle"},
                               {kEPSStartDia, "eps_start_dia"},
                               {kEPSStartHeight, "eps_start_height"},
                               {kEPSFilletRadius, "eps_fillet_radius"},
                               {kCrownRoundnessFacialLeft, "facial_left_round"},
                               {kCrownRoundnessFacialRight, "facial_right_round"},
                               {kCrownRoundnessLingualLeft, "lingual_left_round"},
                               {kCrownRoundnessLingualRight, "lingual_right_round"},
                               {kAbutmentPOIFL, "poi_fl"},
                               {kAbutmentPOIMD, "poi_md"},
                               {kCementedCrownSharpness, "cementedcrown.sharpness"},
                               {kCementedCrownIncisalEdge, "cementedcrown.incisaledge"},
                               {kCementedCrownLineAngle, "cementedcrown.lineangle"},
                               {kCementedCrownLingualASAAngle, "cementedcrown.lingualASAangle"},
                               {kCementedCrownVerticalASAAngle, "cementedcrown.verticalASAangle"},
                               {kTempCrownSharpness, "tempcrown.sharpness"},
                               {kTempCrownIncisalEdge, "tempcrown.incisaledge"},
                               {kTempCrownLineAngle, "tempcrown.lineangle"},
                               {kTempCrownLingualASAAngle, "tempcrown.lingualASAangle"},
                               {kTempCrownVerticalASAAngle, "tempcrown.verticalASAangle"}});
}

// Binds the keys whose value sits directly in a record, one getter table per kind of value, and
// adds their write names to m_unitParameterNames. None of these key constants has a row in
// m_unitNumberGetters, so each is read by one route. Sides here are left and right. Which of them
// is mesial depends on the quadrant of the tooth, which a fixed field row cannot express; the
// mesial and distal keys are bound to methods in fillUnitHandlerTables. The arch tables at the end
// carry setters in place of parameter names.
void QuorvaneCaseEditor::fillRecordFieldTables()
{
    // Margin contour keys are written by their number setters: no parameter.
    fillFields<decltype(m_marginFieldGetters), MarginFieldGetter>(
        m_marginFieldGetters, m_unitParameterNames,
        {{kMarginHeightFacial, &Margin::getHeightFacial, "height_facial"},
         {kMarginHeightLingual, &Margin::getHeightLingual, "height_lingual"},
         {kMarginHeightLeft, &Margin::getHeightLeft, "height_left"},
         {kMarginHeightRight, &Margin::getHeightRight, "height_right"},
         {kMarginCervicPositionFacial, &Margin::getLocFacial, "margin_face_loc"},
         {kMarginCervicWidthFacial, &Margin::getWidthFacial, "margin_face_width"},
         {kMarginCervicWidthLingual, &Margin::getWidthLingual, "margin_ling_width"},
         {kMarginFacialBias, &Margin::getContourFaceBias, ""},
         {kMarginRoundnessFacialLeft, &Margin::getContourFaceLeftWeight, ""},
         {kMarginRoundnessFacialRight, &Margin::getContourFaceRightWeight, ""},
         {kMarginRoundnessLingualLeft, &Margin::getContourLingLeftWeight, ""},
         {kMarginRoundnessLingualRight, &Margin::getContourLingRightWeight, ""}});

    // Some keys are two handles on one value. The facial and lingual cusp width keys read the same
    // getter and write the same parameter, "cusp_width_fl" or "cusp_width_md", and
    // kCrownCingulumHeight shares both with kCrownContactHeightLingual, so an edit through either
    // key targets the same parameter. Prefixes matter: "crown.cusp_angle" belongs to the crown and
    // "cusp_angle" to the abutment. Yet "fossa_width", "lingual_slope_depth" and the cusp widths
    // have no prefix, so a name cannot be worked out from its neighbours.
    fillFields<decltype(m_crownFieldGetters), CrownFieldGetter>(
        m_crownFieldGetters, m_unitParameterNames,
        {{kCrownCuspAngle, &Crown::getCuspAngle, "crown.cusp_angle"},
         {kCrownFacialCuspHeight, &Crown::getCuspHeightFacial, "crown.cusp_height_facial"},
         {kCrownFacialCuspPosition, &Crown::getCuspLocFacial, "crown.cusp_loc_facial"},
         {kCrownLingualCuspHeight, &Crown::getCuspHeightLingual, "crown.cusp_height_lingual"},
         {kCrownLingualCuspPosition, &Crown::getCuspLocLingual, "crown.cusp_loc_lingual"},
         {kCrownFacialCuspWidthFL, &Crown::getCuspWidthFl, "cusp_width_fl"},
         {kCrownLingualCuspWidthFL, &Crown::getCuspWidthFl, "cusp_width_fl"},
         {kCrownFacialCuspWidthMD, &Crown::getCuspWidthMd, "cusp_width_md"},
         {kCrownLingualCuspWidthMD, &Crown::getCuspWidthMd, "cusp_width_md"},
         {kCrownFossaHeight, &Crown::getFossaHeight, "crown.fossa_height"},
         {kCrownFossaLocation, &Crown::getFossaLocation, "crown.fossa_loc"},
         {kCrownFossaWidth, &Crown::getFossaWidth, "fossa_width"},
         {kCrownContactHeightFacial, &Crown::getContactHeightFacial, "crown.contact_height_facial"},
         {kCrownContactHeightLingual, &Crown::getContactHeightLingual, "crown.contact_height_lingual"},
         {kCrownContactHeightLeft, &Crown::getContactHeightLeft, "crown.contact_height_left"},
         {kCrownContactHeightRight, &Crown::getContactHeightRight, "crown.contact_height_right"},
         {kCrownCingulumHeight, &Crown::getContactHeightLingual, "crown.contact_height_lingual"},
         {kCrownCingulumPosition, &Crown::getLingualExtent, "crown.lingual_extent"},
         {kCrownCingulumWidthFL, &Crown::getLingualSlopeDepth, "lingual_slope_depth"},
         {kCrownContactAreaFacial, &Crown::getFacialContactArea, "crown.contact_area_facial"},
         {kCrownContactAreaLingual, &Crown::getLingualContactArea, "crown.contact_area_lingual"},
         {kCrownContactAreaLeft, &Crown::getLeftContactArea, "crown.contact_area_left"},
         {kCrownContactAreaRight, &Crown::getRightContactArea, "crown.contact_area_right"},
         {kCrownSharpness, &Crown::getSharpness, "crown.sharpness"},
         {kCrownIncisalEdge, &Crown::getIncisaledge, "crown.incisaledge"},
         {kCrownLineAngle, &Crown::getLineangle, "crown.lineangle"}});

    // "Abutment.Height" and the healing heights are written by their number setters.
    fillFields<decltype(m_abutmentFieldGetters), AbutmentFieldGetter>(
        m_abutmentFieldGetters, m_unitParameterNames,
        {{kAbutmentShoulderFacial, &Abutment::getShoulderFacial, "shoulder_facial"},
         {kAbutmentShoulderLingual, &Abutment::getShoulderLingual, "shoulder_lingual"},
         {kAbutmentShoulderLeft, &Abutment::getShoulderLeft, "shoulder_left"},
         {kAbutmentShoulderRight, &Abutment::getShoulderRight, "shoulder_right"},
         {kAbutmentCuspAngle, &Abutment::getCuspAngle, "cusp_angle"},
         {kAbutmentPOIDraft, &Abutment::getPoiDraft, "poi_draft"},
         {kAbutmentFacialCuspHeight, &Abutment::getCuspHeightFacial, "cusp_height_facial"},
         {kAbutmentFacialCuspPosition, &Abutment::getCuspLocFacial, "cusp_loc_facial"},
         {kAbutmentFossaHeight, &Abutment::getFossaHeight, "fossa_height"},
         {kAbutmentLingualCuspHeight, &Abutment::getCuspHeightLingual, "cusp_height_lingual"},
         {kAbutmentLingualCuspPosition, &Abutment::getCuspLocLingual, "cusp_loc_lingual"},
         {kAbutmentCingulumRadius, &Abutment::getCingulumRadius, "cingulum_radius"},
         {kAbutmentRoundnessHeight, &Abutment::getCuspRoundHeight, "cusp_round_height"},
         {kAbutmentFacialCuspWidth, &Abutment::getCuspRoundWidth, "cusp_round_width"},
         {kAbutmentLingualCuspWidth, &Abutment::getCuspRoundWidth, "cusp_round_width"},
         {kAbutmentFacialCuspRadius, &Abutment::getCuspRadius, "cusp_radius"},
         {kAbutmentLingualCuspRadius, &Abutment::getCuspRadius, "cusp_radius"},
         {kAbutmentFacialCuspBevel, &Abutment::getBevelFacial, "bevel_facial"},
         {kAbutmentLingualCuspBevel, &Abutment::getBevelLingual, "bevel_lingual"},
         {kEmergenceMarginHeightFacial, &Abutment::getEmergHeightFace, "margin.emergence_height_facial"},
         {kEmergenceMarginHeightLingual, &Abutment::getEmergHeightLing, "margin.emergence_height_lingual"},
         {kEmergenceMarginHeightLeft, &Abutment::getEmergHeightLeft, "margin.emergence_height_left"},
         {kEmergenceMarginHeightRight, &Abutment::getEmergHeightRight, "margin.emergence_height_right"},
         {kAbutmentHeight, &Abutment::getCuspHeightFacial, ""},
         {kAbutmentHealingHeightFacial, &Abutment::getHealingHeightFacial, ""},
         {kAbutmentHealingHeightLingual, &Abutment::getHealingHeightLingual, ""},
         {kAbutmentHealingHeightLeft, &Abutment::getHealingHeightLeft, ""},
         {kAbutmentHealingHeightRight, &Abutment::getHealingHeightRight, ""},
         {kAbutmentHealingHeightBore, &Abutment::getHealingHeightBore, ""}});

    // Only the core shape is read from the conus record; the margin height and the angles are
    // handler keys in fillUnitHandlerTables. Key and field names differ here: kConusCoreWidth
    // reads getTopDiameter and kConusCoreTaper reads getPoiTaperAngle. The parameter names are
    // capitalised, unlike "poi_fl" or "crown.cusp_angle", and are stored exactly as spelled.
    fillFields<decltype(m_conusFieldGetters), ConusFieldGetter>(
        m_conusFieldGetters, m_unitParameterNames,
        {{kConusCoreHeight, &Conus::getCoreHeight, "Conus.Core.Height"},
         {kConusCoreWidth, &Conus::getTopDiameter, "Conus.Core.Width"},
         {kConusCoreTaper, &Conus::getPoiTaperAngle, "Conus.Core.Taper"}});

    // The order must match kOffsetFields entry by entry: offsets facial, lingual, left, right,
    // occlusal, then shoulders facial, lingual, left, right. Keys and fields are paired by index
    // alone, so swapping two keys compiles and binds each to the other's getter and parameter.
    constexpr std::string_view acKeys[] = {
        kACAbutmentOffsetFacial,    kACAbutmentOffsetLingual,  kACAbutmentOffsetLeft,
        kACAbutmentOffsetRight,     kACAbutmentOffsetOcclusal, kACAbutmentShoulderFacial,
        kACAbutmentShoulderLingual, kACAbutmentShoulderLeft,   kACAbutmentShoulderRight};
    // Needs the same order and length as acKeys. The loop below is bounded by the size of
    // kOffsetFields, so a field added there needs a key in both arrays, or the index would run
    // past their end.
    constexpr std::string_view cementedKeys[] = {
        kCementedCrownOffsetFacial,    kCementedCrownOffsetLingual,  kCementedCrownOffsetLeft,
        kCementedCrownOffsetRight,     kCementedCrownOffsetOcclusal, kCementedCrownShoulderFacial,
        kCementedCrownShoulderLingual, kCementedCrownShoulderLeft,   kCementedCrownShoulderRight};
    // At i = 4 the field is getOffsetOcclusal with "srcrown.occlusal_offset", and the keys are
    // kACAbutmentOffsetOcclusal and kCementedCrownOffsetOcclusal. One pass registers a getter in
    // each of the two tables and two parameter names, so the nine passes make 36 entries.
    for (std::size_t i = 0; i < std::size(kOffsetFields); ++i)
    {
        const auto& [getter, parameter] = kOffsetFields[i];
        // The pairs hold pointers to the member tables, because tables held by value would be
        // copies and the members would stay empty. A braced list in a range-for needs all its
        // elements to have one type, so the two tables must keep the same type as each other.
        for (auto [key, table] : {std::pair(acKeys[i], &m_acAbutmentFieldGetters),
                                  std::pair(cementedKeys[i], &m_cementedCrownFieldGetters)})
        {
            table->emplace(std::string(key), getter);
            // Two keys end up with each "srcrown." name, so this map cannot be turned round to
            // find the key from a parameter.
            m_unitParameterNames.emplace(std::string(key), std::string(parameter));
        }
    }
    // These rows read two of the getters used in the loop above but write under "tempcrown."
    // names, so they cannot join it: the loop would register "srcrown." names and needs all nine
    // keys. The other temporary crown keys, such as kTempCrownSharpness, are bound in
    // fillUnitHandlerTables.
    fillFields<decltype(m_tempCrownFieldGetters), CrownOffsetFieldGetter>(
        m_tempCrownFieldGetters, m_unitParameterNames,
        {{kTempCrownOffsetLingual, &Offsets::getOffsetLingual, "tempcrown.lingual_offset"},
         {kTempCrownOffsetOcclusal, &Offsets::getOffsetOcclusal, "tempcrown.occlusal_offset"}});

    using Arch = CombinedArchComponent;
    // The six rotation and translation keys share one getter, getIncrementalValue, so the binding
    // carries no axis on the read side. The remaining seven keys each have a getter of their own.
    fill<decltype(m_archFieldGetters), ArchFieldGetter>(m_archFieldGetters,
                                                        {{kArchRotationX, &Arch::getIncrementalValue},
                                                         {kArchRotationY, &Arch::getIncrementalValue},
                                                         {kArchRotationZ, &Arch::getIncrementalValue},
                                                         {kArchTranslationX, &Arch::getIncrementalValue},
                                                         {kArchTranslationY, &Arch::getIncrementalValue},
                                                         {kArchTranslationZ, &Arch::getIncrementalValue},
                                                         {kArchCoefMode1, &Arch::getCoefficient1},
                                                         {kArchCoefMode2, &Arch::getCoefficient2},
                                                         {kArchCoefMode3, &Arch::getCoefficient3},
                                                         {kArchTeethFLAngle, &Arch::getTeethFlAngle},
                                                         {kArchTeethHeight, &Arch::getTeethHeight},
                                                         {kArchTeethSharpness, &Arch::getTeethSharpness},
                                                         {kArchBridgeOffset, &Arch::getBridgeOffset}});
    // Lists the same thirteen keys as m_archFieldGetters, and a key added to just one of the
    // tables could be read or written but not both. Here every rotation and translation key has
    // its own method, from rotateX to translateZ, so this is the table that tells the axes apart.
    // These writes do not go through m_unitParameterNames, which has no arch keys.
    fill<decltype(m_archFieldSetters), ArchFieldSetter>(m_archFieldSetters,
                                                        {{kArchRotationX, &Arch::rotateX},
                                                         {kArchRotationY, &Arch::rotateY},
                                                         {kArchRotationZ, &Arch::rotateZ},
                                                         {kArchTranslationX, &Arch::translateX},
                                                         {kArchTranslationY, &Arch::translateY},
                                                         {kArchTranslationZ, &Arch::translateZ},
                                                         {kArchCoefMode1, &Arch::setCoefficient1},
                                                         {kArchCoefMode2, &Arch::setCoefficient2},
                                                         {kArchCoefMode3, &Arch::setCoefficient3},
                                                         {kArchTeethFLAngle, &Arch::setTeethFlAngle},
                                                         {kArchTeethHeight, &Arch::setTeethHeight},
                                                         {kArchTeethSharpness, &Arch::setTeethSharpness},
                                                         {kArchBridgeOffset, &Arch::setBridgeOffset}});
    using ArchView = CombinedArchComponentView;
    // These keys act on the view and not on the component. A CombinedArchComponentView member
    // pointer cannot be called on a CombinedArchComponent, so they need tables apart from the
    // other arch keys. The keys speak of transparency and the methods of opacity; the rows
    // themselves convert nothing.
    fill<decltype(m_archViewFieldGetters), ArchViewFieldGetter>(
        m_archViewFieldGetters, {{kArchTransparencyUpper, &ArchView::getUpperOpacity},
                                 {kArchTransparencyLower, &ArchView::getLowerOpacity}});
    // Upper and lower must stay paired as in the getters above, or a change to one arch would be
    // read back from the other.
    fill<decltype(m_archViewFieldSetters), ArchViewFieldSetter>(
        m_archViewFieldSetters, {{kArchTransparencyUpper, &ArchView::setUpperOpacity},
                                 {kArchTransparencyLower, &ArchView::setLowerOpacity}});
}

} // namespace brandel
