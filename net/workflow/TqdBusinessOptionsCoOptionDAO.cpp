/*
 * Serves the options of an order from the workflow server by translating its order items into
 * entries of tooth, code and value. The narrower reads filter the result of read(orderNumber),
 * which answers from cache() or lets OrderOptions::make() gather the data and build the list.
 * make() fills the item lists, tooth lists and flags first, because the add methods choose their
 * codes from them. Options that concern the whole order carry tooth 0. Creating, updating and
 * destroying write nothing here and only drop cached lists.
 */
#include "data/options/CoOptionDAOs.h"

#include "data/access/ConnectionPool.h"
#include "data/access/DAOSysException.h"
#include "data/options/TqdCoOption.h"
#include "data/orders/OrderNumberText.h"
#include "data/production/Workflow.h"
#include "services/Conversions.h"
#include "services/DataPaths.h"
#include "services/Logger.h"
#include "services/TimingManager.h"
#include "tqd/TqdClient.h"
#include "tqd/TqdClientException.h"
#include "tqd/TqdClientQuery.h"
#include "tqd/TqdWorkflowImpHelper.h"
#include "workflow/WorkflowOrderItems.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace KTV
{
namespace
{

// Starts a timer on entry and stops it however the scope ends.
class TimedScope
{
public:
    explicit TimedScope(std::string label) : m_label(std::move(label))
    {
        TimingManager::instance().start(m_label);
    }
    ~TimedScope() { TimingManager::instance().stop(m_label); }
    // A copy would stop the same timer a second time when it is destroyed.
    TimedScope(const TimedScope&) = delete;
    TimedScope& operator=(const TimedScope&) = delete;

private:
    std::string m_label;
};

// Maps the scanner reference of an order to the value of its REMOTESCANTYPE option. Keys must
// match exactly, and several may share a value: both "NESMER_VX7" and "NQX_VX7" give "Nesmer_vx7".
// The table is built once, on the first call.
const std::map<std::string, std::string>& scanSources()
{
    static const std::map<std::string, std::string> table = {
        {"LAVA", "LavaSystem"},
        {"SHPGR", "ShapeGrabber"},
        {"3SHAPE", "3Shape"},
        {"DW", "DentalWings"},
        {"DWOSSCANST", "DWOSSCANST"},
        {"DWIO", "DWIO"},
        {"ITERO", "iTero"},
        {"VESKOL", "Veskol"},
        {"IMETRIC", "Imetric"},
        {"TREVANT", "Trevant"},
        {"LYRA", "Lyra"},
        {"EXOCAD", "Exocad"},
        {"TRIOS", "Trios"},
        {"NESMER_VX7", "Nesmer_vx7"},
        {"NQX_VX7", "Nesmer_vx7"},
        {"VX7_IOS", "VX7_Intraoral"},
        {"NESMER_PANDOCAM", "Nesmer_Pandocam"},
        {"NQX_PANDO", "Nesmer_Pandocam"},
        {"NESMER_VETROCAM", "Nesmer_Vetrocam"},
        {"NQX_VETRO", "Nesmer_Vetrocam"},
        {"NQX_TERVO", "Nesmer_Tervoscan"},
        {"LYRA_IOS", "Lyra_IOS"},
        {"CARESTREAM_IOS", "Carestream_IOS"},
        {"KETREL2", "Ketrel2"},
    };
    return table;
}

// An unknown subtype gives 0, the same as "NONE", so callers cannot tell the two apart. The
// spelling must match exactly: "PROXIMAL" gives 2, "Proximal" gives 0.
int cutBackType(const std::string& subType)
{
    static const std::map<std::string, int> table = {
        {"NONE", 0}, {"LINGUAL", 1}, {"PROXIMAL", 2}, {"OCCLUSAL", 3}};
    const auto found = table.find(subType);
    return found == table.end() ? 0 : found->second;
}

// Takes its argument by value so that the caller's text keeps its case.
std::string upper(std::string text)
{
    toUpper(text);
    return text;
}

// Empty text, "0" and "*NOT SET*" all count as no value; used for shade references, so that none
// of these becomes a shade option.
bool isSet(const std::string& text)
{
    return text != "*NOT SET*" && text != "0" && !text.empty();
}

const char* flag(bool value)
{
    return value ? "1" : "0";
}

bool contains(const std::vector<int>& teeth, int tooth)
{
    return std::find(teeth.begin(), teeth.end(), tooth) != teeth.end();
}

// Whether the order's scan folder holds a regular file with the extension ".lzma" in any case.
bool hasLzmaScan(const std::string& orderNumber)
{
    // The number passes through an int, so the folder name carries no padding: order 12345 is
    // looked up in the folder "12345".
    const std::filesystem::path folder =
        std::filesystem::path(DataPaths::scans()) / std::to_string(toInt(orderNumber));
    // Iterating over a folder that does not exist would throw and end the whole read, whereas an
    // order without scans is an ordinary case.
    if (!std::filesystem::exists(folder))
        return false;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        std::string extension = entry.path().extension().string();
        toLower(extension);
        // Only the last extension counts: "a.LZMA" matches, "a.lzma.tmp" does not. Subfolders are
        // not searched.
        if (entry.is_regular_file() && extension == ".lzma")
            return true;
    }
    return false;
}

void addOption(CoOptionList& options, const std::string& orderNumber, int tooth, const std::string& code,
               const std::string& value)
{
    options.push_back(std::make_shared<TqdCoOption>(orderNumber, tooth, code, value));
}

// The options of one order, made from what the workflow server knows about it.
class OrderOptions
{
public:
    // Only stores its arguments; the server is not contacted until make() runs.
    OrderOptions(const std::string& url, const std::string& orderNumber)
        : m_url(url), m_orderNumber(orderNumber)
    {
    }

    // Meant to run once per object, since the options are appended to m_options and nothing
    // empties it.
    CoOptionList make()
    {
        std::vector<TqdClientOrderItem> abutmentData;
        // Must come first: it fills m_info, whose OrderID and OrderReference the later requests
        // use, and it yields the items for the per-tooth abutment options.
        TqdClientQuery(m_url).getOrderItemAbutmentDataFromReference(toOrderReference(toInt(m_orderNumber)),
                                                                    -1, false, m_info, abutmentData);
        const int orderId = m_info.OrderID;
        m_abutments = TqdClientQuery(m_url).getOrderItemsByAttributeModel(orderId, 1, "true");
        m_crowns = TqdClientQuery(m_url).getOrderItemsByAttributeModel(orderId, 8, "true");
        // The list of model 8 crowns is passed into the request for model 10, so that m_crowns
        // serves both kinds; addCrownOptions() tells them apart by AttributeModelID.
        TqdClientQuery(m_url).getOrderItemsByAttributeModel(m_crowns, orderId, 10, "true");
        m_models = TqdClientQuery(m_url).getOrderItemsByAttributeModel(orderId, 13, "true");
        m_tempCrowns = TqdClientQuery(m_url).getOrderItemsByAttributeModel(orderId, 14, "true");
        m_superStructures = TqdClientQuery(m_url).getOrderItemsByAttributeModel(orderId, 6, "true");

        std::vector<WF::OrderItem> facadeItems;
        {
            // The inner block ends the Workflow object as soon as its items are fetched, before
            // any option is made.
            Workflow workflow("", 0, true);
            facadeItems = workflow.getOrderItems(workflow.getOrderId(m_info.OrderReference, true), true);
        }
        std::vector<WF::OrderItem> hard, temporary, file;
        for (const WF::OrderItem& item : facadeItems)
        {
            // One item of type 100 anywhere in the order sets the flag for the whole order, which
            // then marks both tooth 0 and the single abutment teeth.
            m_guide = m_guide || item.getItemType() == 100;
            if (item.getItemType() == 8)
                hard.push_back(item);
            else if (item.getItemType() == 14)
                temporary.push_back(item);
            else if (item.getItemType() == 10)
                file.push_back(item);
        }
        // The three tooth lists tell addAbutmentDataOptions() which kinds of crown stand on a
        // tooth: type 8 is hard, 14 temporary and 10 file.
        m_hardTeeth = getOrderItemTeeth(hard);
        m_temporaryTeeth = getOrderItemTeeth(temporary);
        m_fileTeeth = getOrderItemTeeth(file);

        // The options carry the server's own order reference with its leading zeros replaced, not
        // the text the caller asked with. It has to be set before the first add().
        m_number = m_info.OrderReference;
        replaceLeading(m_number, '0', ' ');
        // Only the first superstructure decides; its subtype is compared without regard to case.
        m_conus =
            !m_superStructures.empty() && upper(m_superStructures.front().SuperStructureSubType) == "CONUS";

        addOrderOptions();
        if (!m_superStructures.empty())
            addSuperStructureOptions();
        for (const TqdClientOrderItem& item : abutmentData)
        {
            // An item with a status below -1, such as -2, adds no per-tooth options through
            // addAbutmentDataOptions().
            if (item.ManufacturingOperationStatusID >= -1)
                addAbutmentDataOptions(item);
            addAbutmentOptions();
        }
        for (const TqdClientOrderItem& crown : m_crowns)
            addCrownOptions(crown);
        for (const TqdClientOrderItem& temporaryCrown : m_tempCrowns)
            addTempCrownOptions(temporaryCrown);
        return m_options;
    }

    // The options made so far, for the failure message.
    const CoOptionList& options() const { return m_options; }

private:
    // Stores the value as given, so an empty text still becomes an option; callers that want it
    // left out test it first.
    void add(int tooth, const std::string& code, const std::string& value)
    {
        addOption(m_options, m_number, tooth, code, value);
    }

    void addOrderOptions()
    {
        if (m_info.ImageProcessingID == 1)
            add(0, "SendImagesProcessCase", "1");
        if (m_info.ImageProcessingID == 2)
            add(0, "SendImagesHoldCase", "1");
        if (m_info.WBXID >= 1)
            add(0, "WBXID", std::to_string(m_info.WBXID));
        if (m_info.LabScanning == 1)
            add(0, "REMOTESCAN", "1");
        const auto source = scanSources().find(m_info.LabScannerReference);
        // A reference found in the table sets the type whatever LabScanning says. The scan folder
        // is consulted only when the server names no scanner and reports no lab scan; an unlisted,
        // non-empty reference gets no type at all.
        if (source != scanSources().end())
            add(0, "REMOTESCANTYPE", source->second);
        else if (m_info.LabScanning != 1 && m_info.LabScannerReference.empty() && hasLzmaScan(m_number))
        {
            add(0, "REMOTESCAN", "1");
            add(0, "REMOTESCANTYPE", "Ketrel2");
        }
        // Type 4 is a later order while 2 and 3 are remakes, so an order never gets both options;
        // other values add neither.
        if (m_info.OrderRemakeTypeID == 4)
            add(0, "LaterOrder", "1");
        if (m_info.OrderRemakeTypeID == 2 || m_info.OrderRemakeTypeID == 3)
            add(0, "RemakeOrder", "1");
        if (m_guide)
            add(0, "AbutmentInsertionGuide", "1");
        for (const TqdClientOrderItem& model : m_models)
        {
            add(0, "PrintedModel", "1");
            // A full arch or quadrant model adds this option on top of PrintedModel; other model
            // types add PrintedModel alone.
            if (model.ModelType == "FULL_ARCH" || model.ModelType == "QUADRANT")
                add(0, "ActiveArchPrintedModel", "1");
        }
        if (!m_superStructures.empty())
            add(0, m_conus ? "ConusStructure" : "VRBridge", "1");
    }

    // Requires m_superStructures to be non-empty, which make() checks before the call, because
    // front() is used below.
    void addSuperStructureOptions()
    {
        // A conus order keeps only its ConusStructure marks and gets none of the bridge details.
        if (m_conus)
            return;
        std::vector<TqdClientOrderItem> connections;
        TqdClientQuery(m_url).getOrderWithProvidedOrderItemId(connections,
                                                              m_superStructures.front().OrderItemID);
        if (connections.empty())
            return;
        // The properties of the whole structure are read from the first connection and filed under
        // tooth 0; the loop further down adds what differs per tooth.
        const TqdClientOrderItem& first = connections.front();
        add(0, "NumberOfPieces", std::to_string(first.NumberOfPieces));
        add(0, "NumberOfConnections", std::to_string(first.NumberOfConnections));
        add(0, "BarAngle", flag(first.BarAngel));
        add(0, "AdaptToGingiva", flag(first.AdaptToGingiva));
        add(0, "DistanceToGingiva", toString(first.DistanceToGingiva));
        add(0, "ProvisionsForAttachments", flag(first.ProvisionsForAttachments));
        add(0, "SurfaceType", first.SurfaceType);
        add(0, "MillFrom", first.MillFrom);
        add(0, "CutBackFacialLingual", toString(first.CutBackFacialLingual));
        add(0, "CutBackMesialDistal", toString(first.CutBackMesialDistal));
        add(0, "HighGlossLingual", boolToString(first.HighGlossLingual));
        add(0, "HighGlossBasal", boolToString(first.HighGlossBasal));
        add(0, "CutBackOcclusal", toString(first.CutBackOcclusal));
        add(0, "NumberOfExtensions", std::to_string(first.NumberOfExtensions));
        add(0, "NumberOfElements", std::to_string(first.NumberOfElements));
        add(0, "NumberOfParts", std::to_string(first.NumberOfParts));
        // The flag is turned into a number first, so it is formatted by toString() like the
        // measurements and not by flag() like its neighbours.
        add(0, "ExtraRetention", toString(first.ExtraRetention ? 1.0 : 0.0));
        add(0, "CleaningSpacese", flag(first.CleaningSpaces));
        add(0, "Level", flag(first.Level));
        add(0, "CutbackMargin", flag(first.CutbackMargin));
        add(0, "VeneeringMethod", flag(first.VeneeringMethod));
        for (const TqdClientOrderItem& connection : connections)
        {
            const int tooth = connection.ToothID;
            add(tooth, "IMPLANT", std::to_string(connection.ImplantID));
            add(tooth, "VRBridge", "1");
            add(tooth, "ConnectionName", connection.ConnectionName);
            add(tooth, "ConnectionReference", connection.ConnectionReference);
            add(tooth, "ManufacturerName", connection.ManufacturerName);
            if (connection.InterfaceID >= 1)
                add(tooth, "INTERFACE", std::to_string(connection.InterfaceID));
            // The implant takes precedence: a connection with both flags set is marked as an
            // implant connector only.
            if (connection.ConnectsToImplant)
                add(tooth, "VRBridgeImplantConnector", "1");
            else if (connection.ConnectsToAbutment)
                add(tooth, "VRBridgeAbutmentConnector", "1");
        }
    }

    void addAbutmentDataOptions(const TqdClientOrderItem& item)
    {
        const int tooth = item.ToothID;
        if (m_guide)
            add(tooth, "AbutmentInsertionGuide", "1");
        if (m_conus)
            add(tooth, "ConusStructure", "1");
        if (item.Parvex)
            add(tooth, "PARVEX", "1");
        if (item.Sunveil)
            add(tooth, "SUNVEIL", "1");
        // Group 0 is a valid group here, so only negative numbers mean none, whereas the implant
        // and interface ids below start at 1.
        if (item.ParallellGroup >= 0)
            add(tooth, "PARALLEL", std::to_string(item.ParallellGroup));
        if (item.ImplantID >= 1)
            add(tooth, "IMPLANT", std::to_string(item.ImplantID));
        if (item.InterfaceID >= 1)
            add(tooth, "INTERFACE", std::to_string(item.InterfaceID));
        // The material is also accepted with a trailing blank; the stored value is "ZR" in both
        // cases.
        if (item.Material == "ZR" || item.Material == "ZR ")
            add(tooth, "MATERIAL", "ZR");
        if (isSet(item.DesignZirconiaShadeReference))
            add(tooth, "ZirconiaShade", item.DesignZirconiaShadeReference);
        if (item.MarginBevel)
            add(tooth, "GingivalBevel", "1");
        if (item.TypeOfAbutmentReference == "P")
            add(tooth, "Primary", "1");
        if (item.TypeOfAbutmentReference == "V+")
            add(tooth, "Parvex+", "1");
        if (item.CoreFileOut)
            add(tooth, "CoreFileOut", "1");
        const bool hard = contains(m_hardTeeth, tooth);
        const bool temporary = contains(m_temporaryTeeth, tooth);
        const bool file = contains(m_fileTeeth, tooth);
        // The restoration type is combined with the crown kinds found on the tooth to choose the
        // code; a type outside 1 to 6 adds nothing.
        switch (TqdWorkflowImpHelper::GetRestorationType(item.RestorationTypeReference))
        {
        case 1:
            // A hard crown wins over a file crown: a tooth with items of types 8 and 10 gets
            // HardCementedCrown only.
            if (hard)
                add(tooth, "HardCementedCrown", "1");
            else if (file)
                add(tooth, "DigitalCementedCrown", "1");
            break;
        case 2:
            add(tooth, "ScrewRetainedCrown", "1");
            break;
        case 3:
            // Here the kinds are independent, so a tooth with items of types 8 and 10 gets both
            // HardDovren and DigitalDovren.
            if (hard)
                add(tooth, "HardDovren", "1");
            if (file)
                add(tooth, "DigitalDovren", "1");
            // Reached with no crown item of any kind on the tooth. A tooth with only a temporary
            // crown gets nothing here; addTempCrownOptions() gives it DovrenTemp.
            if (!hard && !temporary && !file)
            {
                add(tooth, "CoreFileDovren", "1");
                add(tooth, "FullContourCrown", "1");
            }
            break;
        case 4:
            add(tooth, "ConusOverdenture", "1");
            break;
        case 5:
            add(tooth, "ConusBridge", "1");
            break;
        case 6:
            add(tooth, "HealingAbutment", "1");
            break;
        default:
            break;
        }
    }

    void addAbutmentOptions()
    {
        for (const TqdClientOrderItem& abutment : m_abutments)
        {
            const int kind = TqdWorkflowImpHelper::GetRestorationType(abutment.RestorationTypeReference);
            if (abutment.ScrewAccessAngled)
                add(abutment.ToothID, "AngulatedScrewAccess", "1");
            // Type 6, marked HealingAbutment in addAbutmentDataOptions(), is not listed as an
            // Abutment; type 3 gets both Abutment and Dovren.
            if (kind != 6)
                add(abutment.ToothID, "Abutment", "1");
            if (kind == 3)
                add(abutment.ToothID, "Dovren", "1");
        }
        // A separate loop, because it stops at the first recognised bundle while the loop above
        // must visit every abutment. With bundles "", "TolvekRest" and "Tolvek" in that order, the
        // second decides and TolvekSecond is added.
        for (const TqdClientOrderItem& abutment : m_abutments)
        {
            const std::string bundle = upper(abutment.BundleType);
            if (bundle == "TOLVEK")
            {
                add(0, "TolvekFirst", "1");
                break;
            }
            if (bundle == "TOLVEKREST")
            {
                add(0, "TolvekSecond", "1");
                break;
            }
        }
    }

    void addCrownOptions(const TqdClientOrderItem& crown)
    {
        const int tooth = crown.ToothID;
        if (crown.HardCrownType == "Cutback")
        {
            add(tooth, "CutbackCrown", "1");
            add(tooth, "CUTBACKTYPE", std::to_string(cutBackType(crown.HardCrownSubType)));
        }
        else if (crown.HardCrownType == "Full")
            add(tooth, "FullContourCrown", "1");
        // An abutment on the same tooth changes what the crown may add: the abutment then supplies
        // the angled access option, and its restoration type the cemented crown option.
        const auto abutment =
            std::find_if(m_abutments.begin(), m_abutments.end(),
                         [tooth](const TqdClientOrderItem& item) { return item.ToothID == tooth; });
        if (abutment != m_abutments.end())
        {
            // Crown and abutment must agree on the angled screw access. A mismatch ends the read
            // of the whole order: read() logs the text and rethrows it as CoOptionDAOSysException.
            if (abutment->ScrewAccessAngled != crown.ScrewAccessAngled)
                throw std::runtime_error(
                    "mismatch of ScrewAccessType in TQD between crown and abutment order items for tooth " +
                    std::to_string(tooth));
        }
        else
        {
            // Without an abutment the crown itself tells its kind: model 8 is a hard crown, model
            // 10 a file crown.
            if (crown.AttributeModelID == 8)
                add(tooth, "HardCementedCrown", "1");
            else if (crown.AttributeModelID == 10)
                add(tooth, "DigitalCementedCrown", "1");
            if (crown.ScrewAccessAngled)
                add(tooth, "AngulatedScrewAccess", "1");
        }
        // Crown zirconia is stored as "ZRCC" under the same code that abutments use with "ZR", so
        // the value tells the two apart.
        if (crown.HardCrownMaterial == "Zirconia")
            add(tooth, "MATERIAL", "ZRCC");
        if (isSet(crown.ShadeReference))
            add(tooth, "CementedCrownShade", crown.ShadeReference);
    }

    void addTempCrownOptions(const TqdClientOrderItem& crown)
    {
        const int tooth = crown.ToothID;
        add(tooth, "TempCrown", "1");
        add(tooth, "TempCrownOutOfOcclusion", flag(crown.OutOfOcclusion));
        add(tooth, "TempCrownShade", crown.Shade);
        add(tooth, "TempCrownMaterial", crown.TempCrownMaterial);
        add(tooth, "TempCrownSplintedGroup", std::to_string(crown.SplintedGroup));
        // DovrenTemp needs both a temporary crown and an abutment of restoration type 3 on the
        // same tooth.
        for (const TqdClientOrderItem& abutment : m_abutments)
            if (abutment.ToothID == tooth &&
                TqdWorkflowImpHelper::GetRestorationType(abutment.RestorationTypeReference) == 3)
                add(tooth, "DovrenTemp", "1");
    }

    std::string m_url;
    std::string m_orderNumber;
    std::string m_number;
    TqdClientOrderInfo m_info;
    std::vector<TqdClientOrderItem> m_abutments, m_crowns, m_models, m_tempCrowns, m_superStructures;
    std::vector<int> m_hardTeeth, m_temporaryTeeth, m_fileTeeth;
    bool m_guide = false;
    bool m_conus = false;
    CoOptionList m_options;
};

} // namespace

// Lists each tooth once, in order of first appearance: items on teeth 12, 11 and 12 give 12, 11.
// No items give an empty list.
std::vector<int> getOrderItemTeeth(const std::vector<WF::OrderItem>& items)
{
    std::vector<int> teeth;
    for (const WF::OrderItem& item : items)
        if (!contains(teeth, item.getToothId()))
            teeth.push_back(item.getToothId());
    return teeth;
}

TqdBusinessOptionsCoOptionDAO::TqdBusinessOptionsCoOptionDAO(const std::string& poolName,
                                                             ConnectionManager* manager)
    : CoOptionDAO(poolName, manager),
      m_logger(std::make_shared<Logger>("morvane.data.tqdbusinessoptionscooptiondao"))
{
}

TqdBusinessOptionsCoOptionDAO::~TqdBusinessOptionsCoOptionDAO() = default;

// Stores nothing and reports false, as do the other create and update. The whole cache is emptied,
// so the next read of any order asks the server again.
bool TqdBusinessOptionsCoOptionDAO::create(const CoOptionList&)
{
    cache().clear();
    return false;
}

bool TqdBusinessOptionsCoOptionDAO::create(CoOptionPtr)
{
    cache().clear();
    return false;
}

bool TqdBusinessOptionsCoOptionDAO::update(CoOptionPtr)
{
    cache().clear();
    return false;
}

// Removes nothing from the server, hence the count of 0; only this order's cached list is dropped.
int TqdBusinessOptionsCoOptionDAO::destroy(const std::string& orderNumber)
{
    clearCache(orderNumber);
    return 0;
}

// The cache holds whole orders, so the tooth and code are ignored and the order's full list is
// dropped.
int TqdBusinessOptionsCoOptionDAO::destroy(const std::string& orderNumber, int, const std::string&)
{
    clearCache(orderNumber);
    return 0;
}

// The number is padded to text first because the cache is keyed by the text form; an unpadded key
// would miss lists cached under the padded one.
CoOptionList TqdBusinessOptionsCoOptionDAO::read(int orderNumber, int tooth)
{
    return read(zeroPadded(orderNumber), tooth);
}

CoOptionList TqdBusinessOptionsCoOptionDAO::read(int orderNumber)
{
    return read(zeroPadded(orderNumber));
}

CoOptionList TqdBusinessOptionsCoOptionDAO::read(const std::string& orderNumber)
{
    TimedScope timer("TqdBusinessOptionsCoOptionDAO.read.Case");
    // The returned list is a copy, but its options are shared pointers: changing an option through
    // one changes what later reads of the order return.
    const auto cached = cache().find(orderNumber);
    if (cached != cache().end())
        return cached->second;
    // No order number means no options; the server is not asked and nothing is cached.
    if (orderNumber.empty() || orderNumber == "0000000000")
        return {};
    // A failure ends the read with an exception: a partial list would pass for the whole order.
    try
    {
        // The requests of the order go over one kept connection per pool.
        const TqdClient::KeepAlive keepAlive;
        // Without a pool the URL is empty.
        OrderOptions options(getPool() ? getPool()->getUrl() : std::string(), orderNumber);
        CoOptionList list = options.make();
        // Reached only when make() succeeded, so a failed order is not cached and the next read
        // tries again.
        cache()[orderNumber] = list;
        return list;
    }
    catch (const TqdClientException& e)
    {
        // Client failures get their own prefix. All three handlers log and then throw the same
        // type, so callers need to catch only CoOptionDAOSysException.
        m_logger->error(std::string("TqdBusinessOptionsCoOptionDAO::read::TqdClientException: ") + e.what());
        throw CoOptionDAOSysException(std::string("TqdException: ") + e.what());
    }
    catch (const std::exception& e)
    {
        const std::string text =
            std::string("TqdBusinessOptionsCoOptionDAO::read::stdException: ") + e.what();
        m_logger->error(text);
        throw CoOptionDAOSysException(text);
    }
    catch (...)
    {
        const std::string text = "TqdBusinessOptionsCoOptionDAO::read::unknownException";
        m_logger->error(text);
        throw CoOptionDAOSysException(text);
    }
}

// Filters the full list, so the first read of one tooth loads and caches the whole order. Tooth 0
// returns the options of the order as a whole.
CoOptionList TqdBusinessOptionsCoOptionDAO::read(const std::string& orderNumber, int tooth)
{
    TimedScope timer("TqdBusinessOptionsCoOptionDAO.read.CaseTooth");
    CoOptionList result;
    for (const CoOptionPtr& option : read(orderNumber))
        if (option->getToothNum() == tooth)
            result.push_back(option);
    return result;
}

// When a tooth has several options with the same code, the first in list order is returned, so the
// order of the add calls in make() matters. Without a match the pointer is null, and callers must
// check it.
CoOptionPtr TqdBusinessOptionsCoOptionDAO::read(const std::string& orderNumber, int tooth,
                                                const std::string& code)
{
    TimedScope timer("TqdBusinessOptionsCoOptionDAO.read.CaseToothCode");
    for (const CoOptionPtr& option : read(orderNumber, tooth))
        if (option->getOptCode() == code)
            return option;
    return CoOptionPtr();
}

} // namespace KTV
