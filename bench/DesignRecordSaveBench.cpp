// Saving the design records of a synthetic 28-tooth case through the enciphered case-file back
// ends (update of every stored record, as the editor's save does), record by record and inside
// one save scope, against one write of the same document. The scope's save stays within five
// times the single write.
#include "data/access/ConnectionManager.h"
#include "data/design/AbutmentParametersDAOs.h"
#include "data/design/CrownParametersDAOs.h"
#include "data/design/MarginParametersDAOs.h"
#include "data/design/TransformParametersDAOs.h"
#include "data/files/CaseFileSaveScope.h"
#include "data/files/XmlCaseDAO.h"
#include "services/Environment.h"
#include "services/Session.h"

#include "BenchCaseFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace
{
constexpr int caseNumber = 4711;

struct StoredCase
{
    std::filesystem::path folder;
    std::vector<KTV::TransformParameters> transforms;
    std::vector<KTV::CrownParameters> crowns;
    std::vector<KTV::MarginParameters> margins;
    std::vector<KTV::AbutmentParameters> abutments;

    StoredCase()
    {
        folder = KTV::bench::makeBenchCaseFolder("design");
        KTV::DesignConnectionManager::getInstance()->addPools(
            "bench.url=DRIVER={QMF File};PATH=" + (folder / "cases").string() + "\n");
        KTV::QmfTransformParametersDAO transformDao("bench");
        KTV::QmfCrownParametersDAO crownDao("bench");
        KTV::QmfMarginParametersDAO marginDao("bench");
        KTV::QmfAbutmentParametersDAO abutmentDao("bench");
        for (int tooth : KTV::bench::twentyEightTeeth())
        {
            KTV::CrownParameters crown;
            crown.setPcaCoef(std::vector<double>(40, 0.25));
            crown.setTextureMap(std::vector<double>(2000, 0.5));
            transforms.push_back(transformDao.create(caseNumber, tooth, KTV::TransformParameters()));
            transforms.push_back(transformDao.create(caseNumber, tooth + 200, KTV::TransformParameters()));
            crowns.push_back(crownDao.create(caseNumber, tooth + 200, crown));
            margins.push_back(marginDao.create(caseNumber, tooth + 400, KTV::MarginParameters()));
            abutments.push_back(abutmentDao.create(caseNumber, tooth, KTV::AbutmentParameters()));
        }
    }
    ~StoredCase()
    {
        KTV::XmlCaseDAO::clearCache();
        KTV::DesignConnectionManager::releaseInstance();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string caseFile() const
    {
        return (folder / "cases" / (std::to_string(caseNumber) + ".qmf")).string();
    }
};

StoredCase& storedCase()
{
    static StoredCase instance;
    return instance;
}

// Updates every record of the case through its data access object, as the editor's save does;
// the number of updates that succeeded.
std::size_t updateEveryRecord(const StoredCase& stored)
{
    KTV::QmfTransformParametersDAO transformDao("bench");
    KTV::QmfCrownParametersDAO crownDao("bench");
    KTV::QmfMarginParametersDAO marginDao("bench");
    KTV::QmfAbutmentParametersDAO abutmentDao("bench");
    std::size_t updated = 0;
    for (const auto& record : stored.transforms)
        updated += transformDao.update(record);
    for (const auto& record : stored.crowns)
        updated += crownDao.update(record);
    for (const auto& record : stored.margins)
        updated += marginDao.update(record);
    for (const auto& record : stored.abutments)
        updated += abutmentDao.update(record);
    return updated;
}

// Record by record: each update writes the whole enciphered document.
void BM_SaveCaseThroughDataAccessObjects(benchmark::State& state)
{
    StoredCase& stored = storedCase();
    std::size_t updated = 0;
    KTV::bench::countCaseFileWrites(state, stored.caseFile(), [&] { updated += updateEveryRecord(stored); });
    state.counters["recordsPerSave"] = double(updated) / double(state.iterations());
    state.counters["bytes"] = double(std::filesystem::file_size(stored.caseFile()));
}
BENCHMARK(BM_SaveCaseThroughDataAccessObjects)->Unit(benchmark::kMillisecond);

// The same updates inside one save scope: the case file is written once, when the scope closes.
void BM_SaveCaseInOneSaveScope(benchmark::State& state)
{
    StoredCase& stored = storedCase();
    std::size_t updated = 0;
    KTV::bench::countCaseFileWrites(state, stored.caseFile(),
                                    [&]
                                    {
                                        KTV::CaseFileSaveScope scope;
                                        updated += updateEveryRecord(stored);
                                        if (!scope.close())
                                            state.SkipWithError("the case file could not be written");
                                    });
    state.counters["recordsPerSave"] = double(updated) / double(state.iterations());
}
BENCHMARK(BM_SaveCaseInOneSaveScope)->Unit(benchmark::kMillisecond);

// The reference: one serialisation and one cipher pass of the same document.
void BM_SingleDocumentWrite(benchmark::State& state)
{
    StoredCase& stored = storedCase();
    KTV::XmlCaseDAO* file = KTV::XmlCaseDAO::getInstance(true, stored.caseFile().c_str());
    file->LoadFile();
    KTV::bench::countCaseFileWrites(state, stored.caseFile(),
                                    [&] { benchmark::DoNotOptimize(file->SaveFile()); });
}
BENCHMARK(BM_SingleDocumentWrite)->Unit(benchmark::kMillisecond);
} // namespace
