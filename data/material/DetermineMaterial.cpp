/*
 * Answers yes/no questions about the material and product type of one case tooth, and derives
 * shades, colour tables and numeric material ids from those answers. Most questions run a small
 * rule through cachedAnswer, which looks first in a process-wide table keyed by case, tooth and
 * question. A rule combines configuration settings, options of the order and the answers to other
 * questions. Objects hold little more than the case and tooth numbers, so separate objects for the
 * same tooth share their answers. Because answers stay until clearAnswers, a changed setting or
 * order does not affect a question already answered.
 */
#include "data/material/DetermineMaterial.h"

#include "data/material/MaterialOrderSource.h"
#include "data/options/CoOption.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/Logger.h"
#include "services/StringTokenizer.h"
#include "services/names/ComponentNames.h"
#include "services/names/DisplaySettingsNames.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <string_view>
#include <tuple>

namespace KTV
{

namespace
{
using Key = std::tuple<int, int, int>;

// The answer table, split by key into independently locked shards so that threads asking about
// different teeth do not contend for one lock.
struct alignas(64) AnswerShard
{
    // Lookups take this lock shared, storing and clearing take it exclusively. The 64-byte
    // alignment of the struct keeps the mutexes of two shards out of the same 64-byte block, so
    // locking one does not slow down its neighbour.
    std::shared_mutex mutex;
    std::map<Key, bool> answers;
};

constexpr std::size_t kShards = 64;

// The array is built on first use, and C++ makes that initialization thread-safe, so the table can
// be used from any thread and also during library load.
AnswerShard* shards()
{
    static AnswerShard instance[kShards];
    return instance;
}

AnswerShard& shardOf(const Key& key)
{
    const auto [caseNumber, tooth, question] = key;
    // The arithmetic is unsigned, so negative case or tooth numbers wrap around in a defined way
    // and still give a valid index. Case 1, tooth 2, question 3 gives 1000003 + 202 + 3 = 1000208,
    // which modulo 64 is shard 16; tooth 3 instead gives 1000309 and shard 53. Two keys may share
    // a shard, since the map inside it compares the full key.
    const std::size_t hash = static_cast<std::size_t>(caseNumber) * 1000003u +
                             static_cast<std::size_t>(tooth) * 101u + static_cast<std::size_t>(question);
    return shards()[hash % kShards];
}

// Initialized at compile time, before any dynamic initializer runs, so a lookup registered by
// another file during library load is not overwritten with null afterwards.
std::atomic<DetermineMaterial::InterfaceIdLookup> g_interfaceIdLookup{nullptr};

// One logger serves all objects of the class, so building a DetermineMaterial for a single
// question creates no logger.
Logger& sharedLogger()
{
    static Logger logger("morvane.data.determinematerial");
    return logger;
}

// The settings keys of one shade's two state colours, chosen by the shade's leading text.
struct ShadeColorKeys
{
    // Compared for equality with a shade cut to a fixed length, so the text must have exactly that
    // length: 6 characters in the abutment table, 7 in the crown table.
    std::string_view shade;
    std::string_view active;
    std::string_view inactive;
};
} // namespace

DetermineMaterial::DetermineMaterial(int caseNumber, int tooth)
    : m_logger(&sharedLogger()), m_caseNumber(caseNumber), m_tooth(tooth)
{
}

DetermineMaterial::DetermineMaterial(const std::string& caseNumber, int tooth)
    : DetermineMaterial(toInt(caseNumber), tooth)
{
}

DetermineMaterial::~DetermineMaterial() = default;

// Only the pointer is swapped. Curved-interface answers that are already stored stay as they are
// until clearAnswers.
void DetermineMaterial::setInterfaceIdLookup(InterfaceIdLookup lookup)
{
    g_interfaceIdLookup.store(lookup);
}

// Shards are emptied one after another, each under its own lock, so other threads can go on asking
// meanwhile and may already be refilling a shard that was cleared earlier in the loop.
void DetermineMaterial::clearAnswers()
{
    for (std::size_t i = 0; i < kShards; ++i)
    {
        std::unique_lock<std::shared_mutex> lock(shards()[i].mutex);
        shards()[i].answers.clear();
    }
}

void DetermineMaterial::storeAnswer(int caseNumber, int tooth, int question, bool answer)
{
    const Key key(caseNumber, tooth, question);
    AnswerShard& shard = shardOf(key);
    std::unique_lock<std::shared_mutex> lock(shard.mutex);
    // emplace does not overwrite: when the key already has an answer, the first one stays.
    // Replacing an answer therefore needs clearAnswers first.
    shard.answers.emplace(key, answer);
}

// Locks one shard at a time, so while other threads store or clear answers the sum need not match
// the table at any single moment.
std::size_t DetermineMaterial::answerCount()
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < kShards; ++i)
    {
        std::shared_lock<std::shared_mutex> lock(shards()[i].mutex);
        count += shards()[i].answers.size();
    }
    return count;
}

// Leaves the output argument untouched when nothing is stored, which lets the caller tell a stored
// false from a missing answer by the return value.
bool DetermineMaterial::findAnswer(int question, bool& answer) const
{
    const Key key(m_caseNumber, m_tooth, question);
    AnswerShard& shard = shardOf(key);
    std::shared_lock<std::shared_mutex> lock(shard.mutex);
    auto it = shard.answers.find(key);
    if (it == shard.answers.end())
        return false;
    answer = it->second;
    return true;
}

// Every cached question comes through here. Two threads may run the same rule at the same time;
// each returns its own result and the first one stored remains. If the rule throws, nothing is
// stored and the next call runs it again. A rule must not lead back to its own question, because
// no answer is stored until it ends and the recursion would not stop.
template <class Rule> bool DetermineMaterial::cachedAnswer(int question, Rule rule)
{
    bool answer = false;
    if (findAnswer(question, answer))
        return answer;
    // The rule runs without the lock: it asks other questions and reads the order.
    answer = rule();
    storeAnswer(m_caseNumber, m_tooth, question, answer);
    return answer;
}

// True when the product's section is switched on and its tooth list contains this tooth. With
// Teeth set to 11,12 the product counts for tooth 11 but not for tooth 13.
bool DetermineMaterial::isProductEnabled(const std::string& product) const
{
    // This read is outside the try block, so an exception from it goes on to the caller and the
    // question stays unanswered.
    if (!Config::getBool(product, "Enable"))
        return false;
    try
    {
        const std::vector<int> teeth = Config::getIntList(product, "Teeth", ",");
        return std::find(teeth.begin(), teeth.end(), m_tooth) != teeth.end();
    }
    catch (const ConfigItemNotFound& e)
    {
        // A section without a Teeth entry applies to every tooth, so the missing item means yes
        // and is only traced.
        m_logger->trace(e.what());
        return true;
    }
}

// Looks for an option of the order that satisfies the predicate. A negative case number is logged
// and answered with false; as the calling questions cache that false, the error is not logged
// again for the same question until the answers are cleared.
bool DetermineMaterial::anyOrderOption(CoOptionPredicate test)
{
    if (m_caseNumber < 0)
    {
        m_logger->error("DetermineMaterial: case number is undefined.");
        return false;
    }
    // The last argument is true only for a negative tooth number; this is the one difference from
    // the query in anyToothOption.
    const CoOptionList options = materialOrderSource()->options(m_caseNumber, m_tooth, m_tooth < 0);
    return std::any_of(options.begin(), options.end(),
                       [test](const CoOptionPtr& option) { return option && option->holds(test); });
}

// Differs from anyOrderOption in passing false for negative tooth numbers too, and in having no
// check of the case number.
bool DetermineMaterial::anyToothOption(CoOptionPredicate test)
{
    const CoOptionList options = materialOrderSource()->options(m_caseNumber, m_tooth, false);
    return std::any_of(options.begin(), options.end(),
                       [test](const CoOptionPtr& option) { return option && option->holds(test); });
}

// Takes the first matching option in the order the source delivers them, so with several matches
// the later ones are ignored. Null entries are skipped, and the start value is returned when
// nothing matches. The result is not cached, so each call queries the source again.
std::string DetermineMaterial::firstToothOptionValue(CoOptionPredicate test, const std::string& start)
{
    const CoOptionList options = materialOrderSource()->options(m_caseNumber, m_tooth, false);
    for (const CoOptionPtr& option : options)
        if (option && option->holds(test))
            return option->getOptValue();
    return start;
}

// Reads an override that applies to all teeth. Any exception counts as "not forced", so the
// setting may be left out; the message is logged only when the caller passes one.
bool DetermineMaterial::force(const char* key, const char* undefinedMessage) const
{
    try
    {
        return Config::getBool("DetermineMaterial", key);
    }
    catch (...)
    {
        if (undefinedMessage)
            m_logger->debug(undefinedMessage);
        return false;
    }
}

// Depends on the tooth's options alone; no product setting can change it. lookupInterface in
// ConfigureParameters relies on this answer, so this rule must not ask isCurvedInterface, which
// would come back here through the interface lookup.
bool DetermineMaterial::isZirconia()
{
    return cachedAnswer(Zirconia, [this] { return anyToothOption(CoOptionPredicate::Zirconia); });
}

// Defined as the plain opposite, so a tooth without any zirconia option counts as non-zirconia.
bool DetermineMaterial::isNonZirconia()
{
    return cachedAnswer(NonZirconia, [this] { return !isZirconia(); });
}

// A subset of non-zirconia: a Sunveil option on a zirconia tooth is ignored. Code that tells the
// two apart has to ask this question before isNonZirconia.
bool DetermineMaterial::isSunveil()
{
    return cachedAnswer(Sunveil,
                        [this] { return isNonZirconia() && anyToothOption(CoOptionPredicate::Sunveil); });
}

// Takes precedence over the cemented and Dovren crown questions, which test it first and answer
// false when it holds, even if their own product is enabled for the tooth.
bool DetermineMaterial::isSRCrown()
{
    return cachedAnswer(
        SRCrown, [this]
        { return isProductEnabled("SRCrown") || anyOrderOption(CoOptionPredicate::ScrewRetainedCrown); });
}

// Amounts to isHardCementedCrown or isDigitalCementedCrown; both of those apply the same
// screw-retained exclusion themselves.
bool DetermineMaterial::isHardOrDigitalCementedCrown()
{
    return cachedAnswer(HardOrDigitalCementedCrown,
                        [this]
                        {
                            return !isSRCrown() && (isProductEnabled("HardCementedCrown") ||
                                                    isProductEnabled("DigitalCementedCrown") ||
                                                    isHardCementedCrown() || isDigitalCementedCrown());
                        });
}

// The setting is tested before the order, so an enabled product answers without reading the
// order's options.
bool DetermineMaterial::isHardCementedCrown()
{
    return cachedAnswer(HardCementedCrown,
                        [this]
                        {
                            return !isSRCrown() && (isProductEnabled("HardCementedCrown") ||
                                                    anyOrderOption(CoOptionPredicate::HardCementedCrown));
                        });
}

bool DetermineMaterial::isDigitalCementedCrown()
{
    return cachedAnswer(DigitalCementedCrown,
                        [this]
                        {
                            return !isSRCrown() && (isProductEnabled("DigitalCementedCrown") ||
                                                    anyOrderOption(CoOptionPredicate::DigitalCementedCrown));
                        });
}

// Temporary crowns count as cemented too, so a forced temporary crown setting makes this true for
// a tooth that is not screw-retained.
bool DetermineMaterial::isCementedCrown()
{
    return cachedAnswer(
        CementedCrown,
        [this] { return !isSRCrown() && (isCutbackCrown() || isFullContourCrown() || isTempCrown()); });
}

// The screw-retained exclusion is applied here and not in the four cutback variants, so a variant
// can be true for a tooth while this answer is false.
bool DetermineMaterial::isCutbackCrown()
{
    return cachedAnswer(CutbackCrown,
                        [this]
                        {
                            return !isSRCrown() && (isCutbackCrownFull() || isLingualCutbackCrown() ||
                                                    anyOrderOption(CoOptionPredicate::CutbackCrown));
                        });
}

// The settings of the four cutback variants rank full, lingual collar, lingual proximal, lingual
// proximal occlusal. If at least one is enabled for the tooth, the highest ranking one is the only
// variant that answers true and the order is not read. Without any enabled setting each variant
// asks the order independently. The four methods have to keep the same ranking, or two variants
// could be true from settings alone.
bool DetermineMaterial::isCutbackCrownFull()
{
    return cachedAnswer(CutbackCrownFull,
                        [this]
                        {
                            if (isProductEnabled("CutbackCrownFull"))
                                return true;
                            if (isProductEnabled("CutbackCrownLingualCollar") ||
                                isProductEnabled("CutbackCrownLingualProximal") ||
                                isProductEnabled("CutbackCrownLingualProximalOcclusal"))
                                return false;
                            return anyOrderOption(CoOptionPredicate::CutbackTypeFull);
                        });
}

// Second in the ranking: with both the collar and the proximal product enabled this answers true
// and isCutbackCrownLingualProximal answers false.
bool DetermineMaterial::isCutbackCrownLingualCollar()
{
    return cachedAnswer(CutbackCrownLingualCollar,
                        [this]
                        {
                            if (isProductEnabled("CutbackCrownFull"))
                                return false;
                            if (isProductEnabled("CutbackCrownLingualCollar"))
                                return true;
                            if (isProductEnabled("CutbackCrownLingualProximal") ||
                                isProductEnabled("CutbackCrownLingualProximalOcclusal"))
                                return false;
                            return anyOrderOption(CoOptionPredicate::CutbackTypeLingualCollar);
                        });
}

// Third in the ranking: the full and collar settings are tested before its own, the occlusal
// setting after it.
bool DetermineMaterial::isCutbackCrownLingualProximal()
{
    return cachedAnswer(CutbackCrownLingualProximal,
                        [this]
                        {
                            if (isProductEnabled("CutbackCrownFull") ||
                                isProductEnabled("CutbackCrownLingualCollar"))
                                return false;
                            if (isProductEnabled("CutbackCrownLingualProximal"))
                                return true;
                            if (isProductEnabled("CutbackCrownLingualProximalOcclusal"))
                                return false;
                            return anyOrderOption(CoOptionPredicate::CutbackTypeLingualProximal);
                        });
}

// Lowest in the ranking, so its own setting counts only when none of the other three is enabled
// for the tooth.
bool DetermineMaterial::isCutbackCrownLingualProximalOcclusal()
{
    return cachedAnswer(CutbackCrownLingualProximalOcclusal,
                        [this]
                        {
                            if (isProductEnabled("CutbackCrownFull") ||
                                isProductEnabled("CutbackCrownLingualCollar") ||
                                isProductEnabled("CutbackCrownLingualProximal"))
                                return false;
                            if (isProductEnabled("CutbackCrownLingualProximalOcclusal"))
                                return true;
                            return anyOrderOption(CoOptionPredicate::CutbackTypeLingualProximalOcclusal);
                        });
}

bool DetermineMaterial::isAngulatedScrewAccess()
{
    return cachedAnswer(AngulatedScrewAccess,
                        [this]
                        {
                            return isProductEnabled("AngulatedScrewAccess") ||
                                   anyOrderOption(CoOptionPredicate::AngulatedScrewAccess);
                        });
}

bool DetermineMaterial::isFullContourCrown()
{
    return cachedAnswer(FullContourCrown,
                        [this]
                        {
                            return !isSRCrown() && (isProductEnabled("FullContourCrown") ||
                                                    anyOrderOption(CoOptionPredicate::FullContourCrown));
                        });
}

// The temporary variant is included, so one tooth can be both a Dovren crown and a temporary
// crown.
bool DetermineMaterial::isDovrenCrown()
{
    return cachedAnswer(DovrenCrown,
                        [this] {
                            return !isSRCrown() && (isHardDovren() || isDigitalDovren() ||
                                                    isCoreFileDovren() || isDovrenTemp());
                        });
}

bool DetermineMaterial::isHardDovren()
{
    return cachedAnswer(HardDovren,
                        [this]
                        {
                            return !isSRCrown() && (isProductEnabled("HardDovren") ||
                                                    anyOrderOption(CoOptionPredicate::HardDovren));
                        });
}

bool DetermineMaterial::isDigitalDovren()
{
    return cachedAnswer(DigitalDovren,
                        [this]
                        {
                            return !isSRCrown() && (isProductEnabled("DigitalDovren") ||
                                                    anyOrderOption(CoOptionPredicate::DigitalDovren));
                        });
}

bool DetermineMaterial::isCoreFileDovren()
{
    return cachedAnswer(CoreFileDovren,
                        [this]
                        {
                            return !isSRCrown() && (isProductEnabled("CoreFileDovren") ||
                                                    anyOrderOption(CoOptionPredicate::CoreFileDovren));
                        });
}

// Comes from the settings alone; order options have no influence, and isSRCrown is not consulted.
bool DetermineMaterial::isAnatomicalSRCrown()
{
    return cachedAnswer(AnatomicalSRCrown, [this] { return isProductEnabled("AnatomicalSRCrown"); });
}

// Fetches the tooth's interface id through the registered lookup and searches for it in the
// configured list of curved interfaces. The lookup builds a ConfigureParameters, which asks
// isZirconia for the same tooth; this works because cachedAnswer holds no lock while a rule runs.
bool DetermineMaterial::isCurvedInterface()
{
    return cachedAnswer(CurvedInterface,
                        [this]
                        {
                            // Without a definite tooth and a positive case number there is no
                            // interface to resolve, so the lookup is skipped.
                            if (m_tooth == -1 || m_caseNumber <= 0)
                                return false;
                            const InterfaceIdLookup lookup = g_interfaceIdLookup.load();
                            // With no lookup registered the id is -1, the same value that stands
                            // for a tooth without an interface, and both end in false. That false
                            // is cached like any other answer.
                            const int interfaceId = lookup ? lookup(m_caseNumber, m_tooth) : -1;
                            if (interfaceId == -1)
                                return false;
                            try
                            {
                                // A list of 12,30 matches interface 30 at its second token. A read
                                // or conversion that throws is swallowed by the handler below,
                                // which leaves the interface counted as not curved.
                                const std::string text = Config::getString("Model", "CurvedInterfaces");
                                if (text.empty())
                                    return false;
                                StringTokenizer tokens(text, ",");
                                // An empty token marks the end of the list.
                                for (std::string token = tokens.nextToken(); !token.empty();
                                     token = tokens.nextToken())
                                    if (toInt(token) == interfaceId)
                                        return true;
                            }
                            catch (...)
                            {
                            }
                            return false;
                        });
}

// Independent of isSRCrown, so both can hold for one tooth; getMaterialId settles such overlaps by
// the order of its tests.
bool DetermineMaterial::isConusBridge()
{
    return cachedAnswer(
        ConusBridge,
        [this] { return isProductEnabled("ConusBridge") || anyOrderOption(CoOptionPredicate::ConusBridge); });
}

bool DetermineMaterial::isConusOverdenture()
{
    return cachedAnswer(ConusOverdenture,
                        [this] {
                            return isProductEnabled("ConusOverdenture") ||
                                   anyOrderOption(CoOptionPredicate::ConusOverdenture);
                        });
}

// The setting is the same for all teeth, yet the answer is cached per tooth. A missing setting
// therefore logs its error once for each tooth that asks, until the answers are cleared.
bool DetermineMaterial::isForceVurn()
{
    return cachedAnswer(ForceVurn,
                        [this]
                        {
                            try
                            {
                                return Config::getBool("Abutment", "ForceVurn");
                            }
                            catch (...)
                            {
                                m_logger->error("DetermineMaterial: Abutment*ForceVurn undefined.");
                                return false;
                            }
                        });
}

bool DetermineMaterial::isAbutmentInsertionGuide()
{
    return cachedAnswer(AbutmentInsertionGuide,
                        [this]
                        {
                            return isProductEnabled("AbutmentInsertionGuide") ||
                                   anyOrderOption(CoOptionPredicate::AbutmentInsertionGuide);
                        });
}

// One item marked true is enough, whatever else was ordered; without such an item the tooth's
// options decide.
bool DetermineMaterial::isCoreFileOut()
{
    return cachedAnswer(CoreFileOut,
                        [this]
                        {
                            const std::vector<bool> items =
                                materialOrderSource()->coreFileOutItems(m_caseNumber, m_tooth, false);
                            if (std::find(items.begin(), items.end(), true) != items.end())
                                return true;
                            return anyToothOption(CoOptionPredicate::CoreFileOut);
                        });
}

// Stricter than isCoreFileOut: there must be at least one item and every item has to be marked
// true. The items are queried with the last argument true here, while isCoreFileOut passes false.
bool DetermineMaterial::isCoreFileOnlyLatorOrder()
{
    return cachedAnswer(
        CoreFileOnlyLatorOrder,
        [this]
        {
            // The override is tested first, so the order items are not read when it is set.
            if (force("forceCoreFileOnlyLatorOrder",
                      "DetermineMaterial: DetermineMaterial*forceCoreFileOnlyLatorOrder undefined."))
                return true;
            const std::vector<bool> items =
                materialOrderSource()->coreFileOutItems(m_caseNumber, m_tooth, true);
            // Needs its own test, because a search for a false entry finds nothing in an empty
            // list and the answer would become true.
            if (items.empty())
            {
                m_logger->debug("DetermineMaterial::isCoreFileOnlyLatorOrder: Has no core file order items");
                return false;
            }
            // A list of true, true, false stops here and answers false; one differing item is
            // enough.
            if (std::find(items.begin(), items.end(), false) != items.end())
            {
                m_logger->debug("DetermineMaterial::isCoreFileOnlyLatorOrder: Has other order items");
                return false;
            }
            return true;
        });
}

bool DetermineMaterial::isConusStructure()
{
    return cachedAnswer(
        ConusStructure, [this]
        { return isProductEnabled("ConusStructure") || anyOrderOption(CoOptionPredicate::ConusStructure); });
}

bool DetermineMaterial::isQuorvaneSuprastructureBridge()
{
    return cachedAnswer(SuprastructureBridge,
                        [this]
                        {
                            return isProductEnabled("QuorvaneSuprastructureBridge") ||
                                   anyOrderOption(CoOptionPredicate::SuprastructureBridge);
                        });
}

bool DetermineMaterial::isQuorvaneSuprastructureImplantConnector()
{
    return cachedAnswer(SuprastructureImplantConnector,
                        [this]
                        {
                            return isProductEnabled("QuorvaneSuprastructureImplantConnector") ||
                                   anyOrderOption(CoOptionPredicate::SuprastructureImplantConnector);
                        });
}

bool DetermineMaterial::isQuorvaneSuprastructureAbutmentConnector()
{
    return cachedAnswer(SuprastructureAbutmentConnector,
                        [this]
                        {
                            return isProductEnabled("QuorvaneSuprastructureAbutmentConnector") ||
                                   anyOrderOption(CoOptionPredicate::SuprastructureAbutmentConnector);
                        });
}

// Either occlusion override makes every tooth a temporary crown. isSRCrown is not tested here,
// except inside isDovrenTemp, so a screw-retained tooth can also be a temporary crown.
bool DetermineMaterial::isTempCrown()
{
    return cachedAnswer(TempCrown,
                        [this]
                        {
                            // No message is passed for a missing override; the two occlusion
                            // questions log it for the same keys.
                            return force("forceInOcclusionTempCrown", nullptr) ||
                                   force("forceOutOfOcclusionTempCrown", nullptr) ||
                                   isProductEnabled("InOcclusionTempCrown") ||
                                   isProductEnabled("OutOfOcclusionTempCrown") ||
                                   anyOrderOption(CoOptionPredicate::TempCrown) || isDovrenTemp();
                        });
}

// Evaluated separately from isOutOfOcclusionTempCrown. Nothing makes the two exclude each other,
// so both are true when both overrides are set.
bool DetermineMaterial::isInOcclusionTempCrown()
{
    return cachedAnswer(
        InOcclusionTempCrown,
        [this]
        {
            return force("forceInOcclusionTempCrown",
                         "DetermineMaterial: DetermineMaterial*forceInOcclusionTempCrown undefined.") ||
                   isProductEnabled("InOcclusionTempCrown") || isProductEnabled("InOcclusionDovrenTemp") ||
                   anyOrderOption(CoOptionPredicate::TempCrownInOcclusion);
        });
}

bool DetermineMaterial::isOutOfOcclusionTempCrown()
{
    return cachedAnswer(
        OutOfOcclusionTempCrown,
        [this]
        {
            return force("forceOutOfOcclusionTempCrown",
                         "DetermineMaterial: DetermineMaterial*forceOutOfOcclusionTempCrown undefined.") ||
                   isProductEnabled("OutOfOcclusionTempCrown") ||
                   isProductEnabled("OutOfOcclusionDovrenTemp") ||
                   anyOrderOption(CoOptionPredicate::TempCrownOutOfOcclusion);
        });
}

bool DetermineMaterial::isHealingAbutment()
{
    return cachedAnswer(HealingAbutment,
                        [this] {
                            return isProductEnabled("HealingAbutment") ||
                                   anyOrderOption(CoOptionPredicate::HealingAbutment);
                        });
}

bool DetermineMaterial::isAbutment()
{
    return cachedAnswer(
        Abutment,
        [this] { return isProductEnabled("Abutment") || anyOrderOption(CoOptionPredicate::Abutment); });
}

// Feeds both isDovrenCrown and isTempCrown, so a change to this rule also reaches isCementedCrown.
bool DetermineMaterial::isDovrenTemp()
{
    return cachedAnswer(DovrenTemp,
                        [this]
                        {
                            return !isSRCrown() && (isProductEnabled("DovrenTemp") ||
                                                    anyOrderOption(CoOptionPredicate::DovrenTemp));
                        });
}

// Not cached under a key of its own; the two questions it combines are.
bool DetermineMaterial::isDigitalCrown()
{
    return isDigitalCementedCrown() || isDigitalDovren();
}

// Combines the three lingual variants without the screw-retained exclusion, which isCutbackCrown
// adds.
bool DetermineMaterial::isLingualCutbackCrown()
{
    return isCutbackCrownLingualCollar() || isCutbackCrownLingualProximal() ||
           isCutbackCrownLingualProximalOcclusal();
}

// The default depends on the crown: SHADE00 for a digital cemented crown, White for others.
// getCrownColors has a row for SHADE00 but none for White, so without a shade option only digital
// cemented crowns get shade colours.
std::string DetermineMaterial::getCementedCrownShade()
{
    const std::string start = isDigitalCementedCrown() ? "SHADE00" : "White";
    return firstToothOptionValue(CoOptionPredicate::CementedCrownShade, start);
}

std::string DetermineMaterial::getTempCrownShade()
{
    return firstToothOptionValue(CoOptionPredicate::TempCrownShade, std::string());
}

std::string DetermineMaterial::getZirconiaShade()
{
    return firstToothOptionValue(CoOptionPredicate::ZirconiaShade, "White");
}

// Builds a new table on each call; the caller owns the returned pointer and has to delete it. The
// base colours are loaded first, then the active and inactive entries are replaced by those of the
// material. The invalid and not-fit entries keep their base values.
DetermineMaterial::ColorTable* DetermineMaterial::getAbutmentColors()
{
    using namespace brandel;
    // Held by a unique_ptr until the end, so the table is freed if one of the colour reads throws.
    auto colors = std::make_unique<ColorTable>();
    const std::string section(kAbutment);
    for (std::string_view key : {kColorActive, kColorInactive, kColorInvalidActive, kColorInvalidInactive,
                                 kColorNotFitToCrownActive, kColorNotFitToCrownInactive})
        (*colors)[std::string(key)] = Config::getColor(section, std::string(key), ",");
    // Writes under the general active and inactive keys, so users of the table read the same two
    // keys whatever the material is.
    auto usePair = [&](std::string_view active, std::string_view inactive)
    {
        (*colors)[std::string(kColorActive)] = Config::getColor(section, std::string(active), ",");
        (*colors)[std::string(kColorInactive)] = Config::getColor(section, std::string(inactive), ",");
    };
    // Sunveil has to be tested first, because a Sunveil tooth is also non-zirconia and would
    // otherwise get the titanium colours.
    if (isSunveil())
        usePair(kColorSunveilActive, kColorSunveilInactive);
    else if (isNonZirconia())
        usePair(kColorTitaniumActive, kColorTitaniumInactive);
    else if (isZirconia())
    {
        static constexpr ShadeColorKeys shades[] = {{"SHADE0", kColorShade00Active, kColorShade00Inactive},
                                                    {"SHADE1", kColorShade10Active, kColorShade10Inactive},
                                                    {"SHADE2", kColorShade20Active, kColorShade20Inactive},
                                                    {"SHADE3", kColorShade30Active, kColorShade30Inactive}};
        // Six characters keep only the first digit, so SHADE10 and SHADE13 both become SHADE1 and
        // share one pair. White is shorter than six characters, stays whole, matches no row and
        // leaves the base colours.
        const std::string shade = getZirconiaShade().substr(0, 6);
        for (const ShadeColorKeys& keys : shades)
            if (shade == keys.shade)
            {
                usePair(keys.active, keys.inactive);
                break;
            }
    }
    return colors.release();
}

// Works like getAbutmentColors, including the ownership of the returned table, but goes by the
// cemented crown shade alone and has no not-fit entries.
DetermineMaterial::ColorTable* DetermineMaterial::getCrownColors()
{
    using namespace brandel;
    auto colors = std::make_unique<ColorTable>();
    const std::string section(kCrown);
    for (std::string_view key : {kColorActive, kColorInactive, kColorInvalidActive, kColorInvalidInactive})
        (*colors)[std::string(key)] = Config::getColor(section, std::string(key), ",");
    static constexpr ShadeColorKeys shades[] = {{"SHADE00", kColorShade00Active, kColorShade00Inactive},
                                                {"SHADE11", kColorShade11Active, kColorShade11Inactive},
                                                {"SHADE12", kColorShade12Active, kColorShade12Inactive},
                                                {"SHADE13", kColorShade13Active, kColorShade13Inactive},
                                                {"SHADE14", kColorShade14Active, kColorShade14Inactive},
                                                {"SHADE21", kColorShade21Active, kColorShade21Inactive},
                                                {"SHADE22", kColorShade22Active, kColorShade22Inactive},
                                                {"SHADE23", kColorShade23Active, kColorShade23Inactive},
                                                {"SHADE31", kColorShade31Active, kColorShade31Inactive},
                                                {"SHADE32", kColorShade32Active, kColorShade32Inactive},
                                                {"SHADE33", kColorShade33Active, kColorShade33Inactive},
                                                {"SHADE42", kColorShade42Active, kColorShade42Inactive},
                                                {"SHADE43", kColorShade43Active, kColorShade43Inactive}};
    // Seven characters keep both digits, so SHADE11 and SHADE12 have separate rows. A shade
    // without a row, such as SHADE41, keeps the base colours.
    const std::string shade = getCementedCrownShade().substr(0, 7);
    for (const ShadeColorKeys& keys : shades)
        if (shade == keys.shade)
        {
            (*colors)[std::string(kColorActive)] = Config::getColor(section, std::string(keys.active), ",");
            (*colors)[std::string(kColorInactive)] =
                Config::getColor(section, std::string(keys.inactive), ",");
            break;
        }
    return colors.release();
}

// The first match wins, so the order of the tests is part of the result. A screw-retained crown
// gets 7 or 10 even if the tooth is also a conus bridge or Sunveil; the conus products come before
// the plain materials, and Sunveil comes before the general non-zirconia id. Moving a test changes
// the ids of teeth that meet several conditions.
int DetermineMaterial::getMaterialId()
{
    if (isSRCrown() && isZirconia())
        return 7;
    if (isSRCrown() && isNonZirconia())
        return 10;
    if (isConusOverdenture())
        return 8;
    if (isConusBridge())
        return 9;
    if (isSunveil())
        return 6;
    if (isNonZirconia())
        return 1;
    if (isZirconia())
        return 2;
    return 0;
}

// Hard is tested before digital in both pairs, so a tooth with both cemented products enabled gets
// 11. A screw-retained crown ends at 0, since all four questions exclude it.
int DetermineMaterial::getCrownMaterialId()
{
    if (isHardCementedCrown())
        return 11;
    if (isDigitalCementedCrown())
        return 12;
    if (isHardDovren())
        return 13;
    if (isDigitalDovren())
        return 14;
    return 0;
}

// Kept apart from getCrownMaterialId, so one tooth can have an id from both methods.
int DetermineMaterial::getTempCrownMaterialId()
{
    return isTempCrown() ? 15 : 0;
}

// Reads the setting on every call, so a change takes effect without clearAnswers.
bool DetermineMaterial::isGenCopingFile()
{
    try
    {
        const std::string text = Config::getString("Export", "GenCopingFile");
        // Only these two spellings count: YES, true or 1 give false.
        return text == "Yes" || text == "yes";
    }
    catch (...)
    {
        m_logger->error("DetermineMaterial: Unable to confirm coping.");
        return false;
    }
}

} // namespace KTV
