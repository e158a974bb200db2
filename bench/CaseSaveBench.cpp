// Saving an opened 28-tooth implant case through the product's case editor (every record of every
// unit, the inspection report), against one write of the case's design file. The save stays within
// five times the single write.
#include "PeerRatios.h"

#include "data/files/XmlCaseDAO.h"
#include "data/tests/support/FileWriteCounter.h"
#include "data/tests/support/TempFolder.h"
#include "editor/CommandManager.h"
#include "editor/OpenCaseCommand.h"
#include "editor/SaveCaseCommand.h"
#include "editor/tests/GeneratedCaseFolder.h"
#include "services/Environment.h"
#include "services/Session.h"

#include <benchmark/benchmark.h>

#include <log4cxx/logger.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int caseNumber = 4711;

std::vector<int> teeth()
{
    std::vector<int> list;
    for (int tooth = 1; tooth <= 32; ++tooth)
        if (tooth % 16 != 1 && tooth % 16 != 0)
            list.push_back(tooth);
    return list;
}

// The case opened once for the process; the folder goes with it.
struct OpenedCase
{
    std::filesystem::path folder;
    brandel::CommandManager bus{"commandManager"};
    std::unique_ptr<KTV::test::ProductCaseEditor> editor;

    OpenedCase()
    {
        folder =
            std::filesystem::temp_directory_path() / ("ktv-bench-case-save-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "root" / "conf");
        const std::string secrets = (folder / "root" / "conf" / "secrets.txt").string();
        KTV::test::TempFolder::write(secrets, "*Crypto*Key:0123456789abcdef\n*Crypto*IV:fedcba9876543210\n");
        ::chmod(secrets.c_str(), 0600);
        KTV::setEnv("QUORVANE_ENV", "test");
        KTV::setEnv("QUORVANE_FACILITY", "SE");
        KTV::setEnv("QUORVANE_ROOT", (folder / "root").string());
        KTV::Session::reset();
        KTV::test::useGeneratedCaseFolder(folder.string(), {caseNumber, teeth(), ""}, KTV_SHIPPED_DEFAULTS,
                                          KTV_CATALOGUE_FIXTURES);
        editor = std::make_unique<KTV::test::ProductCaseEditor>("Editor");
        brandel::OpenCaseCommand open(caseNumber);
        bus.send(open, "Editor");
    }
    ~OpenedCase()
    {
        editor.reset();
        KTV::test::leaveGeneratedCaseFolder();
        KTV::XmlCaseDAO::clearCache();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string caseFile() const { return (folder / (std::to_string(caseNumber) + ".xml")).string(); }
};

OpenedCase& openedCase()
{
    static OpenedCase instance;
    return instance;
}

// Runs the saves with the case file's writes counted; sets documentWritesPerSave.
template <class Save> void countWrites(benchmark::State& state, const OpenedCase& opened, const Save& save)
{
    const std::filesystem::path caseFile(opened.caseFile());
    KTV::test::FileWriteCounter counter(opened.folder.string());
    if (!counter.ok() || !opened.editor || !opened.editor->getCaseModel())
    {
        state.SkipWithError("the case is not open or its folder cannot be watched");
        return;
    }
    std::size_t writes = 0;
    for (auto _ : state)
    {
        save();
        state.PauseTiming();
        writes += counter.take()[caseFile.filename().string()];
        state.ResumeTiming();
    }
    state.counters["documentWritesPerSave"] = double(writes) / double(state.iterations());
    state.counters["bytes"] = double(std::filesystem::file_size(caseFile));
}

void BM_SaveOpenedCase(benchmark::State& state)
{
    OpenedCase& opened = openedCase();
    countWrites(state, opened,
                [&]
                {
                    brandel::SaveCaseCommand save;
                    opened.bus.send(save, "Editor");
                    if (!save.succeeded)
                        state.SkipWithError("the save failed");
                });
    state.counters["teeth"] = double(teeth().size());
}
BENCHMARK(BM_SaveOpenedCase)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The reference: one serialisation and write of the same document.
void BM_SingleCaseDocumentWrite(benchmark::State& state)
{
    OpenedCase& opened = openedCase();
    KTV::XmlCaseDAO* file = KTV::XmlCaseDAO::getInstance(false, opened.caseFile().c_str());
    file->LoadFile();
    countWrites(state, opened, [&] { benchmark::DoNotOptimize(file->writeFile()); });
}
BENCHMARK(BM_SingleCaseDocumentWrite)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    // Unconfigured, every design step would format its debug lines.
    log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getWarn());
    return KTV::bench::runWithRatios(argc, argv,
                                     {{"BM_SaveOpenedCase/repeats:5", "BM_SingleCaseDocumentWrite/repeats:5",
                                       5.0, "save <= 5 x one document write"}});
}
