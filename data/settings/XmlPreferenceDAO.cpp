/*
 * Keeps design preferences as named parameter sets in per-case files, converting between
 * Preference objects and string maps in both directions. The tooth number steers everything: it
 * picks the TOOTH element, the row name and which group of fields is written or read. Storing
 * stamps the key fields, builds the map, inserts it and saves. Reading tries the tooth's own row
 * and then more general ones, and the first hit wins. Every operation gets its file object from
 * XmlCaseDAO::getInstance by path and encipherment flag and calls loadOrStart before touching
 * records. The enciphered variant differs only in that flag.
 */
#include "data/settings/PreferenceDAOs.h"

#include "data/access/DAOSysException.h"
#include "data/design/DesignRecordStore_p.h"
#include "data/files/XmlCaseDAO.h"
#include "data/orders/OrderNumberText.h"
#include "services/Conversions.h"
#include "services/Logger.h"

namespace KTV
{

namespace
{
const char* const recordName = "ccg_preference";

// Both bounds are included: 801 and 832 carry crown offsets, while 800 and 833 fall through to the
// abutment set. Writer and reader share this test, so a change to the range also changes how
// records already stored are read.
bool isCrownTooth(int tooth)
{
    return tooth >= 801 && tooth <= 832;
}

// Must not overlap the crown range, because the writer and the reader test for crowns first and
// would never reach this case for a shared number.
bool isTemporaryTooth(int tooth)
{
    return tooth >= 901 && tooth <= 932;
}

// Canine to canine in the 1 to 32 tooth numbering: 6 to 11 in the upper jaw and 22 to 27 in the
// lower. Tooth 8 is anterior and tooth 14 is not. The caller checks the 1 to 32 range first, so
// false can be taken as posterior there.
bool isAnterior(int tooth)
{
    return (tooth >= 6 && tooth <= 11) || (tooth >= 22 && tooth <= 27);
}

// Looks up without inserting, so a parameter that is absent and one stored as empty text look the
// same to the callers. The numeric and boolean helpers below build on this and hand the empty text
// to their conversion.
std::string text(const XmlValueMap& parameters, const char* name)
{
    auto it = parameters.find(name);
    return it == parameters.end() ? std::string() : it->second;
}

double number(const XmlValueMap& parameters, const char* name)
{
    return toDouble(text(parameters, name));
}

bool flag(const XmlValueMap& parameters, const char* name)
{
    return compareToTrue(text(parameters, name));
}

// Loaded, or a new empty document for a case that has no file yet (stored by the next save).
std::string rowNameOf(int tooth)
{
    // The text before the number is seven characters long, and toothElementOf relies on that
    // length to get the number back. Change both together.
    return tooth != 0 ? "Tooth #" + std::to_string(tooth) : std::string("Default");
}

// The TOOTH element of a row: 0 for "Default", else the number after "Tooth #" (0 for the
// "Anterior" and "Posterior" rows).
int toothElementOf(const std::string& rowName)
{
    if (rowName == "Default")
        return 0;
    // Skips the seven characters of "Tooth #", so "Tooth #14" gives 14 and "Tooth #801" gives 801.
    // The length test keeps substr within the text and gives 0 for anything too short to hold a
    // number.
    return rowName.size() > 7 ? toInt(rowName.substr(7)) : 0;
}
} // namespace

namespace detail
{

// Walks the text one character at a time and cuts at the byte position reached. For "aé", stored
// as the bytes 61 C3 A9, a count of 1 keeps one byte and a count of 2 keeps all three. An empty
// text or a count of 0 gives an empty text, and a count beyond the end gives the whole text.
std::string firstCharacters(const std::string& text, std::size_t count)
{
    std::size_t at = 0;
    for (std::size_t characters = 0; at < text.size() && characters < count; ++characters)
    {
        ++at;
        // UTF-8 continuation bytes have the top bits 10, which is what the mask tests. Passing
        // over them here keeps a multi-byte character whole and counts it once.
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            ++at;
    }
    return text.substr(0, at);
}

// Builds the complete parameter set for one record. The tooth argument alone selects the field
// group, and p.getType() is only copied, so the caller has to keep the two in agreement. The size
// of the map matters as well: create compares it with the number of parameters inserted. A crown
// record has nine, made up of three key fields, five offsets and the connection reference.
std::map<std::string, std::string> preferenceParameters(const Preference& p, int tooth)
{
    XmlValueMap values{
        {"PrefKeyType", p.getPrefKeyType()}, {"PrefKey", p.getPrefKey()}, {"type", p.getType()}};
    if (isCrownTooth(tooth))
    {
        values["Uf_DistalOffset"] = toString(p.getDistalOffset());
        values["Uf_FacialOffset"] = toString(p.getFacialOffset());
        values["Uf_LingualOffset"] = toString(p.getLingualOffset());
        values["Uf_MesialOffset"] = toString(p.getMesialOffset());
        values["Uf_OcclusalOffset"] = toString(p.getOcclusalOffset());
    }
    else if (isTemporaryTooth(tooth))
    {
        values["Uf_TempCrown_OutOfOcclusion"] = boolToString(p.getTempCrownOutOfOcclusion());
        values["Uf_TempCrown_Shade"] = p.getTempCrownShade();
        values["Uf_TempCrown_Material"] = p.getTempCrownMaterial();
        values["Uf_TempCrown_SplintedGroup"] = std::to_string(p.getTempCrownSplintedGroup());
    }
    else
    {
        values["Uf_AdjParallel"] = boolToString(p.getAdjParallel());
        values["Uf_AdjPrepParallel"] = boolToString(p.getAdjPrepParallel());
        values["Uf_BLDim"] = p.getBlDim();
        values["Uf_Blanching"] = boolToString(p.getBlanching());
        values["Uf_BlanchingCircumfPercent"] = toString(p.getBlanchingCircumfPercent());
        values["Uf_BlanchingDiameterPercent"] = toString(p.getBlanchingDiameterPercent());
        values["Uf_BlendedCore"] = boolToString(p.getBlendedCore());
        values["Uf_ContourPriority"] = p.getContourPriority();
        values["Uf_DesignConflict"] = p.getDesignConflict();
        values["Uf_DistalDepth"] = toString(p.getDistalDepth());
        values["Uf_FacialDepth"] = toString(p.getFacialDepth());
        values["Uf_GingivoPlasty"] = boolToString(p.getGingivoPlasty());
        values["Uf_HPDesign"] = p.getHpDesign();
        values["Uf_HPMargin"] = p.getHpMargin();
        values["Uf_HealingAbutments"] = boolToString(p.getHealingAbutments());
        values["Uf_HeightFromImplantDistal"] = toString(p.getHeightFromImplantDistal());
        values["Uf_HeightFromImplantFacial"] = toString(p.getHeightFromImplantFacial());
        values["Uf_HeightFromImplantLingual"] = toString(p.getHeightFromImplantLingual());
        values["Uf_HeightFromImplantMesial"] = toString(p.getHeightFromImplantMesial());
        values["Uf_InterProximalDepth"] = toString(p.getInterProximalDepth());
        values["Uf_LingualDepth"] = toString(p.getLingualDepth());
        values["Uf_LowRetention1"] = p.getLowRetention1();
        values["Uf_LowRetention2"] = p.getLowRetention2();
        values["Uf_LowRetention3"] = p.getLowRetention3();
        values["Uf_LowRetention4"] = p.getLowRetention4();
        values["Uf_LowRetention5"] = p.getLowRetention5();
        values["Uf_MDDim"] = p.getMdDim();
        // An index without a name (the unknown width) is written as the empty text; reading it
        // back derives the width from the blanching flags.
        values["Uf_MarginHeightOption"] = p.getMarginHeightOptionText();
        values["Uf_MarginWidthOption"] = p.getMarginWidthOptionText();
        values["Uf_MesialDepth"] = toString(p.getMesialDepth());
        values["Uf_NoBlanchingCircumfPercent"] = toString(p.getNoBlanchingCircumfPercent());
        values["Uf_NoBlanchingDiameterPercent"] = toString(p.getNoBlanchingDiameterPercent());
        // The limit counts characters and not bytes, so a note with accented letters can take more
        // than 249 bytes in the file.
        values["Uf_Note"] = firstCharacters(p.getNote(), 249);
        values["Uf_Overcontour"] = boolToString(p.getOvercontour());
        values["Uf_RetentionSurface"] = boolToString(p.getRetentionSurface());
        values["Uf_ScrewHeadExp"] = boolToString(p.getScrewHeadExp());
        values["Uf_Shape"] = p.getShape();
        values["Uf_ShoulderWidth"] = p.getShoulderWidth();
        values["Uf_Taper"] = p.getTaper();
        // Always the opposite of Uf_RetentionSurface. The reader takes only the positive flag, so
        // this one is derived anew at each write.
        values["Uf_WithoutRetentionSurface"] = boolToString(!p.getRetentionSurface());
        values["Uf_Grooved"] = boolToString(p.getGrooved());
        values["Uf_Chamfer"] = boolToString(p.getChamfer());
        values["Uf_HealingHeightFacial"] = toString(p.getHealingHeightFacial());
        values["Uf_HealingHeightLingual"] = toString(p.getHealingHeightLingual());
        values["Uf_HealingHeightLeft"] = toString(p.getHealingHeightLeft());
        values["Uf_HealingHeightRight"] = toString(p.getHealingHeightRight());
        values["Uf_HealingDiameter"] = toString(p.getHealingDiameter());
        values["Uf_ConusTopDiameter"] = toString(p.getConusTopDiameter());
        values["Uf_ConusCoreHeight"] = toString(p.getConusCoreHeight());
        values["Uf_ConusTaperAngle"] = toString(p.getConusTaperAngle());
    }
    // Set outside the branches because all three field groups carry it.
    values["Uf_ConnectionReference"] = p.getConnectionReference();
    return values;
}

// Mirror of preferenceParameters: parameter names and tooth ranges have to match it, or a stored
// value comes back as if it were absent. Only the fields of the selected group are set; the rest
// of p keeps what it held, which is why lookup passes in a fresh record.
void readPreferenceParameters(Preference& p, const std::map<std::string, std::string>& values, int tooth)
{
    p.setPrefKeyType(text(values, "PrefKeyType"));
    p.setPrefKey(text(values, "PrefKey"));
    p.setType(text(values, "type"));
    if (isCrownTooth(tooth))
    {
        p.setDistalOffset(number(values, "Uf_DistalOffset"));
        p.setFacialOffset(number(values, "Uf_FacialOffset"));
        p.setLingualOffset(number(values, "Uf_LingualOffset"));
        p.setMesialOffset(number(values, "Uf_MesialOffset"));
        p.setOcclusalOffset(number(values, "Uf_OcclusalOffset"));
    }
    else if (isTemporaryTooth(tooth))
    {
        p.setTempCrownOutOfOcclusion(flag(values, "Uf_TempCrown_OutOfOcclusion"));
        p.setTempCrownShade(text(values, "Uf_TempCrown_Shade"));
        p.setTempCrownMaterial(text(values, "Uf_TempCrown_Material"));
        p.setTempCrownSplintedGroup(toInt(text(values, "Uf_TempCrown_SplintedGroup")));
    }
    else
    {
        p.setAdjParallel(flag(values, "Uf_AdjParallel"));
        p.setAdjPrepParallel(flag(values, "Uf_AdjPrepParallel"));
        p.setBlDim(text(values, "Uf_BLDim"));
        p.setBlanching(flag(values, "Uf_Blanching"));
        p.setBlanchingCircumfPercent(number(values, "Uf_BlanchingCircumfPercent"));
        p.setBlanchingDiameterPercent(number(values, "Uf_BlanchingDiameterPercent"));
        p.setBlendedCore(flag(values, "Uf_BlendedCore"));
        p.setDistalDepth(number(values, "Uf_DistalDepth"));
        p.setFacialDepth(number(values, "Uf_FacialDepth"));
        p.setGingivoPlasty(flag(values, "Uf_GingivoPlasty"));
        p.setHpDesign(text(values, "Uf_HPDesign"));
        p.setHpMargin(text(values, "Uf_HPMargin"));
        p.setHealingAbutments(flag(values, "Uf_HealingAbutments"));
        p.setHeightFromImplantDistal(number(values, "Uf_HeightFromImplantDistal"));
        p.setHeightFromImplantFacial(number(values, "Uf_HeightFromImplantFacial"));
        p.setHeightFromImplantLingual(number(values, "Uf_HeightFromImplantLingual"));
        p.setHeightFromImplantMesial(number(values, "Uf_HeightFromImplantMesial"));
        p.setInterProximalDepth(number(values, "Uf_InterProximalDepth"));
        p.setLingualDepth(number(values, "Uf_LingualDepth"));
        p.setMarginHeightOptionText(text(values, "Uf_MarginHeightOption"));
        p.setMarginWidthOptionText(text(values, "Uf_MarginWidthOption"));
        p.setMesialDepth(number(values, "Uf_MesialDepth"));
        p.setNoBlanchingCircumfPercent(number(values, "Uf_NoBlanchingCircumfPercent"));
        p.setNoBlanchingDiameterPercent(number(values, "Uf_NoBlanchingDiameterPercent"));
        p.setNote(text(values, "Uf_Note"));
        p.setOvercontour(flag(values, "Uf_Overcontour"));
        p.setRetentionSurface(flag(values, "Uf_RetentionSurface"));
        p.setScrewHeadExp(flag(values, "Uf_ScrewHeadExp"));
        p.setShape(text(values, "Uf_Shape"));
        p.setShoulderWidth(text(values, "Uf_ShoulderWidth"));
        p.setTaper(text(values, "Uf_Taper"));
        // Rows stored before these columns existed read their defaults.
        p.setGrooved(flag(values, "Uf_Grooved"));
        p.setChamfer(flag(values, "Uf_Chamfer"));
        p.setHealingHeightFacial(number(values, "Uf_HealingHeightFacial"));
        p.setHealingHeightLingual(number(values, "Uf_HealingHeightLingual"));
        p.setHealingHeightLeft(number(values, "Uf_HealingHeightLeft"));
        p.setHealingHeightRight(number(values, "Uf_HealingHeightRight"));
        p.setHealingDiameter(number(values, "Uf_HealingDiameter"));
        p.setConusTopDiameter(number(values, "Uf_ConusTopDiameter"));
        p.setConusCoreHeight(number(values, "Uf_ConusCoreHeight"));
        p.setConusTaperAngle(number(values, "Uf_ConusTaperAngle"));
        // Runs after the flags and both option texts are set, since it reads them back from p.
        // With healing abutments on and both overcontour and gingivoplasty off, the blanching flag
        // decides between "blanching" and "no_blanching". If overcontour is on as well, the result
        // is "anatomical_width" whatever the blanching flag says.
        if (p.getMarginWidthOption() == Preference::kMarginWidthOptionUnknown)
        {
            const bool blanching = p.getBlanching();
            const bool plain = p.getHealingAbutments() && !p.getOvercontour() && !p.getGingivoPlasty();
            if (plain && blanching)
                p.setMarginWidthOptionText("blanching");
            else if (plain)
                p.setMarginWidthOptionText("no_blanching");
            else
                p.setMarginWidthOptionText("anatomical_width");
            // Replaces the height option read above too, so a record with an unknown width does
            // not keep its stored height choice.
            p.setMarginHeightOptionText("use_subgingival_depth");
        }
    }
    p.setConnectionReference(text(values, "Uf_ConnectionReference"));
}

} // namespace detail

// Fixes the folder once from the pool name. The encipherment flag is looked up again at each
// operation, which lets a derived constructor change it afterwards.
XmlPreferenceDAO::XmlPreferenceDAO(const std::string& poolName)
    : PreferenceDAO(poolName), m_logger(std::make_shared<Logger>("morvane.data.xmlpreferencedao"))
{
    setDirectory(businessPoolDirectory(poolName));
    setEnciphered(false);
}

XmlPreferenceDAO::~XmlPreferenceDAO() = default;

// Takes the case and tooth from each preference's own key and type, then stores it through the
// single create, which saves the file every time. When a later record fails, the earlier ones are
// therefore already stored.
bool XmlPreferenceDAO::create(const std::vector<Preference>& preferences)
{
    for (const Preference& preference : preferences)
    {
        const Preference stored =
            create(preference.getPrefKeyNumber(), preference.getTypeToothNumber(), preference);
        // An empty key is how the single create reports failure, as it returns the stamped record
        // only after a successful save.
        if (stored.getPrefKey().empty())
            return false;
    }
    return true;
}

Preference XmlPreferenceDAO::create(int caseNumber, int toothNumber, const Preference& preference)
{
    return detail::convertFileErrors<PreferenceDAOSysException>(
        *m_logger, "XmlPreferenceDAO::create", Preference(),
        [&]
        {
            Preference result;
            const std::string path = caseFilePath(caseNumber);
            XmlCaseDAO* file = XmlCaseDAO::getInstance(isEnciphered(), path.c_str());
            if (!detail::loadOrStart(*file, *m_logger))
                return result;
            Preference stored(preference);
            // Works on a copy, as the argument is const. Key type, key and row name must be
            // stamped before the parameters are built, because preferenceParameters copies them
            // from the record; whatever the caller had in these fields is replaced.
            stored.setPrefKeyType("C");
            stored.setPrefKey(toCoNum(caseNumber));
            stored.setType(rowNameOf(toothNumber));
            const XmlValueMap values = detail::preferenceParameters(stored, toothNumber);
            const int written = file->insertRecord(toothNumber, recordName, values);
            // A smaller count means that some parameters were not inserted, for example 8 of the 9
            // of a crown record. Returning here skips the save.
            if (written != static_cast<int>(values.size()))
            {
                m_logger->error(std::string("Not all parameters created for: ") + recordName + " " +
                                std::to_string(caseNumber) + " " + std::to_string(toothNumber));
                return result;
            }
            if (!detail::saveLogged(*file, *m_logger))
                return result;
            // Assigned only once the save has succeeded, so each earlier return hands back the
            // default record.
            result = stored;
            return result;
        });
}

Preference XmlPreferenceDAO::read(const std::string& key, int toothNumber)
{
    return readRows("O", key, toothNumber);
}

Preference XmlPreferenceDAO::read(int caseNumber, int toothNumber)
{
    return readRows("C", toCoNum(caseNumber), toothNumber);
}

// Tries up to three rows, from specific to general, and stops at the first hit. Tooth 14 looks for
// "Tooth #14", then "Posterior", then "Default"; tooth 8 has "Anterior" in the middle. Numbers
// outside 1 to 32, such as 801, have no group, so their second step is already "Default".
Preference XmlPreferenceDAO::readRows(const std::string& keyType, const std::string& key, int toothNumber)
{
    std::string group = "Default";
    if (toothNumber >= 1 && toothNumber <= 32)
        group = isAnterior(toothNumber) ? "Anterior" : "Posterior";
    for (const std::string& rowName :
         {"Tooth #" + std::to_string(toothNumber), group, std::string("Default")})
    {
        Preference found = lookup(keyType, key, rowName);
        // A matched record has the key type that was asked for, "C" or "O", so an empty one means
        // that this row had no match and the next is tried.
        if (!found.getPrefKeyType().empty())
            return found;
    }
    return Preference();
}

// The key selects the case file, the row name selects the TOOTH element, and the key type picks
// the record within it. No match gives a default record, which readRows takes as the signal to go
// on.
Preference XmlPreferenceDAO::lookup(const std::string& keyType, const std::string& key,
                                    const std::string& rowName)
{
    return detail::convertFileErrors<PreferenceDAOSysException>(
        *m_logger, "XmlPreferenceDAO::create", Preference(),
        [&]
        {
            Preference result;
            const int tooth = toothElementOf(rowName);
            const std::string path = caseFilePath(toInt(key));
            XmlCaseDAO* file = XmlCaseDAO::getInstance(isEnciphered(), path.c_str());
            if (!detail::loadOrStart(*file, *m_logger))
                return result;
            std::vector<const XmlRecord*> matching;
            // This local vector must outlive the matching list, which holds pointers into its
            // elements; do not add to or reorder it after the loop.
            const std::vector<XmlRecord> records = file->getRecords(tooth, recordName);
            for (const XmlRecord& record : records)
                if (text(record.getParameters(), "PrefKeyType") == keyType)
                    matching.push_back(&record);
            if (matching.size() > 1)
                throw PreferenceDAOSysException("XmlCase exception: more than one record found");
            // Reads with the tooth of the row and not the tooth first asked for: a group or
            // "Default" row has tooth 0 and so yields the abutment fields.
            if (matching.size() == 1)
                detail::readPreferenceParameters(result, matching.front()->getParameters(), tooth);
            return result;
        });
}

// The null row name removes the row condition, so the records of every tooth under this key go.
// The comparison is on the exact text, so pass the key in the blank-padded form that create
// stores.
int XmlPreferenceDAO::destroy(const std::string& key)
{
    return destroyMatching(key, "C", nullptr);
}

// Uses the key type of the preference itself, so unlike the overload by key it can also remove "O"
// records.
int XmlPreferenceDAO::destroy(const Preference& preference)
{
    const std::string rowName = preference.getType();
    return destroyMatching(preference.getPrefKey(), preference.getPrefKeyType(), &rowName);
}

// Shared by both destroy overloads. The number in the key finds the case file, then all preference
// records in it are checked whatever TOOTH element they are under. When the file cannot be loaded
// or started, the answer is 0.
int XmlPreferenceDAO::destroyMatching(const std::string& key, const std::string& keyType,
                                      const std::string* rowName)
{
    int count = 0;
    try
    {
        const std::string path = caseFilePath(toInt(key));
        XmlCaseDAO* file = XmlCaseDAO::getInstance(isEnciphered(), path.c_str());
        if (!detail::loadOrStart(*file, *m_logger))
            return 0;
        for (const XmlRecord& record : file->getAllRecords(recordName))
        {
            const XmlValueMap& values = record.getParameters();
            // The row name is tested last and only when given. With key type "C" and the row name
            // "Tooth #14", the "Default" record of the same case stays.
            if (text(values, "PrefKeyType") == keyType && text(values, "PrefKey") == key &&
                (!rowName || text(values, "type") == *rowName))
                count += file->deleteRecord(record.getId());
        }
        detail::saveLogged(*file, *m_logger);
    }
    catch (const std::exception& e)
    {
        // Standard exceptions reach the caller as the one exception type of this family, with the
        // original reason kept in the text.
        throw PreferenceDAOSysException(std::string("XmlCase exception: ") + e.what());
    }
    catch (...)
    {
        // Anything not derived from std::exception is only logged, and the count reached so far is
        // returned.
        m_logger->error("Unexpected Exception XmlPreferenceDAO::destroy");
    }
    return count;
}

QmfPreferenceDAO::QmfPreferenceDAO(const std::string& poolName) : XmlPreferenceDAO(poolName)
{
    // Has to come after the base constructor, which sets the flag to false. From then on the
    // inherited operations ask for enciphered files.
    setEnciphered(true);
}

QmfPreferenceDAO::~QmfPreferenceDAO() = default;

} // namespace KTV
