// The codes and value tests by which each source's option rows answer the option tests.
#include "data/options/Db2CoOption.h"
#include "data/options/MsSqlCoOption.h"
#include "data/options/TqdCoOption.h"
#include "data/options/XmlBusinessCoOption.h"
#include "data/options/XmlDesignCoOption.h"

#include <map>
#include <string>
#include <vector>

namespace KTV
{

namespace
{
using P = CoOptionPredicate;

// One test: the code (any of several), then optionally the value as a number or as text.
struct Rule
{
    // Selects what is compared once a code has matched; with None the presence of the code is
    // enough, whatever value the option carries.
    enum class Value
    {
        None,
        Number,
        Text
    };
    // Alternative spellings of one code. The helper functions below fill in exactly one; an empty
    // list would make the rule hold for no option.
    std::vector<std::string> codes;
    Value value = Value::None;
    // Read only when value is Number, so the 0 that the other kinds of rule carry is a filler and
    // not a test for zero.
    int number = 0;
    std::string text;

    bool holds(const CoOption& option) const
    {
        // The first code that matches settles the result: if its value test fails, the answer is
        // false and the remaining codes are not tried. For the rule codeIs("MATERIAL", "ZR"), an
        // option with the code MATERIAL is decided by isValue("ZR") alone, while an option with
        // another code falls through to the final false.
        for (const std::string& code : codes)
            if (option.isCode(code))
            {
                if (value == Value::Number)
                    return option.isValue(number);
                if (value == Value::Text)
                    return option.isValue(text);
                return true;
            }
        return false;
    }
};

using Vocabulary = std::map<P, Rule>;

// Builds a rule that is met by the code alone, so code("IMPLANT") accepts an IMPLANT option with
// any value, 0 included.
Rule code(std::string c)
{
    return Rule{{std::move(c)}, Rule::Value::None, 0, std::string()};
}
// Builds a rule that needs the code and a numeric value. A literal 0 selects this overload,
// because int is an exact match, so codeIs("CUTBACKTYPE", 0) really tests for the number zero.
Rule codeIs(std::string c, int n)
{
    return Rule{{std::move(c)}, Rule::Value::Number, n, std::string()};
}
// Builds a rule that needs the code and a text value; a string literal as second argument, as in
// codeIs("MATERIAL", "ZR"), ends up here.
Rule codeIs(std::string c, std::string v)
{
    return Rule{{std::move(c)}, Rule::Value::Text, 0, std::move(v)};
}

// ERP codes and text values are blank-padded to fifteen characters.
std::string erp(const std::string& text)
{
    // The text must not be longer than fifteen characters: the subtraction is unsigned, and a
    // longer text would wrap it to a huge count. "ZR" gets 13 blanks and "PVX00" gets 10.
    return text + std::string(15 - text.size(), ' ');
}

// Looks up the rule for the predicate and applies it to the option. A predicate without a rule in
// the vocabulary is answered with false, not with an error, so a vocabulary lists just the tests
// its source can meet.
bool answers(const Vocabulary& vocabulary, P predicate, const CoOption& option)
{
    auto it = vocabulary.find(predicate);
    return it != vocabulary.end() && it->second.holds(option);
}

// The rules behind the TqdCoOption tests. The table is built on the first call and then shared as
// a constant, so the returned reference stays valid between calls.
const Vocabulary& workflowVocabulary()
{
    // Several predicates may share one code and differ by value: MATERIAL with ZR is Zirconia and
    // with ZRCC is ZirconiaCementedCrown, and CUTBACKTYPE 0 to 3 gives four cutback types.
    // TempCrownInOcclusion is the value 0 of the code TempCrownOutOfOcclusion, so an option with
    // another code answers neither of the pair. Keep one entry per predicate, since the map would
    // silently drop a second one with the same key.
    static const Vocabulary v = {
        {P::Parvex, codeIs("PARVEX", 1)},
        {P::Sunveil, codeIs("SUNVEIL", 1)},
        {P::Parallel, code("PARALLEL")},
        {P::Primary, codeIs("Primary", 1)},
        {P::ParvexPlus, codeIs("Parvex+", 1)},
        {P::OnImplant, code("IMPLANT")},
        {P::Interface, code("INTERFACE")},
        {P::Zirconia, codeIs("MATERIAL", "ZR")},
        {P::ZirconiaShade, code("ZirconiaShade")},
        {P::ZirconiaCementedCrown, codeIs("MATERIAL", "ZRCC")},
        {P::CementedCrownShade, code("CementedCrownShade")},
        {P::SendImagesProcessCase, codeIs("SendImagesProcessCase", 1)},
        {P::SendImagesHoldCase, codeIs("SendImagesHoldCase", 1)},
        {P::OstrelOrder, code("WBXID")},
        {P::RemoteScan, code("REMOTESCAN")},
        {P::RemoteScanType, code("REMOTESCANTYPE")},
        {P::GingivalBevel, codeIs("GingivalBevel", 1)},
        {P::ScrewRetainedCrown, codeIs("ScrewRetainedCrown", 1)},
        {P::CutbackCrown, codeIs("CutbackCrown", 1)},
        {P::FullContourCrown, codeIs("FullContourCrown", 1)},
        {P::HardCementedCrown, codeIs("HardCementedCrown", 1)},
        {P::DigitalCementedCrown, codeIs("DigitalCementedCrown", 1)},
        {P::HardDovren, codeIs("HardDovren", 1)},
        {P::DigitalDovren, codeIs("DigitalDovren", 1)},
        {P::CoreFileDovren, codeIs("CoreFileDovren", 1)},
        {P::CoreFileOut, codeIs("CoreFileOut", 1)},
        {P::TempCrown, codeIs("TempCrown", 1)},
        {P::DovrenTemp, codeIs("DovrenTemp", 1)},
        {P::TempCrownInOcclusion, codeIs("TempCrownOutOfOcclusion", 0)},
        {P::TempCrownOutOfOcclusion, codeIs("TempCrownOutOfOcclusion", 1)},
        {P::TempCrownShade, code("TempCrownShade")},
        {P::CutbackTypeFull, codeIs("CUTBACKTYPE", 0)},
        {P::CutbackTypeLingualCollar, codeIs("CUTBACKTYPE", 1)},
        {P::CutbackTypeLingualProximal, codeIs("CUTBACKTYPE", 2)},
        {P::CutbackTypeLingualProximalOcclusal, codeIs("CUTBACKTYPE", 3)},
        {P::AngulatedScrewAccess, codeIs("AngulatedScrewAccess", 1)},
        {P::ConusBridge, code("ConusBridge")},
        {P::ConusOverdenture, code("ConusOverdenture")},
        {P::LaterOrder, codeIs("LaterOrder", 1)},
        {P::RemakeOrder, codeIs("RemakeOrder", 1)},
        {P::AbutmentInsertionGuide, codeIs("AbutmentInsertionGuide", 1)},
        {P::PrintedModel, codeIs("PrintedModel", 1)},
        {P::ActiveArchPrintedModel, codeIs("ActiveArchPrintedModel", 1)},
        {P::ConusStructure, codeIs("ConusStructure", 1)},
        {P::SuprastructureBridge, codeIs("VRBridge", 1)},
        {P::SuprastructureImplantConnector, codeIs("VRBridgeImplantConnector", 1)},
        {P::SuprastructureAbutmentConnector, codeIs("VRBridgeAbutmentConnector", 1)},
        {P::ManufacturerName, code("ManufacturerName")},
        {P::ConnectionReference, code("ConnectionReference")},
        {P::ConnectionName, code("ConnectionName")},
        {P::SuperStructureType, codeIs("SuperStructureType", 1)},
        {P::NumberOfPieces, code("NumberOfPieces")},
        {P::NumberOfConnections, code("NumberOfConnections")},
        {P::BarAngle, code("BarAngle")},
        {P::AdaptToGingiva, code("AdaptToGingiva")},
        {P::DistanceToGingiva, code("DistanceToGingiva")},
        {P::ProvisionsForAttachments, code("ProvisionsForAttachments")},
        {P::SurfaceType, code("SurfaceType")},
        {P::MillFrom, code("MillFrom")},
        {P::CutBackFacialLingual, code("CutBackFacialLingual")},
        {P::CutBackMesialDistal, code("CutBackMesialDistal")},
        {P::HighGlossLingual, code("HighGlossLingual")},
        {P::HighGlossBasal, code("HighGlossBasal")},
        {P::CutBackOcclusal, code("CutBackOcclusal")},
        {P::NumberOfExtensions, code("NumberOfExtensions")},
        {P::NumberOfElements, code("NumberOfElements")},
        {P::NumberOfParts, code("NumberOfParts")},
        {P::ExtraRetention, code("ExtraRetention")},
        {P::CleaningSpaces, code("CleaningSpacese")},
        {P::Level, code("Level")},
        {P::CutbackMargin, code("CutbackMargin")},
        {P::VeneeringMethod, code("VeneeringMethod")},
        {P::Abutment, codeIs("Abutment", 1)},
        {P::HealingAbutment, codeIs("HealingAbutment", 1)},
        {P::TolvekFirst, codeIs("TolvekFirst", 1)},
        {P::TolvekSecond, codeIs("TolvekSecond", 1)},
    };
    return v;
}

// The rules behind the Db2CoOption tests. It covers far fewer predicates than the workflow table;
// OstrelOrder and SuprastructureBridge, for example, have no entry, so those tests return false
// for this class.
const Vocabulary& erpVocabulary()
{
    // Text values need the padding as well as codes, hence erp() around "ZR"; numbers do not.
    // Unlike in the workflow table, the two zirconia tests look for the same value under different
    // codes, MTRL and HCMTL.
    static const Vocabulary v = {
        {P::Parvex, codeIs(erp("PVX00"), 1)},
        {P::Sunveil, codeIs(erp("SVL00"), 1)},
        {P::Parallel, code(erp("PRGRP"))},
        {P::OnImplant, code(erp("IMPTP"))},
        {P::Interface, code(erp("INTFC"))},
        {P::Zirconia, codeIs(erp("MTRL"), erp("ZR"))},
        {P::ZirconiaShade, code(erp("ZRSHD"))},
        {P::ZirconiaCementedCrown, codeIs(erp("HCMTL"), erp("ZR"))},
        {P::CementedCrownShade, code(erp("HCSHD"))},
        {P::SendImagesProcessCase, codeIs(erp("SDIPC"), 1)},
        {P::SendImagesHoldCase, codeIs(erp("SDIHC"), 1)},
        {P::GingivalBevel, codeIs(erp("MARBL"), 1)},
    };
    return v;
}

// The rules behind the MsSqlCoOption tests. Many need only the code where the workflow table also
// wants a value: PARVEX counts here with any value, there only with 1.
const Vocabulary& designVocabulary()
{
    // Tests can overlap: an H_NEIGHBOR option with value 2 answers both Neighbor and Neighbor2,
    // and an H_OPPOSINGSCANTYPE option with value Bite answers both OpposingScanType and
    // OpposingScanBite. HealingAbutmentDiameter is written out as a Rule because it accepts three
    // codes and code() takes one.
    static const Vocabulary v = {
        {P::Opposing, code("H_OPPOSING")},
        {P::Neighbor, code("H_NEIGHBOR")},
        {P::SoftTissue, code("H_SOFTTISSUE")},
        {P::Parvex, code("PARVEX")},
        {P::Sunveil, code("SUNVEIL")},
        {P::Parallel, code("PARALLEL")},
        {P::Splinted, code("SPLINTED")},
        {P::Primary, code("PRIMARY")},
        {P::OnImplant, code("IMPLANT")},
        {P::Interface, code("H_INTERFACE")},
        {P::Neighbor2, codeIs("H_NEIGHBOR", 2)},
        {P::Neighbor3, codeIs("H_NEIGHBOR", 3)},
        {P::HealingAbutmentDiameter,
         Rule{{"HEALINGABUTMENTDIAMETER", "H_HEALINGABUTMENTDIAMETER", "HEALINGABUTMENTDIA"},
              Rule::Value::None,
              0,
              std::string()}},
        {P::Zirconia, code("ZIRCONIA")},
        {P::ZirconiaShade, code("ZRSHADE")},
        {P::SendImagesProcessCase, codeIs("SendImageProcessCase", 1)},
        {P::SendImagesHoldCase, codeIs("SendImageHoldCase", 1)},
        {P::OstrelOrder, code("H_OstrelOrder")},
        {P::RemoteScan, code("H_REMOTESCAN")},
        {P::RemoteScanType, code("H_REMOTESCANTYPE")},
        {P::GingivalBevel, codeIs("H_GingivalBevel", 0)},
        {P::OpposingScanType, code("H_OPPOSINGSCANTYPE")},
        {P::OpposingScanBite, codeIs("H_OPPOSINGSCANTYPE", "Bite")},
        {P::OpposingScanAntagonist, codeIs("H_OPPOSINGSCANTYPE", "Antagonist")},
    };
    return v;
}
} // namespace

// Defines one test method. For TqdCoOption and Zirconia it yields TqdCoOption::isZirconia(), which
// looks up P::Zirconia in workflowVocabulary(). Name must therefore be an enumerator of
// CoOptionPredicate and, with "is" in front, a method declared in the class.
#define KTV_CO_OPTION_DEFINE(Class, vocabulary, Name)                                                        \
    bool Class::is##Name() const                                                                             \
    {                                                                                                        \
        return answers(vocabulary(), P::Name, *this);                                                        \
    }

// One-argument wrappers that tie a class to its vocabulary, in the form KTV_CO_OPTION_PREDICATES
// needs to apply them to its list of names.
#define KTV_CO_OPTION_TQD(Name) KTV_CO_OPTION_DEFINE(TqdCoOption, workflowVocabulary, Name)
#define KTV_CO_OPTION_DB2(Name) KTV_CO_OPTION_DEFINE(Db2CoOption, erpVocabulary, Name)
#define KTV_CO_OPTION_MSSQL(Name) KTV_CO_OPTION_DEFINE(MsSqlCoOption, designVocabulary, Name)
// A name added to the predicate list gets a method in all three classes here; it returns false
// until the class's vocabulary has a rule for it.
KTV_CO_OPTION_PREDICATES(KTV_CO_OPTION_TQD)
KTV_CO_OPTION_PREDICATES(KTV_CO_OPTION_DB2)
KTV_CO_OPTION_PREDICATES(KTV_CO_OPTION_MSSQL)
#undef KTV_CO_OPTION_TQD
#undef KTV_CO_OPTION_DB2
#undef KTV_CO_OPTION_MSSQL
#undef KTV_CO_OPTION_DEFINE

TqdCoOption::~TqdCoOption() = default;
// The two Xml classes get no test methods from the macros above; only their destructors are
// defined here.
XmlBusinessCoOption::~XmlBusinessCoOption() = default;
Db2CoOption::~Db2CoOption() = default;
MsSqlCoOption::~MsSqlCoOption() = default;
XmlDesignCoOption::~XmlDesignCoOption() = default;

// Another name for the order test, so it holds for an option with the code H_OstrelOrder whatever
// its value.
bool MsSqlCoOption::isOstrelCase() const
{
    return isOstrelOrder();
}

} // namespace KTV
