// What the titanium and zirconia kinds add to the abutment's load, over a case of XML files.
#include "components/abutments/NullAbutmentComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/abutments/ZirconiaAbutmentComp.h"
#include "components/abutments/tests/AbutmentFixtures.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/files/XmlCaseDAO.h"
#include "data/material/DetermineMaterial.h"
#include "data/options/CoOptionDAOs.h"
#include "data/options/XmlDesignCoOption.h"
#include "data/orders/OrderNumberText.h"
#include "data/settings/PreferenceDAOFactory.h"
#include "data/tests/support/OrderFixtures.h"
#include "design/models/BaseSurface.h"
#include "editor/bus/Command.h"
#include "geometry/tests/LogCapture.h"
#include "services/Config.h"
#include "services/Environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{

// Makes the protected interface record and parameters of a concrete kind readable, so a test can
// compare what dbselect left in them. The case number 7 is the one the fixture's root, restoration
// and unit carry.
template <class Kind> class Open : public Kind
{
public:
    explicit Open(int tooth) : Kind(std::string("Abutment"), brandel::CaseId(7), tooth, false) {}
    using Kind::m_interface;
    using Kind::m_params;
};

// NullAbutmentComp takes no healing flag, so it cannot go through Open, whose constructor passes
// four arguments.
class OpenNull : public KTV::NullAbutmentComp
{
public:
    explicit OpenNull(int tooth) : NullAbutmentComp("NullAbutment", brandel::CaseId(7), tooth) {}
    using NullAbutmentComp::m_healingDiameter;
    using NullAbutmentComp::m_preference;
};

// The tooth's order options, interface 4 (diameter 4.0) of implant 12 with the data tests'
// screw, blank and cross-reference catalogues and a preference, as the default pools; the shipped
// site settings.
class AbutmentKindLoad : public KTV::test::OrderFolderTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, but TearDown still runs, so
        // TearDown must not count on m_unit being set.
        ASSERT_TRUE(KTV::test::kDefaultPoolNamed);
        OrderFolderTest::SetUp();
        // The settings have to be in place before a test builds an abutment, because the abutment
        // copies some of them in its constructor. The empty text adds no lines to the shipped
        // ones.
        KTV::test::useSiteSettings(m_folder, "");
        KTV::test::useCaseFolder(folder());
        // Ownership passes to the parent with addChild, so m_unit is a borrowed pointer that is
        // good for as long as m_root lives.
        auto* restoration = new KTV::RestorationComp("Restoration", brandel::CaseId(7), 0, 0);
        m_root.addChild(restoration);
        m_unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), 14);
        restoration->addChild(m_unit);
    }
    void TearDown() override
    {
        OrderFolderTest::TearDown();
        // Clears the public folder and resets the session, so that the settings of the next test
        // do not come from this test's folder.
        KTV::test::leaveSiteSettings();
    }

    template <class Kind> Open<Kind>* add()
    {
        // The unit owns the new abutment and the caller gets a borrowed pointer. A setting that is
        // read at construction, such as the Willemin diameter offset, must be overridden before
        // this call.
        auto* abutment = new Open<Kind>(14);
        m_unit->addChild(abutment);
        return abutment;
    }

    void option(const std::string& code, const std::string& value)
    {
        // A failed ASSERT_TRUE returns from this helper only; the calling test goes on with the
        // failure recorded.
        KTV::XmlDesignOptionsCoOptionDAO dao("test.SE");
        ASSERT_TRUE(dao.create(std::make_shared<KTV::XmlDesignCoOption>(KTV::toCoNum(m_unit->getCaseItemId()),
                                                                        14, code, value)));
    }

    void usualCase()
    {
        option("IMPLANT", "12");
        option("H_INTERFACE", "4");
        // The interface row is loaded, inserted and saved through the proxy. Its ids 4 and 12
        // repeat the two options above, which ties the order to this row.
        KTV::XmlCaseDAO* proxy = KTV::XmlCaseDAO::getInstance(false, file("interfaceparameters.xml").c_str());
        proxy->LoadFile();
        const KTV::XmlValueMap values{{"Uf_interface_id", "4"},     {"Uf_implant_id", "12"},
                                      {"Uf_name", "Titanium"},      {"Uf_interface_dia", "4.0"},
                                      {"Uf_cbore_dia", "3.0"},      {"Uf_cbore_height", "1.2"},
                                      {"Uf_leadin_dia", "3.6"},     {"Uf_leadin_height", "0.3"},
                                      {"Uf_leadin_dia_2nd", "4.0"}, {"Uf_leadin_height_2nd", "0.4"}};
        ASSERT_EQ(proxy->insertRecord(2147483647, "ozt_interface_parameters", values), int(values.size()));
        ASSERT_TRUE(proxy->SaveFile());
        std::unique_ptr<KTV::PreferenceDAO> preferences(KTV::PreferenceDAOFactory::getDAO(""));
        ASSERT_TRUE(preferences);
        preferences->create(m_unit->getCaseItemId(), 14, KTV::Preference());
        // Drops the cached documents so that dbselect reads what was just saved. A test that
        // stores further options afterwards clears the cache once more.
        KTV::XmlCaseDAO::clearCache();
    }

    // Built with the fixture object, before SetUp runs, and destroyed after TearDown together with
    // the restoration, unit and abutments below it.
    KTV::QuorvaneCaseComp m_root{brandel::CaseId(7), 0};
    KTV::ToothUnitComp* m_unit = nullptr;
    KTV::Command m_select;
};

TEST_F(AbutmentKindLoad, SunveilColouringCoatsTheTitaniumInterface)
{
    usualCase();
    option("SUNVEIL", "1");
    KTV::XmlCaseDAO::clearCache();
    auto* titanium = add<KTV::TitaniumAbutmentComp>();
    titanium->dbselect(m_select);
    ASSERT_TRUE(titanium->parametersLoaded());
    EXPECT_TRUE(titanium->isCoated());
    // The coating comes off the diameter once: the record's 4.0 less the root's thickness, not
    // twice for the two sides.
    EXPECT_DOUBLE_EQ(titanium->m_interface.interfaceDia, 4.0 - m_root.getCoatingThickness());
}

// Counterpart of the coated case: the same interface row without the SUNVEIL option must keep the
// full 4.0.
TEST_F(AbutmentKindLoad, TitaniumWithoutSunveilIsNotCoated)
{
    usualCase();
    auto* titanium = add<KTV::TitaniumAbutmentComp>();
    titanium->dbselect(m_select);
    ASSERT_TRUE(titanium->parametersLoaded());
    EXPECT_FALSE(titanium->isCoated());
    EXPECT_DOUBLE_EQ(titanium->m_interface.interfaceDia, 4.0);
}

// The titanium kind keeps 0.4 until its parameters load, then the setting as it was at that load
// (the settings store is rebuilt after each test).
TEST_F(AbutmentKindLoad, TitaniumTakesItsOwnWilleminDiameterOffsetWhenItsParametersLoad)
{
    // Has to come before the abutment is built, since the copy checked further down is taken in
    // the constructor. overrideItem answers 0 on success.
    ASSERT_EQ(KTV::Config::overrideItem("Export", "WilleminDiameterOffset", "0.65"), 0);
    usualCase();
    auto* titanium = add<KTV::TitaniumAbutmentComp>();
    EXPECT_DOUBLE_EQ(titanium->ownWilleminDiameterOffset(), 0.4);
    EXPECT_DOUBLE_EQ(titanium->willeminDiameterOffset(), 0.65) << "the abutment's copy, from construction";
    titanium->dbselect(m_select);
    ASSERT_TRUE(titanium->parametersLoaded());
    EXPECT_DOUBLE_EQ(titanium->ownWilleminDiameterOffset(), 0.65);
    ASSERT_EQ(KTV::Config::overrideItem("Export", "WilleminDiameterOffset", "0.9"), 0);
    EXPECT_DOUBLE_EQ(titanium->ownWilleminDiameterOffset(), 0.65);
}

TEST_F(AbutmentKindLoad, ZirconiaDropsTheOrderedGingivalBevel)
{
    usualCase();
    option("H_GingivalBevel", "0");
    KTV::XmlCaseDAO::clearCache();
    auto* zirconia = add<KTV::ZirconiaAbutmentComp>();
    zirconia->dbselect(m_select);
    ASSERT_TRUE(zirconia->parametersLoaded());
    EXPECT_EQ(zirconia->m_params.getGingivalBevel(), 0);
    EXPECT_TRUE(zirconia->m_params.isModified());
    EXPECT_EQ(zirconia->getShade(), "White");
}

// There is no usualCase here: the null kind must load from the stored preference alone, without an
// implant or interface option, and still arrive at a healing diameter of 5.0 and a lead-in height
// of 0.01.
TEST_F(AbutmentKindLoad, NullAbutmentLoadsThePreferenceAndSetsUpItsBaseSurface)
{
    KTV::Preference stored;
    stored.setPrefKey("14");
    stored.setMarginWidthOption(2);
    std::unique_ptr<KTV::PreferenceDAO> preferences(KTV::PreferenceDAOFactory::getDAO(""));
    ASSERT_TRUE(preferences);
    preferences->create(m_unit->getCaseItemId(), 14, stored);
    KTV::XmlCaseDAO::clearCache();
    auto* none = new OpenNull(14);
    m_unit->addChild(none);
    none->dbselect(m_select);
    EXPECT_DOUBLE_EQ(none->m_healingDiameter, 5.0);
    EXPECT_EQ(none->m_preference.getMarginWidthOption(), 2);
    // With design notes on, the preference the rest of the system sees is still the order's.
    ASSERT_EQ(KTV::Config::overrideItem("Workflow", "UseDesignNotes", "yes"), 0);
    EXPECT_EQ(none->getMarginWidthOption(), 2);
    EXPECT_DOUBLE_EQ(none->getBaseSurface()->leadIn.leadInHeight, 0.01);
}

// Nothing is stored for the tooth, so the load has to fill the preference itself, with the tooth
// number 14 as its key and a facial depth of 0.5.
TEST_F(AbutmentKindLoad, NullAbutmentWithoutAStoredPreferenceTakesTheToothsDefaults)
{
    auto* none = new OpenNull(14);
    m_unit->addChild(none);
    none->dbselect(m_select);
    EXPECT_EQ(none->m_preference.getPrefKeyType(), "C");
    EXPECT_EQ(none->m_preference.getPrefKey(), "14");
    EXPECT_EQ(none->m_preference.getType(), "Default");
    EXPECT_DOUBLE_EQ(none->m_preference.getFacialDepth(), 0.5);
}

} // namespace

namespace
{

// A connector unit whose implants library is missing or broken still loads, without a library.
TEST_F(AbutmentKindLoad, ConnectorNullAbutmentLoadsWithoutAReadableImplantsLibrary)
{
    KTV::setEnv("QUORVANE_ROOT", folder());
    KTV::setEnv("QUORVANE_APP", "");
    // Stored answers outlive a test, so the one for tooth 14 is cleared again at the end.
    KTV::DetermineMaterial::storeAnswer(7, 14, 34, true);
    std::filesystem::create_directories(file("templates"));
    const std::string library = file("templates/library-CSRD.xml");
    struct Case
    {
        std::string content; // empty: no file
        bool loaded;
    };
    // No file, an element that is never closed, and a well-formed library without implants. The
    // last one counts as loaded, so an empty library is told apart from an unreadable one.
    const Case cases[] = {{"", false}, {"<ulmacad>", false}, {"<ulmacad><implants/></ulmacad>", true}};
    for (const Case& c : cases)
    {
        std::filesystem::remove(library);
        // The temporary stream closes at the end of its statement, so the text is on disk before
        // dbselect looks for it.
        if (!c.content.empty())
            std::ofstream(library) << c.content;
        // A fresh capture in each round keeps the error count to this one load.
        KTV::test::LogCapture log("morvane.zpr.components.nullabutmentcomp");
        auto* none = new OpenNull(14);
        m_unit->addChild(none);
        EXPECT_NO_THROW(none->dbselect(m_select)) << c.content;
        EXPECT_EQ(none->getConnectorLibrary() != nullptr, c.loaded) << c.content;
        EXPECT_EQ(none->m_preference.getPrefKey(), "14") << "the rest of the load ran";
        const std::vector<std::string> errors = log.messagesAt("ERROR");
        ASSERT_EQ(errors.size(), c.loaded ? 0u : 1u) << c.content;
        if (!c.loaded)
        {
            EXPECT_NE(errors[0].find(library), std::string::npos) << errors[0];
        }
        // Takes this round's abutment out before the next is added, so the unit never holds two.
        // The pointer must not be used after this.
        m_unit->deleteChild(none);
    }
    KTV::DetermineMaterial::clearAnswers();
}

} // namespace
