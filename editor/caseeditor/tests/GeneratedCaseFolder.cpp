/*
 * Fills one folder with a whole generated case, so that the product's editor can open it, and
 * later points the process away from it. useGeneratedCaseFolder first directs the connection pools
 * at the folder, then writes the catalogues and settings, and last the order records, placements
 * and scans. The records come after the pools because the DAOs reach the folder by the pool name
 * "test.SE". Pools, environment variables and the session belong to the process, so a test that
 * uses the folder ends with leaveGeneratedCaseFolder.
 */
#include "editor/caseeditor/tests/GeneratedCaseFolder.h"

#include "TempFolder.h"
#include "data/access/ConnectionManager.h"
#include "data/design/TransformerDAO.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/files/Crypto.h"
#include "data/files/XmlCaseDAO.h"
#include "data/material/DetermineMaterial.h"
#include "data/options/CoOptionDAOs.h"
#include "data/options/TqdCoOption.h"
#include "data/orders/CaseToothIndexDAOs.h"
#include "data/orders/OrderNumberText.h"
#include "data/settings/PreferenceDAOFactory.h"
#include "editor/case/QuorvaneCaseModel.h"
#include "editor/case/tests/ScanFixtures.h"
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

std::unique_ptr<brandel::CaseModel> ProductCaseEditor::createCaseModel(int caseNumber)
{
    auto model = std::make_unique<brandel::QuorvaneCaseModel>("CaseModel", brandel::CaseId(caseNumber));
    model->create();
    return model;
}

void addOrderOption(const GeneratedCase& generated, const OrderOption& option)
{
    std::unique_ptr<CoOptionDAO> options;
    // The DAO kind follows the same flag that chose the pool's driver, since both name the one
    // pool "test.SE" and an option written in the other form would not be read.
    if (generated.enciphered)
        options = std::make_unique<QmfBusinessOptionsCoOptionDAO>("test.SE");
    else
        options = std::make_unique<XmlBusinessOptionsCoOptionDAO>("test.SE");
    // A refused write becomes an exception, so a test cannot go on with an order that lacks an
    // option.
    if (!options->create(std::make_shared<TqdCoOption>(toCoNum(generated.caseNumber), option.tooth,
                                                       option.code, option.value)))
        throw std::runtime_error("the order option " + option.code + " cannot be written");
}

void useGeneratedCaseSettings(const std::string& folder, const std::string& shippedDefaults,
                              const std::string& lines)
{
    const std::filesystem::path at(folder);
    setEnv("QUORVANE_APP", "app");
    setEnv("QUORVANE_PUBLIC", folder);
    std::filesystem::create_directories(at / "app");
    // The constants are appended straight to the shipped text, which therefore has to end in a
    // newline, or the first constant would run into its last line. The caller's lines come last
    // and need their own line ends.
    TempFolder::write((at / "app" / "defaults.txt").string(),
                      TempFolder::read(shippedDefaults) +
                          "*Constants*EpsMinFilletRadius: 0.35\n*Constants*EpsMaxTaperAngle: 12.5\n"
                          "*Constants*Titanium.ToolRadiusE: 0.95\n*Constants*Zirconia.ToolRadiusE: 0.95\n" +
                          lines);
    // The reset follows the variables and the file, so the store built next reads both.
    Session::reset();
}

void useGeneratedCaseFolder(const std::string& folder, const GeneratedCase& generated,
                            const std::string& shippedDefaults, const std::string& catalogues)
{
    namespace fs = std::filesystem;
    const fs::path at(folder);
    const bool enciphered = generated.enciphered;
    // The folder is the pool "test.SE" and each manager's default pool: a manager made by an earlier
    // test of the program under other settings has a default of another name.
    const std::string url =
        std::string(".url=DRIVER={") + (enciphered ? "QMF" : "XML") + " File};PATH=" + folder + "\n";
    // For plain files in /tmp/c and a default pool named P, a manager gets two lines:
    // "test.SE.url=DRIVER={XML File};PATH=/tmp/c" and "P.url=DRIVER={XML File};PATH=/tmp/c".
    for (ConnectionManager* manager :
         {static_cast<ConnectionManager*>(DesignConnectionManager::getInstance()),
          static_cast<ConnectionManager*>(BusinessConnectionManager::getInstance())})
        manager->addPools("test.SE" + url + manager->getDefaultPoolName() + url);
    // One release for each getInstance in the loop above.
    DesignConnectionManager::releaseInstance();
    BusinessConnectionManager::releaseInstance();
    DetermineMaterial::clearAnswers();
    // Text files in both forms: the pool reads the one of its kind.
    const auto writeBoth = [&at](const std::string& xmlName, const std::string& text)
    {
        TempFolder::write((at / xmlName).string(), text);
        std::string cipher;
        Crypto(getCipherKeyText(), getCipherIvText()).encrypt(text, cipher);
        // Cuts the four characters of ".xml" and puts ".qmf" in their place: "screws.xml" gives
        // "screws.qmf". A name passed in needs an extension of that length.
        TempFolder::write((at / (xmlName.substr(0, xmlName.size() - 4) + ".qmf")).string(), cipher);
    };
    writeBoth("inspectioncriteria.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QUORVANE_CASE_XML_2_4><TOOTH "
              "number=\"2147483647\"><RECORD name=\"ozt_inspection_criteria\"><PARAMETER "
              "name=\"Uf_insp_item\">AbutmentHeight</PARAMETER><PARAMETER "
              "name=\"Uf_tooth_type\">Default</PARAMETER><PARAMETER "
              "name=\"Uf_apply_cond\">Default</PARAMETER></RECORD></TOOTH></QUORVANE_CASE_XML_2_4>\n");
    for (const char* name : {"screws.xml", "interfacescrewxref.xml", "interface-xref.xml", "blanks.xml"})
        writeBoth(name, TempFolder::read(catalogues + "/" + name));

    // The application's settings root keeps the cipher secrets.
    fs::create_directories(at / "root" / "app" / "conf");
    // copy_file makes no folders, hence the call before it, and it throws on an existing target
    // unless told to overwrite, which a second setup of the same folder would meet.
    fs::copy_file(at / "root" / "conf" / "secrets.txt", at / "root" / "app" / "conf" / "secrets.txt",
                  fs::copy_options::overwrite_existing);
    useGeneratedCaseSettings(folder, shippedDefaults, generated.settings);
    if (Config::overrideItem("Workflow", "System", "NULL") != 0)
        throw std::runtime_error("no workflow system setting");
    setEnv("QUORVANE_DATA_DIR", (at / "data").string());
    setEnv("XDG_CACHE_HOME", (at / "cache").string());

    // The implant's interface in the catalogue.
    XmlCaseDAO* interfaces = XmlCaseDAO::getInstance(
        enciphered,
        (at / (enciphered ? "interfaceparameters.qmf" : "interfaceparameters.xml")).string().c_str());
    // The result is not looked at here; the insert and the save below decide whether the catalogue
    // is usable.
    interfaces->LoadFile();
    // Interface 4 and implant 12 are the values that the INTERFACE and IMPLANT options of the
    // teeth carry further down, so the ids have to change in both places together.
    const XmlValueMap values{{"Uf_interface_id", "4"},     {"Uf_implant_id", "12"},
                             {"Uf_name", "Titanium"},      {"Uf_interface_dia", "4.1"},
                             {"Uf_cbore_dia", "3.0"},      {"Uf_cbore_height", "1.2"},
                             {"Uf_leadin_dia", "3.6"},     {"Uf_leadin_height", "0.3"},
                             {"Uf_leadin_dia_2nd", "4.0"}, {"Uf_leadin_height_2nd", "0.4"}};
    // The insert has to report all ten values; the file is saved only when it does.
    if (interfaces->insertRecord(2147483647, "ozt_interface_parameters", values) != int(values.size()) ||
        !interfaces->SaveFile())
        throw std::runtime_error("the interface catalogue cannot be written");

    const int caseNumber = generated.caseNumber;
    std::unique_ptr<PreferenceDAO> preferences(PreferenceDAOFactory::getDAO(""));
    if (!preferences)
        throw std::runtime_error("no preference access");
    // Teeth {8, 9, 24} give six options and three default preferences before the case's further
    // options are added.
    for (int tooth : generated.teeth)
    {
        addOrderOption(generated, {tooth, "IMPLANT", "12"});
        addOrderOption(generated, {tooth, "INTERFACE", "4"});
        preferences->create(caseNumber, tooth, Preference());
    }
    for (const OrderOption& option : generated.options)
        addOrderOption(generated, option);
    std::unique_ptr<TransformerDAO> transformers(TransformerDAOFactory::getDAO(""));
    if (!transformers)
        throw std::runtime_error("no transformer access");
    // Six cast items are written whatever casts the case names, each with an index entry and a
    // placement of zero translation.
    for (int castItem = 101; castItem <= 106; ++castItem)
    {
        if (enciphered)
            QmfCaseToothIndexDAO(std::string("test.SE")).create(caseNumber, castItem);
        else
            XmlCaseToothIndexDAO(std::string("test.SE")).create(caseNumber, castItem);
        transformers->create(caseNumber, castItem, translationRecord(0, 0, 0), "ZPR6 Operation");
    }
    // Case 12347 with the cast "upper" gives data/Test/scans/12347/12347-upper.stl.
    const std::string number = std::to_string(caseNumber);
    // Cube scans 100 mm away from the units: no scan shape reaches a margin.
    for (const std::string& cast : generated.casts)
        writeCube(at / "data" / "Test" / "scans" / number / (number + "-" + cast + ".stl"), 1.0, 100.0);
    // The interface catalogue was changed through a DAO taken from getInstance; after this call
    // the pointer to it is not used again.
    XmlCaseDAO::clearCache();
}

void leaveGeneratedCaseFolder()
{
    // The variables are set to empty before the reset, so settings read afterwards no longer come
    // from the folder. QUORVANE_APP is not touched and keeps the value "app".
    setEnv("QUORVANE_DATA_DIR", "");
    setEnv("XDG_CACHE_HOME", "");
    setEnv("QUORVANE_PUBLIC", "");
    Session::reset();
    DetermineMaterial::clearAnswers();
}

} // namespace KTV::test
