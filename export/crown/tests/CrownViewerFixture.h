#pragma once
// The crown unit of CrownUnitFixture below a restoration, with a viewer folder under a data root
// of its own and the default pools over the test folder, so that a transform can be stored for the
// case tooth, and crowns with real solids (test helper).

#include "components/abutments/AbutmentComp.h"
#include "components/teeth/RestorationComp.h"
#include "data/access/ConnectionManager.h"
#include "data/design/TransformerDAO.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/orders/CaseToothIndexDAOs.h"
#include "geometry/transforms/Transformer.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Environment.h"

#include "design/models/OcclusalProfile.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CementedCrownSolid.h"
#include "design/solids/CounterBore.h"
#include "design/solids/tests/RealAbutmentFixture.h"
#include "export/abutment/tests/AbutmentExportFixtures.h"
#include "export/crown/tests/CrownUnitFixture.h"
#include "geometry/tests/TranslationRecord.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace KTV::test
{

// A crown whose path-of-insertion transform the test sets.
template <class Crown> class Placed : public Shaded<Crown>
{
public:
    using Shaded<Crown>::Shaded;
    void setImplantTransform(const Transformer& transform) { this->m_implantTransform = transform; }
};

class CrownViewerFixture : public CrownUnitFixture
{
protected:
    void SetUp() override
    {
        CrownUnitFixture::SetUp();
        root.addChild(restoration);
        restoration->addChild(unit);
        setEnv("QUORVANE_DATA_DIR", folder.file("data"));
        viewer = DataPaths::viewer();
        caseFolder = viewer + "/" + std::to_string(kUnitCase);
        std::filesystem::create_directories(viewer);
        // A pool folder per test: the XML file driver keeps what it read of a folder.
        const std::string poolFolder = folder.file(
            std::string("pool-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(poolFolder);
        // The default pool is named when the managers first start, maybe under another facility:
        // the pools are added under that facility.
        const std::string pool = DesignConnectionManager::getInstance()->getDefaultPoolName();
        const std::string::size_type dot = pool.find('.');
        setEnv("QUORVANE_FACILITY", dot == std::string::npos ? "XY" : pool.substr(dot + 1));
        const std::string pools = pool + ".url=DRIVER={XML File};PATH=" + poolFolder + "\n";
        DesignConnectionManager::getInstance()->addPools(pools);
        BusinessConnectionManager::getInstance()->addPools(pools);
        DesignConnectionManager::releaseInstance();
        DesignConnectionManager::releaseInstance();
        BusinessConnectionManager::releaseInstance();
        setEnv("QUORVANE_FACILITY", "XY");
        poolName = pool;
        abutmentModels = std::make_unique<RealSolidModels>(*abutment->getSolid());
    }
    void TearDown() override
    {
        // The components go before the models their solids read.
        restoration->removeChild(unit);
        delete unit;
        unit = nullptr;
        crownModels.clear();
        abutmentModels.reset();
        for (const char* key : {"GenerateVTK", "GenerateSTL"})
            Config::overrideItem("Export", key, "true");
        Config::overrideItem("Export", "ViewModelCS", "Local");
        Config::overrideItem("Export", "ViewModelLOD", "0.75");
        setEnv("QUORVANE_DATA_DIR", "");
        CrownUnitFixture::TearDown();
    }

    // The "GenerateVTK" and "GenerateSTL" settings.
    void modelSwitches(const char* generateVtk, const char* generateStl)
    {
        Config::overrideItem("Export", "GenerateVTK", generateVtk);
        Config::overrideItem("Export", "GenerateSTL", generateStl);
    }

    // The transform of the case tooth in the default pool's transformer store.
    void storeViewTransform(int tooth, const Transformer& stored)
    {
        XmlCaseToothIndexDAO index(poolName);
        if (index.find(kUnitCase, tooth) == -1)
            index.create(kUnitCase, tooth);
        std::unique_ptr<TransformerDAO> transformers(TransformerDAOFactory::getDAO(""));
        ASSERT_TRUE(transformers);
        ASSERT_TRUE(transformers->update(kUnitCase, tooth, stored, false) ||
                    transformers->create(kUnitCase, tooth, stored, "placement") != -1);
    }

    // A crown of the class with shade, export id and measures as addCrown gives them, and the
    // path-of-insertion transform.
    template <class Crown> Placed<Crown>* addPlacedCrown(const char* name, const Transformer& poi)
    {
        auto* crown = new Placed<Crown>(name, brandel::CaseId(kUnitCase), kUnitTooth);
        unit->addChild(crown);
        crown->setShade("SHADESHADE3");
        crown->setExportValueId(77);
        crown->setImplantTransform(poi);
        return crown;
    }

    struct InnerModels
    {
        OcclusionFixture models{1};
        OcclusalProfile profile{true};
        CounterBore bore;
    };

    // A crown of the class in the unit with its inner solid on the real models of the abutment
    // tests, its crown placed over that solid (an outward closed body).
    template <class Crown> Placed<Crown>* addSolidCrown(const Transformer& poi)
    {
        auto* crown = addPlacedCrown<Crown>("Crown", poi);
        auto inner = std::make_unique<InnerModels>();
        CementedCrownSolid& solid = *crown->getSolid();
        wireRealModels(*solid.innerSolid, inner->models, inner->profile, inner->bore, fixtureAbutment());
        solid.innerMargin = &inner->models.margin;
        solid.counterBore = crown->getCounterBore();
        crownModels.push_back(std::move(inner));
        placeCrownOverInnerSolid(solid);
        solid.update();
        return crown;
    }

    std::unique_ptr<RealSolidModels> abutmentModels;
    std::vector<std::unique_ptr<InnerModels>> crownModels;
    RestorationComp* restoration = new RestorationComp("Restoration", brandel::CaseId(kUnitCase), 0, 0);
    std::string viewer;
    std::string caseFolder;
    std::string poolName;
};

} // namespace KTV::test
