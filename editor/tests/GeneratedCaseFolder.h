#pragma once
// One folder as the whole data of a generated implant case, and the product's case editor that
// opens it as the plug-in does (test and benchmark helper): the
// default pools of both sides, the inspection criteria and implant catalogues, the site settings,
// and the case files of the order (an implant with its interface on every tooth, a design preference
// per tooth, the cast items with their placements and two cube casts). Throws std::runtime_error
// when a file cannot be made.

#include "data/access/ConnectionManager.h"
#include "data/design/TransformerDAO.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/files/XmlCaseDAO.h"
#include "data/material/DetermineMaterial.h"
#include "data/options/CoOptionDAOs.h"
#include "data/options/TqdCoOption.h"
#include "data/orders/CaseToothIndexDAOs.h"
#include "data/orders/OrderNumberText.h"
#include "data/settings/PreferenceDAOFactory.h"
#include "data/tests/support/TempFolder.h"
#include "editor/case/QuorvaneCaseModel.h"
#include "editor/case/tests/ScanFixtures.h"
#include "editor/caseeditor/QuorvaneCaseEditor.h"
#include "services/Config.h"
#include "services/Environment.h"
#include "services/Session.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace KTV::test
{

// Makes the product's case model and builds its tree, as the plug-in's editor does.
class ProductCaseEditor : public brandel::QuorvaneCaseEditor
{
public:
    using QuorvaneCaseEditor::QuorvaneCaseEditor;

    std::unique_ptr<brandel::CaseModel> createCaseModel(int caseNumber) override
    {
        auto model = std::make_unique<brandel::QuorvaneCaseModel>("CaseModel", brandel::CaseId(caseNumber));
        model->create();
        return model;
    }
};

struct GeneratedCase
{
    int caseNumber;
    std::vector<int> teeth;
    // Lines added to the site settings.
    std::string settings;
};

// folder: an existing folder below which the settings root ("root/conf" with the cipher secrets)
// is set already; shippedDefaults and catalogues: the shipped "defaults.txt" and the folder of the
// catalogue fixtures.
inline void useGeneratedCaseFolder(const std::string& folder, const GeneratedCase& generated,
                                   const std::string& shippedDefaults, const std::string& catalogues)
{
    namespace fs = std::filesystem;
    const fs::path at(folder);
    const std::string pools = "test.SE.url=DRIVER={XML File};PATH=" + folder + "\n";
    DesignConnectionManager::getInstance()->addPools(pools);
    BusinessConnectionManager::getInstance()->addPools(pools);
    DesignConnectionManager::releaseInstance();
    BusinessConnectionManager::releaseInstance();
    DetermineMaterial::clearAnswers();
    TempFolder::write(
        (at / "inspectioncriteria.xml").string(),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QUORVANE_CASE_XML_2_4><TOOTH "
        "number=\"2147483647\"><RECORD name=\"ozt_inspection_criteria\"><PARAMETER "
        "name=\"Uf_insp_item\">AbutmentHeight</PARAMETER><PARAMETER "
        "name=\"Uf_tooth_type\">Default</PARAMETER><PARAMETER "
        "name=\"Uf_apply_cond\">Default</PARAMETER></RECORD></TOOTH></QUORVANE_CASE_XML_2_4>\n");
    for (const char* name : {"screws.xml", "interfacescrewxref.xml", "interface-xref.xml", "blanks.xml"})
        TempFolder::write((at / name).string(), TempFolder::read(catalogues + "/" + name));

    // The case root's two constants have no built-in value.
    setEnv("QUORVANE_APP", "app");
    setEnv("QUORVANE_PUBLIC", folder);
    fs::create_directories(at / "app");
    TempFolder::write((at / "app" / "defaults.txt").string(),
                      TempFolder::read(shippedDefaults) +
                          "*Constants*EpsMinFilletRadius: 0.35\n*Constants*EpsMaxTaperAngle: 12.5\n" +
                          generated.settings);
    Session::reset();
    if (Config::overrideItem("Workflow", "System", "NULL") != 0)
        throw std::runtime_error("no workflow system setting");
    setEnv("QUORVANE_DATA_DIR", (at / "data").string());
    setEnv("XDG_CACHE_HOME", (at / "cache").string());

    // The implant's interface in the catalogue.
    XmlCaseDAO* interfaces =
        XmlCaseDAO::getInstance(false, (at / "interfaceparameters.xml").string().c_str());
    interfaces->LoadFile();
    const XmlValueMap values{{"Uf_interface_id", "4"},     {"Uf_implant_id", "12"},
                             {"Uf_name", "Titanium"},      {"Uf_interface_dia", "4.1"},
                             {"Uf_cbore_dia", "3.0"},      {"Uf_cbore_height", "1.2"},
                             {"Uf_leadin_dia", "3.6"},     {"Uf_leadin_height", "0.3"},
                             {"Uf_leadin_dia_2nd", "4.0"}, {"Uf_leadin_height_2nd", "0.4"}};
    if (interfaces->insertRecord(2147483647, "ozt_interface_parameters", values) != int(values.size()) ||
        !interfaces->SaveFile())
        throw std::runtime_error("the interface catalogue cannot be written");

    const int caseNumber = generated.caseNumber;
    std::unique_ptr<PreferenceDAO> preferences(PreferenceDAOFactory::getDAO(""));
    if (!preferences)
        throw std::runtime_error("no preference access");
    XmlBusinessOptionsCoOptionDAO options("test.SE");
    for (int tooth : generated.teeth)
    {
        for (const auto& [code, value] :
             {std::pair<const char*, const char*>{"IMPLANT", "12"}, {"INTERFACE", "4"}})
            if (!options.create(std::make_shared<TqdCoOption>(toCoNum(caseNumber), tooth, code, value)))
                throw std::runtime_error("the order options cannot be written");
        preferences->create(caseNumber, tooth, Preference());
    }
    std::unique_ptr<TransformerDAO> transformers(TransformerDAOFactory::getDAO(""));
    if (!transformers)
        throw std::runtime_error("no transformer access");
    for (int castItem = 101; castItem <= 106; ++castItem)
    {
        XmlCaseToothIndexDAO(std::string("test.SE")).create(caseNumber, castItem);
        transformers->create(caseNumber, castItem, translationRecord(0, 0, 0), "ZPR6 Operation");
    }
    const std::string number = std::to_string(caseNumber);
    for (const char* cast : {"upper", "lower"})
        writeCube(at / "data" / "Test" / "scans" / number / (number + "-" + cast + ".stl"), 1.0);
    XmlCaseDAO::clearCache();
}

// Points the environment away from the folder again.
inline void leaveGeneratedCaseFolder()
{
    setEnv("QUORVANE_DATA_DIR", "");
    setEnv("XDG_CACHE_HOME", "");
    setEnv("QUORVANE_PUBLIC", "");
    Session::reset();
    DetermineMaterial::clearAnswers();
}

} // namespace KTV::test
