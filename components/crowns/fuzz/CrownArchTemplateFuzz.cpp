// libFuzzer entry: one file of a crown-arch template folder replaced by the input, the other 83
// as written here (identity placements, default posterior and anterior records). Byte 0 picks the
// position (0-27), byte 1 the file (".tfm", ".stm", ".prm"); the rest is the file. A load that
// fails keeps valid (default) records at the failed position; one that succeeds reads back through
// the record writers. With KTV_FUZZ_WRITE_SEEDS set to a folder, the first call writes seeds there.

#include "components/crowns/CrownArchComp.h"
#include "data/records/CrownParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/ToothUnitParameters.h"

#include "FuzzFolderFiles.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

const char* const kEndings[3] = {".tfm", ".stm", ".prm"};

bool posterior(int position)
{
    const int slot = position % 14;
    return slot < 4 || slot > 9;
}

std::string baseName(int position)
{
    static const char* const classes[14] = {"Molar",    "Molar",    "Bicuspid", "Bicuspid", "Canine",
                                            "Lateral",  "Central",  "Central",  "Lateral",  "Canine",
                                            "Bicuspid", "Bicuspid", "Molar",    "Molar"};
    char name[32];
    std::snprintf(name, sizeof(name), "%02d-%s", position < 14 ? position + 2 : position + 4,
                  classes[position % 14]);
    return name;
}

struct ArchFolder
{
    ArchFolder()
    {
        folder = fs::temp_directory_path() / ("crown-arch-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        const std::string identity = "1 0 0 0\n0 1 0 0\n0 0 1 0\n0 0 0 1\nunits mm\n";
        for (int p = 0; p < 28; ++p)
        {
            fuzz::writeWholeFile(folder / (baseName(p) + ".tfm"), identity);
            fuzz::writeWholeFile(folder / (baseName(p) + ".stm"), identity);
            KTV::CrownParameters crown;
            if (posterior(p))
                crown.initializePosterior();
            else
                crown.initializeAnterior();
            std::ostringstream text;
            text << crown << "\n" << KTV::MarginParameters() << "\n";
            fuzz::writeWholeFile(folder / (baseName(p) + ".prm"), text.str());
        }
    }
    ~ArchFolder()
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    void writeSeeds(const fs::path& to) const
    {
        // An upper molar, an upper central and a lower canine: every record kind and both arches.
        for (int p : {0, 6, 18})
            for (int kind = 0; kind < 3; ++kind)
            {
                std::string seed{char(p), char(kind)};
                seed += fuzz::readWholeFile(folder / (baseName(p) + kEndings[kind]));
                fuzz::writeWholeFile(to / ("seed-" + baseName(p) + kEndings[kind]), seed);
            }
    }

    fs::path folder;
};

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ArchFolder arch;
    fuzz::writeSeedsOnce([](const fs::path& to) { arch.writeSeeds(to); });
    if (size < 2)
        return 0;
    const int position = data[0] % 28;
    const fs::path target = arch.folder / (baseName(position) + kEndings[data[1] % 3]);
    const std::string pristine = fuzz::readWholeFile(target);
    fuzz::writeWholeFile(target, std::string(reinterpret_cast<const char*>(data) + 2, size - 2));

    KTV::CrownArchComp comp("CrownArch", brandel::CaseId(5), 0);
    if (comp.load(arch.folder.string()))
    {
        std::ostringstream text;
        const KTV::ToothUnitParameters* read = comp.getPositionParameters(position);
        require(read != nullptr);
        text << read->crownParameters << "\n" << read->marginParameters << "\n";
    }
    else
        require(comp.getPositionParameters(position) != nullptr);
    fuzz::writeWholeFile(target, pristine);
    return 0;
}
