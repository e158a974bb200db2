#pragma once
// The material, product and shade questions of a case tooth, answered from the order and the
// settings.

#include "services/Color.h"

#include <map>
#include <memory>
#include <string>

namespace KTV
{

class Logger;
class CoOption;
enum class CoOptionPredicate;

// Built on the stack for (case number, tooth; -1 the whole case) and asked one or more
// questions. Every question with an id is computed once per (case, tooth, id) and kept in one
// process-wide answer table until clearAnswers (the case editor clears it when a case opens).
// The table is locked (per shard of keys) for lookups and stores only, never while a rule runs (rules ask
// other questions and read the order). A product switch is the settings section named after the product:
// "Enable" on, and the tooth in "Teeth" (comma-separated; absent: every tooth). Order reads go through the
// order-option and order-item helpers of the default pool; failures of those reads other than empty answers
// pass to the caller, and nothing is stored then.
class DetermineMaterial
{
public:
    // Question ids (the case factory stores answers by id).
    enum Question
    {
        Zirconia = 0,
        NonZirconia = 3,
        Sunveil = 4,
        SRCrown = 5,
        HardOrDigitalCementedCrown = 6,
        HardCementedCrown = 7,
        DigitalCementedCrown = 8,
        CementedCrown = 9,
        CutbackCrown = 10,
        CutbackCrownFull = 11,
        CutbackCrownLingualCollar = 12,
        CutbackCrownLingualProximal = 13,
        CutbackCrownLingualProximalOcclusal = 14,
        AngulatedScrewAccess = 15,
        FullContourCrown = 16,
        DovrenCrown = 17,
        HardDovren = 18,
        DigitalDovren = 19,
        CoreFileDovren = 20,
        AnatomicalSRCrown = 21,
        CurvedInterface = 22,
        ConusBridge = 23,
        ConusOverdenture = 24,
        ForceVurn = 25,
        AbutmentInsertionGuide = 26,
        CoreFileOut = 29,
        CoreFileOnlyLatorOrder = 31,
        ConusStructure = 32,
        SuprastructureBridge = 33,
        SuprastructureImplantConnector = 34,
        SuprastructureAbutmentConnector = 35,
        TempCrown = 38,
        InOcclusionTempCrown = 39,
        OutOfOcclusionTempCrown = 40,
        HealingAbutment = 41,
        Abutment = 42,
        DovrenTemp = 43
    };

    using ColorTable = std::map<std::string, brandel::Color>;

    DetermineMaterial(int caseNumber, int tooth);
    // The case number as text (KTV::toInt; not a number gives 0).
    DetermineMaterial(const std::string& caseNumber, int tooth);
    virtual ~DetermineMaterial();

    bool isZirconia();
    bool isNonZirconia();
    bool isSunveil();
    bool isSRCrown();
    bool isHardOrDigitalCementedCrown();
    bool isHardCementedCrown();
    bool isDigitalCementedCrown();
    bool isCementedCrown();
    bool isCutbackCrown();
    bool isCutbackCrownFull();
    bool isCutbackCrownLingualCollar();
    bool isCutbackCrownLingualProximal();
    bool isCutbackCrownLingualProximalOcclusal();
    bool isAngulatedScrewAccess();
    bool isFullContourCrown();
    bool isDovrenCrown();
    bool isHardDovren();
    bool isDigitalDovren();
    bool isCoreFileDovren();
    bool isAnatomicalSRCrown();
    bool isCurvedInterface();
    bool isConusBridge();
    bool isConusOverdenture();
    bool isForceVurn();
    bool isAbutmentInsertionGuide();
    bool isCoreFileOut();
    bool isCoreFileOnlyLatorOrder();
    bool isConusStructure();
    bool isQuorvaneSuprastructureBridge();
    bool isQuorvaneSuprastructureImplantConnector();
    bool isQuorvaneSuprastructureAbutmentConnector();
    bool isTempCrown();
    bool isInOcclusionTempCrown();
    bool isOutOfOcclusionTempCrown();
    bool isHealingAbutment();
    bool isAbutment();
    bool isDovrenTemp();
    // Question 8 or 19.
    bool isDigitalCrown();
    // Question 12, 13 or 14, in that order.
    bool isLingualCutbackCrown();

    // Colour tables of the abutment and crown views ("Color.Active", "Color.Inactive", ...), in the
    // material's or shade's colours; read from the settings on every call. Owned by the caller.
    ColorTable* getAbutmentColors();
    ColorTable* getCrownColors();
    // Shade texts of the ordered cemented crown ("White", or "SHADE00" for a digital cemented
    // crown, unless an option gives one), temporary crown (empty unless given) and zirconia
    // abutment ("White" unless given).
    std::string getCementedCrownShade();
    std::string getTempCrownShade();
    std::string getZirconiaShade();
    // Export material ids: abutments and screw-retained crowns (1, 2, 6 to 10), cemented and Dovren
    // crowns (11 to 14), temporary crowns (15); 0 when none applies.
    int getMaterialId();
    int getCrownMaterialId();
    int getTempCrownMaterialId();
    // The setting "Export" / "GenCopingFile" is exactly "Yes" or "yes".
    bool isGenCopingFile();

    // Discards the answer table.
    static void clearAnswers();
    // Inserts the answer unless one is stored for the key.
    static void storeAnswer(int caseNumber, int tooth, int question, bool answer);
    // Number of stored answers (for diagnostics and tests).
    static std::size_t answerCount();

    // The interface id of a case tooth (-1: none) as the interface resolution finds it. The resolution sits
    // above the material rules (it asks isZirconia) and registers its lookup when the library loads; without
    // one, no tooth has a curved interface.
    using InterfaceIdLookup = int (*)(int caseNumber, int tooth);
    static void setInterfaceIdLookup(InterfaceIdLookup lookup);

    int getCaseNumber() const { return m_caseNumber; }
    int getTooth() const { return m_tooth; }

private:
    template <class Rule> bool cachedAnswer(int question, Rule rule);
    bool findAnswer(int question, bool& answer) const;
    bool isProductEnabled(const std::string& product) const;
    bool anyOrderOption(CoOptionPredicate test);
    // Options of (case, tooth) with the case-tooth reader, also for tooth -1.
    bool anyToothOption(CoOptionPredicate test);
    std::string firstToothOptionValue(CoOptionPredicate test, const std::string& start);
    bool force(const char* key, const char* undefinedMessage) const;

    // The class's one logger, shared by every object (no per-object reference counting).
    Logger* m_logger;
    int m_caseNumber;
    int m_tooth;
};

} // namespace KTV
