/*
 * Fills the design preferences of one tooth from the server's order items. The tooth number also
 * says what is wanted: 1 to 32 means the abutment, 801 to 832 a cemented crown and 901 to 932 a
 * temporary crown. The read takes off that offset, checks that the case has an order item of a
 * fitting type on the tooth, fetches the items of that type and copies the values of those on the
 * tooth. Nothing is written back: the create and destroy methods answer with false, zero or an
 * empty record.
 */
#include "data/settings/PreferenceDAOs.h"

#include "data/access/ConnectionPool.h"
#include "data/access/DAOSysException.h"
#include "data/material/DetermineMaterial.h"
#include "data/orders/OrderNumberText.h"
#include "data/production/Workflow.h"
#include "services/Conversions.h"
#include "services/Logger.h"
#include "tqd/TqdClientQuery.h"
#include "workflow/OrderItemFilter.h"
#include "workflow/TqdReadGuard.h"
#include "workflow/WorkflowOrderItems.h"

#include <algorithm>
#include <map>

namespace KTV
{
namespace
{

// Type and tooth must meet in the same order item, so the items are filtered by type before their
// teeth are listed.
bool hasToothOfType(const std::vector<WF::OrderItem>& items, int itemType, int tooth)
{
    const std::vector<int> teeth = getOrderItemTeeth(filterOrderItemsByType(items, itemType));
    return std::find(teeth.begin(), teeth.end(), tooth) != teeth.end();
}

// Teeth are numbered 1 to 32, so these are the front teeth from canine to canine: 6 to 11 above
// and 22 to 27 below. The premolars 5 and 12 are outside.
bool isAnterior(int tooth)
{
    return (tooth >= 6 && tooth <= 11) || (tooth >= 22 && tooth <= 27);
}

// Takes a copy because toLower works in place, which leaves the caller's text as it was.
std::string lower(std::string text)
{
    toLower(text);
    return text;
}

// The order distal, facial, lingual, mesial holds for this helper and the two after it. All the
// arguments are doubles, so a swapped pair would compile without a word.
void setDepths(Preference& p, double distal, double facial, double lingual, double mesial)
{
    p.setDistalDepth(distal);
    p.setFacialDepth(facial);
    p.setLingualDepth(lingual);
    p.setMesialDepth(mesial);
}

void setHeights(Preference& p, double distal, double facial, double lingual, double mesial)
{
    p.setHeightFromImplantDistal(distal);
    p.setHeightFromImplantFacial(facial);
    p.setHeightFromImplantLingual(lingual);
    p.setHeightFromImplantMesial(mesial);
}

void setOffsets(Preference& p, double distal, double facial, double lingual, double mesial, double occlusal)
{
    p.setDistalOffset(distal);
    p.setFacialOffset(facial);
    p.setLingualOffset(lingual);
    p.setMesialOffset(mesial);
    // The occlusal value fills two fields, which therefore hold the same number after this call.
    p.setExtraOffset(occlusal);
    p.setOcclusalOffset(occlusal);
}

// The margin position's depths or heights above the implant; the other four keep their values.
void applyMarginPosition(Preference& p, const TqdClientOrderItem& item)
{
    const double distal = item.DesignMarginDistanceDisital, facial = item.DesignMarginDistanceFacial,
                 lingual = item.DesignMarginDistanceLingual, mesial = item.DesignMarginDistanceMesial;
    // Positions 2 and 5 take the four distances as depths, and position 3 takes them as heights.
    // The others, 1 and 6 among them, set all eight to zero, which also clears what an earlier
    // item of the same tooth has left in the record.
    switch (item.DesignMarginPositionID)
    {
    case 2:
    case 5:
        setDepths(p, distal, facial, lingual, mesial);
        break;
    case 3:
        setHeights(p, distal, facial, lingual, mesial);
        break;
    default:
        setDepths(p, 0, 0, 0, 0);
        setHeights(p, 0, 0, 0, 0);
        break;
    }
    static const std::map<int, const char*> heightOptions = {{1, "as_close_to_interface_as_possible"},
                                                             {2, "use_subgingival_depth"},
                                                             {3, "use_heights_above_interface"},
                                                             {5, "use_neighboring_teeth"},
                                                             {6, "as_high_supragingival_as_needed"}};
    // A position that is not in the table, such as 4, leaves the option text as it is.
    const auto height = heightOptions.find(item.DesignMarginPositionID);
    if (height != heightOptions.end())
        p.setMarginHeightOptionText(height->second);
}

// The name is put in lower case before the search, so "Support Tissue" finds "support_tissue". New
// keys must therefore be written in lower case.
void applyMarginWidth(Preference& p, const std::string& emergenceWidthName)
{
    static const std::map<std::string, const char*> widths = {
        {"full anatomical dimensions", "full_anatomical_dimensions"},
        {"contour soft tissue", "contour_soft_tissue"},
        {"support tissue", "support_tissue"},
        {"no tissue displacement", "no_tissue_displacement"},
        {"anatomical support tissue", "anatomical_support_tissue"}};
    const auto width = widths.find(lower(emergenceWidthName));
    // An unknown name clears the text, unlike the height option above, which keeps its old one.
    p.setMarginWidthOptionText(width != widths.end() ? width->second : "");
}

// Fills the record from one order item of the tooth.
void applyOrderItem(Preference& p, const TqdClientOrderItem& item)
{
    p.setBlendedCore(item.DesignMarginID == 1);
    p.setOrderValue(item.HealingAbutmentDiameter);
    applyMarginPosition(p, item);
    applyMarginWidth(p, item.DesignEmergenceWidthName);
    p.setRetentionSurface(item.RetentiveSurface);
    // A screw-retained crown comes first, even if the item is also marked as a crown. Its last
    // offset depends on the tooth: 8 is a front tooth and takes the incisal value, 14 takes the
    // occlusal one. An item that is neither kind of crown gets 0.3 on every side.
    if (item.ScrewRetainedCrown)
        setOffsets(p, item.ScrewRetainedDistal, item.ScrewRetainedFacial, item.ScrewRetainedLingual,
                   item.ScrewRetainedMesial,
                   isAnterior(item.ToothID) ? item.ScrewRetainedIncisal : item.ScrewRetainedOcclusal);
    else if (item.IsCrown)
        setOffsets(p, item.DistanceDistal, item.DistanceFacial, item.DistanceLingual, item.DistanceMesial,
                   item.DistanceOcclusal);
    else
        setOffsets(p, 0.3, 0.3, 0.3, 0.3, 0.3);
    p.setTempCrownOutOfOcclusion(item.OutOfOcclusion);
    p.setTempCrownShade(item.Shade);
    p.setTempCrownMaterial(item.TempCrownMaterial);
    p.setTempCrownSplintedGroup(item.SplintedGroup);
    // The position in the list tells the values apart: height, taper, width.
    p.setOrderVector({item.ConusHeight, item.ConusTaper, item.ConusWidth});
    p.setConnectionReference(item.ConnectionReference);
    // The collar heights are stored without marking the record.
    const bool modified = p.isModified();
    p.setOrderExtraValues({item.CollarHeightFacial, item.CollarHeightLingual, item.CollarHeightMesial,
                           item.CollarHeightDistal});
    // Puts back the state from before the call, so a record that the setters above have already
    // marked stays marked.
    p.setModified(modified);
    p.setEmergenceShapeText(lower(item.EmergenceShapeReference));
}

} // namespace

TqdPreferenceDAO::TqdPreferenceDAO(const std::string& poolName, ConnectionManager* manager)
    : PreferenceDAO(poolName, manager), m_logger(std::make_shared<Logger>("morvane.data.tqdpreferencedao"))
{
}

TqdPreferenceDAO::~TqdPreferenceDAO() = default;

bool TqdPreferenceDAO::create(const std::vector<Preference>&)
{
    return false;
}

Preference TqdPreferenceDAO::create(int, int, const Preference&)
{
    return Preference();
}

Preference TqdPreferenceDAO::read(const std::string&, int)
{
    return Preference();
}

int TqdPreferenceDAO::destroy(const std::string&)
{
    return 0;
}

// Returns an empty record when the tooth has no fitting order item or the server lists none for
// it, so an empty key means that nothing was found.
Preference TqdPreferenceDAO::read(int caseNumber, int toothNumber)
{
    Preference preference;
    m_logger->trace("++Start TqdPreferenceDAO::read ...");
    guardedRead<PreferenceDAOSysException>(
        *m_logger, "TqdPreferenceDAO",
        [&]
        {
            // The question is asked for plain tooth numbers only. For a crown number such as 808
            // the range test fails and the material is not looked up.
            const bool healingAbutment = toothNumber >= 1 && toothNumber <= 32 &&
                                         DetermineMaterial(caseNumber, toothNumber).isHealingAbutment();
            const std::string job = std::to_string(caseNumber);
            const std::vector<WF::OrderItem> items = readCaseOrderItems(job, true);
            const bool temporaryCrown = toothNumber >= 901 && toothNumber <= 932;
            const bool cementedCrown = toothNumber >= 801 && toothNumber <= 832;
            // Takes off the offset that marks the kind: 914 becomes tooth 14 and 808 becomes tooth
            // 8. A number outside both crown ranges stays as it is and is then looked up as an
            // abutment.
            const int tooth = temporaryCrown  ? toothNumber - 900
                              : cementedCrown ? toothNumber - 800
                                              : toothNumber;
            const bool temporary = temporaryCrown && hasToothOfType(items, 14, tooth);
            // A cemented crown can be ordered as type 8 or as type 10. The two are tested apart
            // because each has its own query below.
            const bool hard = cementedCrown && hasToothOfType(items, 8, tooth);
            const bool file = cementedCrown && hasToothOfType(items, 10, tooth);
            const bool abutment = !temporaryCrown && !cementedCrown && hasToothOfType(items, 1, tooth);
            // Leaves only the lambda: the closing trace still runs and the empty record is
            // returned. It also spares the order id lookup and the queries.
            if (!temporary && !hard && !file && !abutment)
                return;

            int orderId = 0;
            {
                // Ended by its block before the query object is set up.
                Workflow workflow("", 0, true);
                orderId = workflow.getOrderId(job, true);
            }
            TqdClientQuery query(getPool() ? getPool()->getUrl() : std::string());
            std::vector<TqdClientOrderItem> attributes;
            if (temporary)
                query.getOrderItemsByAttributeModel(attributes, orderId, 14, "true");
            if (hard)
                query.getOrderItemsByAttributeModel(attributes, orderId, 8, "true");
            if (file)
                query.getOrderItemsByAttributeModel(attributes, orderId, 10, "true");
            // A healing abutment is asked for with the same form of the query as the crowns, other
            // abutments with the form that returns the list.
            if (abutment && healingAbutment)
                query.getOrderItemsByAttributeModel(attributes, orderId, 1, "true");
            else if (abutment)
                attributes = query.getOrderItemsByAttributeModel(orderId, 1);

            // Compares with the bare tooth number, since the server's items carry no offset. If
            // several items share the tooth, they are applied in turn to the same record and the
            // values of the last one stand.
            for (const TqdClientOrderItem& item : attributes)
                if (item.ToothID == tooth)
                {
                    applyOrderItem(preference, item);
                    preference.setPrefKey(toCoNum(caseNumber));
                    preference.setPrefKeyType("C");
                    // Keeps the number as it was asked for, offset included, so crown and abutment
                    // of one tooth stay apart: 914 gives "Tooth #914" and not "Tooth #14".
                    preference.setType("Tooth #" + std::to_string(toothNumber));
                }
        });
    m_logger->trace("--End TqdPreferenceDAO::read");
    return preference;
}

} // namespace KTV
