#pragma once
// Real abutments in a case for the abutment export views' tests: material answers stored per
// question, interface codes read through the XML file driver from a catalogue written here, a
// fixed export clock and UTC local time (test helper).

#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/abutments/ZirconiaAbutmentComp.h"
#include "components/abutments/tests/AbutmentFixtures.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/access/ConnectionManager.h"
#include "data/catalogues/InterfaceMaterialXrefDAOFactory.h"
#include "data/files/XmlCaseDAO.h"
#include "data/material/DetermineMaterial.h"
#include "data/material/InterfaceMaterialLookup.h"
#include "data/options/BusinessOptionsCoOptionDAOFactory.h"
#include "data/options/XmlBusinessCoOption.h"
#include "data/orders/OrderNumberText.h"
#include "export/views/ExportClock.h"
#include "services/Config.h"
#include "services/Environment.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace KTV::test
{

constexpr int kCase = 5353;
constexpr int kTooth = 14;
// Interfaces of the fixture catalogue: machining codes ending in 5 and in 6.
constexpr int kInterfaceFive = 11;
constexpr int kInterfaceSix = 12;

// The interface cross-reference of the default pool, read as the application registers it.
class PoolCrossReference : public InterfaceMaterialLookup
{
public:
    explicit PoolCrossReference(InterfaceMaterialXrefDAO* dao) : m_dao(dao) {}
    std::string find(int interfaceId, const std::string& pattern) override
    {
        return m_dao->findMaterialItem(interfaceId, pattern);
    }
    static std::unique_ptr<InterfaceMaterialLookup> make(const std::string& pool)
    {
        InterfaceMaterialXrefDAO* dao = InterfaceMaterialXrefDAOFactory::getDAO(pool);
        return dao ? std::make_unique<PoolCrossReference>(dao) : nullptr;
    }

private:
    std::unique_ptr<InterfaceMaterialXrefDAO> m_dao;
};

// Opens the abutment's protected design state to the tests.
template <class Kind> class Open : public Kind
{
public:
    Open(bool healing) : Kind("Abutment", brandel::CaseId(kCase), kTooth, healing) {}
    using Kind::m_blank;
    using Kind::m_exportMatrices;
    using Kind::m_interface;
    using Kind::m_interfaceCapped;
    using Kind::m_notesPreference;
    using Kind::m_parametersLoaded;
    using Kind::m_preference;
};

class AbutmentExportFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        setEnv("QUORVANE_ENV", "test");
        setEnv("QUORVANE_FACILITY", "SE");
        // Managers made under these settings: an earlier test's keep the default pool of theirs.
        BusinessConnectionManager::forgetInstance();
        DesignConnectionManager::forgetInstance();
        std::filesystem::create_directories(folder.file("pool"));
        useCaseFolder(folder.file("pool"));
        TempFolder::write(folder.file("pool/interface-xref.xml"),
                          R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<!DOCTYPE QUORVANE_SCAN_XML>
<QUORVANE_SCAN_XML_1_0>
  <TABLE name="interfaces">
    <RECORD><PARAMETER name="interface">11</PARAMETER><PARAMETER name="material">MCC-2345</PARAMETER></RECORD>
    <RECORD><PARAMETER name="interface">11</PARAMETER><PARAMETER name="material">IPN-PA-3</PARAMETER></RECORD>
    <RECORD><PARAMETER name="interface">12</PARAMETER><PARAMETER name="material">MCC-2346</PARAMETER></RECORD>
  </TABLE>
</QUORVANE_SCAN_XML_1_0>
)");
        answer({});
        setInterfaceMaterialLookupFactory(&PoolCrossReference::make);
        setExportClock([] { return std::time_t(1488981909); }); // 2017-03-08 14:05:09 UTC
    }
    void TearDown() override
    {
        setExportClock({});
        setInterfaceMaterialLookupFactory(nullptr);
        DetermineMaterial::clearAnswers();
        Config::overrideItem("Constants", "GingivalBevelHeight", "0.5");
        BusinessConnectionManager::forgetInstance();
        DesignConnectionManager::forgetInstance();
    }

    // Every question the views ask answers false except the listed ones.
    void answer(const std::vector<int>& yes)
    {
        using Q = DetermineMaterial::Question;
        DetermineMaterial::clearAnswers();
        for (int q : yes)
            DetermineMaterial::storeAnswer(kCase, kTooth, q, true);
        // Stored answers are kept: the true ones go first.
        for (int q : {Q::CoreFileOnlyLatorOrder, Q::HardCementedCrown, Q::HardDovren, Q::DigitalCementedCrown,
                      Q::DigitalDovren, Q::TempCrown, Q::HealingAbutment, Q::CoreFileOut,
                      Q::AbutmentInsertionGuide, Q::ConusBridge, Q::SRCrown})
            DetermineMaterial::storeAnswer(kCase, kTooth, q, false);
    }

    // The case's remote scanner, stored as the tooth's order option; nothing for an empty name.
    void scannedWith(const std::string& scanner)
    {
        if (scanner.empty())
            return;
        std::unique_ptr<CoOptionDAO> options(BusinessOptionsCoOptionDAOFactory::getDAO(""));
        ASSERT_TRUE(options);
        ASSERT_TRUE(options->create(
            std::make_shared<XmlBusinessCoOption>(toCoNum(kCase), kTooth, "REMOTESCANTYPE", scanner)));
        XmlCaseDAO::clearCache();
    }

    // The case root holding a restoration, the tooth unit and the abutment.
    template <class Kind> Open<Kind>* place(bool healing = false)
    {
        auto* restoration = new RestorationComp("Restoration", brandel::CaseId(kCase), 0, 0);
        root.addChild(restoration);
        auto* unit = new ToothUnitComp("ToothUnit", brandel::CaseId(kCase), kTooth);
        restoration->addChild(unit);
        auto* abutment = new Open<Kind>(healing);
        unit->addChild(abutment);
        abutment->m_interface.interfaceId = kInterfaceFive;
        abutment->m_blank.number = "B-77";
        abutment->getParams().setVersion("4.2");
        return abutment;
    }

    TempFolder folder{"AbutmentExport"};
    QuorvaneCaseComp root{brandel::CaseId(kCase), 0};
};

} // namespace KTV::test
