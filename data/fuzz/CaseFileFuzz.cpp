// libFuzzer entry: the input as a deciphered case file ("1001.xml" of a plain case-file pool),
// read by the record families an opened case reads: both sides' options, the case-tooth index,
// then per indexed tooth its placement, preference and crown, margin, abutment and restoration
// records. Errors the families report (their exceptions, default records) are answers; a crash,
// a sanitizer report or an escaping exception of another kind is a finding. With
// KTV_FUZZ_WRITE_SEEDS set to a folder, the first call writes there a case file the families
// themselves stored.

#include "data/access/ConnectionManager.h"
#include "data/design/AbutmentParametersDAOs.h"
#include "data/design/CrownParametersDAOs.h"
#include "data/design/MarginParametersDAOs.h"
#include "data/design/RestorationDAOs.h"
#include "data/design/TransformerDAOs.h"
#include "data/files/XmlCaseDAO.h"
#include "data/options/CoOptionDAOs.h"
#include "data/options/TqdCoOption.h"
#include "data/orders/CaseToothIndexDAOs.h"
#include "data/orders/OrderNumberText.h"
#include "data/settings/PreferenceDAOs.h"

#include "FuzzFolderFiles.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

const int kCase = 1001;
const char* const kPool = "fuzzcase";

struct CaseFolder
{
    CaseFolder()
    {
        folder = fs::temp_directory_path() / ("case-file-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        const std::string pools =
            std::string(kPool) + ".url=DRIVER={XML File};PATH=" + folder.string() + "\n";
        KTV::DesignConnectionManager::getInstance()->addPools(pools);
        KTV::BusinessConnectionManager::getInstance()->addPools(pools);
    }
    ~CaseFolder()
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    fs::path caseFile() const { return folder / (std::to_string(kCase) + ".xml"); }

    // A case of two implant teeth and one cast, stored through the families (which index the teeth).
    void writeSeed(const fs::path& to) const
    {
        fs::remove(caseFile());
        KTV::XmlCaseDAO::clearCache();
        KTV::XmlBusinessOptionsCoOptionDAO options(kPool);
        KTV::XmlTransformerDAO transformers(kPool);
        KTV::XmlPreferenceDAO preferences(kPool);
        KTV::XmlCrownParametersDAO crowns(kPool);
        KTV::XmlMarginParametersDAO margins(kPool);
        for (int tooth : {8, 30})
        {
            options.create(std::make_shared<KTV::TqdCoOption>(KTV::toCoNum(kCase), tooth, "IMPLANT", "12"));
            options.create(std::make_shared<KTV::TqdCoOption>(KTV::toCoNum(kCase), tooth, "INTERFACE", "4"));
            preferences.create(kCase, tooth, KTV::Preference());
            KTV::CrownParameters crown;
            crown.initializePosterior();
            crowns.create(kCase, tooth, crown);
            margins.create(kCase, tooth, KTV::MarginParameters());
        }
        KTV::Transformer identity;
        identity.m[0] = identity.m[5] = identity.m[10] = identity.m[15] = 1.0;
        transformers.create(kCase, 101, identity, "ZPR6 Operation", "");
        transformers.create(kCase, 8, identity, "", "");
        KTV::XmlCaseDAO::clearCache();
        fs::copy_file(caseFile(), to / "seed-two-implants.xml", fs::copy_options::overwrite_existing);
    }

    fs::path folder;
};

void readCase()
{
    for (int side = 0; side < 2; ++side)
    {
        std::unique_ptr<KTV::CoOptionDAO> options;
        if (side == 0)
            options = std::make_unique<KTV::XmlBusinessOptionsCoOptionDAO>(kPool);
        else
            options = std::make_unique<KTV::XmlDesignOptionsCoOptionDAO>(kPool);
        options->clearCache(kCase);
        try
        {
            for (const auto& option : options->read(kCase))
                (void)option->getRemoteScanType();
            options->read(KTV::toCoNum(kCase), 8, "IMPLANT");
        }
        catch (const std::exception&)
        {
        }
        options->clearCache(kCase);
    }
    KTV::XmlCaseToothIndexDAO index(kPool);
    std::vector<KTV::CaseToothIndex> teeth;
    try
    {
        teeth = index.read(std::to_string(kCase));
    }
    catch (const std::exception&)
    {
        return;
    }
    KTV::XmlTransformerDAO transformers(kPool);
    KTV::XmlPreferenceDAO preferences(kPool);
    KTV::XmlCrownParametersDAO crowns(kPool);
    KTV::XmlMarginParametersDAO margins(kPool);
    KTV::XmlAbutmentParametersDAO abutments(kPool);
    KTV::XmlRestorationDAO restorations(kPool);
    int budget = 8;
    for (const KTV::CaseToothIndex& entry : teeth)
    {
        if (--budget < 0)
            break;
        const int tooth = entry.getToothNum();
        const auto attempt = [](auto&& read)
        {
            try
            {
                read();
            }
            catch (const std::exception&)
            {
            }
        };
        attempt([&] { transformers.read(kCase, tooth, nullptr, nullptr); });
        attempt([&] { preferences.read(kCase, tooth); });
        attempt([&] { crowns.read(kCase, tooth); });
        attempt([&] { margins.read(kCase, tooth); });
        attempt([&] { abutments.read(kCase, tooth); });
        attempt([&] { restorations.read(kCase, tooth, nullptr); });
        attempt([&] { index.find(kCase, tooth); });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const CaseFolder folder;
    fuzz::writeSeedsOnce([](const fs::path& to) { folder.writeSeed(to); });
    fuzz::writeWholeFile(folder.caseFile(), std::string(reinterpret_cast<const char*>(data), size));
    KTV::XmlCaseDAO::clearCache();
    readCase();
    KTV::XmlCaseDAO::clearCache();
    return 0;
}
