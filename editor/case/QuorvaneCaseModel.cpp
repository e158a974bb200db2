#include "editor/case/QuorvaneCaseModel.h"

#include "components/outputs/QuorvaneCaseComp.h"
#include "components/outputs/QuorvaneCaseCompFactory.h"
#include "data/material/DetermineMaterial.h"
#include "data/options/CaseItemHelper.h"
#include "data/production/Workflow.h"
#include "design/occlusion/OccEvalResult.h"
#include "design/occlusion/OcclusalEvaluator.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/base/ScopedTiming.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/SessionData.h"
#include "editor/case/CastComponent.h"
#include "editor/case/CombinedArchComponent.h"
#include "editor/case/VAEnvelopeComponent.h"
#include "editor/case/VAFrameComponent.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/Logger.h"
#include "services/names/ComponentNames.h"
#include "services/names/DesignParameterKeys.h"
#include "services/names/EventNames.h"
#include "services/names/PropertyNames.h"

#include <chrono>
#include <memory>
#include <stdexcept>

namespace brandel
{

namespace
{

// Entry n - 1 of a per-tooth table; null for a tooth outside 1 to 32.
// The setting "TextureTools" of section "Crown"; a missing setting counts as on.
bool textureToolsOn()
{
    try
    {
        KTV::Config::getString("Crown", "TextureTools");
    }
    catch (const std::exception&)
    {
        return true;
    }
    return KTV::Config::getBool("Crown", "TextureTools");
}

void broadcast(const std::string& event, int payload)
{
    if (CommandManager* bus = CommandManager::current())
    {
        NotifyEventCommand command(event, payload);
        bus->broadcast(command);
    }
}

template <class T> T* toothEntry(std::vector<T>& table, int toothNumber)
{
    if (toothNumber < 1 || toothNumber > static_cast<int>(table.size()))
        return nullptr;
    return &table[static_cast<std::size_t>(toothNumber - 1)];
}

} // namespace

QuorvaneCaseModel::QuorvaneCaseModel(const std::string& name, const CaseId& caseId)
    : CaseModel{name, caseId}, m_caseId{caseId}
{
    m_logger = std::make_shared<KTV::Logger>("morvane.brandel.quorvane.quorvanecasemodel");
    // A case opened again in this process must see its changed order.
    KTV::Workflow::clearCaches();
    registerHandlers();
}

QuorvaneCaseModel::~QuorvaneCaseModel()
{
    KTV::OcclusalEvaluator::destroyInstance();
    unregisterHandlers();
}

StatusPair QuorvaneCaseModel::getProperty(const std::string& key, boost::any& out)
{
    if (key != kOnLoadCachedCaseItems)
        return CaseModel::getProperty(key, out);
    out = m_caseItems;
    return {true, {std::string(kNormal), std::string()}};
}

void QuorvaneCaseModel::getComponentProperty(const std::string& componentName, int toothNumber,
                                             const std::string& key, boost::any& out)
{
    if (componentName == kToothUnit)
    {
        if (key == kCrownHeightScale)
        {
            if (const double* value = toothEntry(m_crownHeightScale, toothNumber))
                out = *value;
            return;
        }
        if (key == kMarginStyle)
        {
            if (const std::string* value = toothEntry(m_marginStyle, toothNumber))
                out = *value;
            return;
        }
        if (key == kAbutmentCoreHeightScale)
        {
            if (const double* value = toothEntry(m_abutmentCoreHeightScale, toothNumber))
                out = *value;
            return;
        }
    }
    CaseModel::getComponentProperty(componentName, toothNumber, key, out);
}

void QuorvaneCaseModel::setComponentProperty(const std::string& componentName, int toothNumber,
                                             const std::string& key, boost::any value)
{
    if (componentName == kToothUnit)
    {
        if (key == kCrownHeightScale)
        {
            const double scale = boost::any_cast<double>(value);
            if (double* entry = toothEntry(m_crownHeightScale, toothNumber))
                *entry = scale;
            return;
        }
        if (key == kMarginStyle)
        {
            const std::string style = boost::any_cast<std::string>(value);
            if (std::string* entry = toothEntry(m_marginStyle, toothNumber))
                *entry = style;
            return;
        }
        if (key == kAbutmentCoreHeightScale)
        {
            const double scale = boost::any_cast<double>(value);
            if (double* entry = toothEntry(m_abutmentCoreHeightScale, toothNumber))
                *entry = scale;
            return;
        }
    }
    CaseModel::setComponentProperty(componentName, toothNumber, key, std::move(value));
}

void QuorvaneCaseModel::create()
{
    const int caseNumber = m_caseId.id;
    m_caseItems.clear();
    {
        detail::ScopedTiming timing("Open.QuorvaneCaseModel.create.GetCaseItemHelper");
        m_caseItems = KTV::CaseItemHelper(std::string()).read(caseNumber);
        KTV::DetermineMaterial material(caseNumber, -1);
        if (!material.isQuorvaneSuprastructureBridge() && m_caseItems.empty())
            throw std::runtime_error(
                "Error: Invalid Case number (or missing missing db.properties.business file).");
    }

    RootNodeComponent* root = nullptr;
    CastComponent* upperCast = nullptr;
    CastComponent* lowerCast = nullptr;
    std::unique_ptr<CombinedArchComponent> arch;
    {
        detail::ScopedTiming timing("Open.QuorvaneCaseModel.create.root_and_casts");
        root = new RootNodeComponent(nullptr, CaseId(caseNumber), 0, this);
        getTree().setRoot(root);
        int count = 0;
        for (const KTV::CaseItem& item : m_caseItems)
            count += item.getImplantId() > 0;
        if (KTV::Config::getBool("ArchUi", "Enable") && SessionData::getInstance().archPanelAllowed)
            arch = std::make_unique<CombinedArchComponent>(nullptr, CaseId(caseNumber), 0);

        broadcast(std::string(kLoadingCast), count);
        const std::vector<CastComponent*> casts = createCastComponents(root,
                                                                       {{0, std::string(kUpperCast)},
                                                                        {1, std::string(kLowerCast)},
                                                                        {3, std::string(kUpperRestoration)},
                                                                        {4, std::string(kLowerRestoration)}},
                                                                       caseNumber);
        upperCast = casts[0];
        lowerCast = casts[1];
        if (textureToolsOn())
            for (CastComponent* cast : {upperCast, lowerCast})
                if (cast)
                    cast->getMirroredCast(nullptr);
        createCastComponents(
            root,
            {{9, std::string(kConusStructure)}, {5, std::string(kUpperBone)}, {6, std::string(kLowerBone)}},
            caseNumber);
        broadcast(std::string(kLoadedCast), count);
    }

    KTV::QuorvaneCaseComp* caseRoot = nullptr;
    CombinedArchComponent* combinedArch = nullptr;
    {
        detail::ScopedTiming timing("Open.QuorvaneCaseModel.create.tooth");
        caseRoot = KTV::QuorvaneCaseCompFactory::create(m_caseId, m_caseItems);
        if (caseRoot)
        {
            root->addChild(caseRoot);
            if (arch)
            {
                combinedArch = arch.get();
                caseRoot->addChild(arch.release());
            }
        }
    }

    detail::ScopedTiming timing("Open.QuorvaneCaseModel.create.OcclusalEvaluation");
    if (combinedArch && KTV::Config::getBool("VirtualArticulator", "Enable"))
    {
        // Both attach themselves below the case root.
        new VAFrameComponent("VAFrame", CaseId(caseNumber), 0, combinedArch->getUpperArch(), caseRoot,
                             caseRoot, upperCast, lowerCast);
        new VAEnvelopeComponent("VAEnvelope", CaseId(caseNumber), caseRoot);
    }
    m_logger->info("Creating occlusal evaluation instance and computing distance...");
    const auto start = std::chrono::steady_clock::now();
    KTV::OcclusalEvaluator* evaluator = KTV::OcclusalEvaluator::instance(caseRoot, false);
    if (evaluator && evaluator->isValid())
    {
        try
        {
            KTV::OccEvalResult result;
            evaluator->evaluate(result, KTV::XForm(), true);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            m_logger->info("Occlusal evaluation created in " + KTV::toString(seconds) + " sec.");
        }
        catch (const std::exception& e)
        {
            m_logger->warn(e.what());
            evaluator->setValid(false);
        }
    }
    if (!evaluator || !evaluator->isValid())
        m_logger->info("Failed to load occlusal evaluator.");
}

} // namespace brandel
