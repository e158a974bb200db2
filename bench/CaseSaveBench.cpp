// Saving an opened 28-tooth implant case through the product's case editor (every record of every
// unit, the inspection report), against one write of the case's design file. The save stays within
// five times the single write.
#include "BenchCaseFolder.h"
#include "PeerRatios.h"

#include "data/files/XmlCaseDAO.h"
#include "editor/base/OpenCaseCommand.h"
#include "editor/base/SaveCaseCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/caseeditor/tests/GeneratedCaseFolder.h"

#include <benchmark/benchmark.h>

#include <log4cxx/logger.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int caseNumber = 4711;

// The case opened once for the process; the folder goes with it.
struct OpenedCase
{
    std::filesystem::path folder;
    brandel::CommandManager bus{"commandManager"};
    std::unique_ptr<KTV::test::ProductCaseEditor> editor;

    OpenedCase()
    {
        folder = KTV::bench::makeBenchCaseFolder("case-save");
        KTV::test::useGeneratedCaseFolder(folder.string(), {caseNumber, KTV::bench::twentyEightTeeth(), ""},
                                          KTV_SHIPPED_DEFAULTS, KTV_CATALOGUE_FIXTURES);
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

// Runs the saves with the case file's writes counted when the case is open.
template <class Save> void countWrites(benchmark::State& state, const OpenedCase& opened, const Save& save)
{
    if (!opened.editor || !opened.editor->getCaseModel())
    {
        state.SkipWithError("the case is not open");
        return;
    }
    KTV::bench::countCaseFileWrites(state, opened.caseFile(), save);
    state.counters["bytes"] = double(std::filesystem::file_size(opened.caseFile()));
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
    state.counters["teeth"] = double(KTV::bench::twentyEightTeeth().size());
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
