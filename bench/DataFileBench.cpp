// Loading, saving and updating a case data file of realistic size (32 teeth x 12 records x 60
// parameters, about 1.5 MB), plain and enciphered, against a bare Xerces parse and pugixml; a
// tooth's records inserted by the thousand.
#include "data/files/Crypto.h"
#include "data/files/XmlFileProxy.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{
// Each CaseFile gets this same pair, so a file that the fixture enciphered can be read back by the
// proxies of the later benchmarks.
const std::string keyText = "4567cdef89ab0123";
const std::string ivText = "ba98321076543fed";

class CaseFile : public KTV::XmlFileProxy
{
public:
    CaseFile(const std::string& path, bool enciphered)
        : XmlFileProxy(enciphered, path.c_str(), keyText, ivText)
    {
    }
    const char* getDocumentTypeName() const override { return "QUORVANE_CASE_XML"; }
    const char* getDocumentElementName() const override { return "QUORVANE_CASE_XML_2_4"; }
};

struct Fixture
{
    std::filesystem::path folder;
    std::string plainPath;
    std::string cipherPath;
    std::string plainBytes;
    std::vector<std::string> ids;

    // Writes the same records to a plain and an enciphered file: 32 x 12 = 384 records, each with
    // 60 parameters and a Uf_seq, or 23,424 values per file.
    Fixture()
    {
        // The process number in the name keeps two runs at the same time out of each other's
        // files, which the destructor deletes with the folder.
        folder = std::filesystem::temp_directory_path() / ("ktv-bench-data-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        plainPath = (folder / "case.xml").string();
        cipherPath = (folder / "case.qmf").string();
        for (bool enciphered : {false, true})
        {
            CaseFile proxy(enciphered ? cipherPath : plainPath, enciphered);
            // Called before the first insert although no file has been saved yet, just as the
            // other benchmarks load a proxy before they use its records.
            proxy.LoadFile();
            for (int tooth = 1; tooth <= 32; ++tooth)
                for (int record = 0; record < 12; ++record)
                {
                    KTV::XmlValueMap values;
                    // Values vary with parameter and record. Parameter 7 of record 3 is
                    // 0.123456789 x 10, which to_string rounds to six decimals as "1.234568".
                    for (int p = 0; p < 60; ++p)
                        values["Uf_parameter_" + std::to_string(p)] =
                            std::to_string(0.123456789 * (p + record));
                    values["Uf_seq"] = "0";
                    proxy.insertRecord(tooth, "ozt_record_" + std::to_string(record), values);
                }
            proxy.SaveFile();
            // Ids are taken from the plain file only, the one HundredUpdatesByUuid opens. One
            // record of this name was inserted per tooth, which makes 32 ids.
            if (!enciphered)
                for (const KTV::XmlRecord& r : proxy.getAllRecords("ozt_record_3"))
                    ids.push_back(r.getId());
        }
        // Read after the loop has saved the file, and in binary, so the size matches the bytes on
        // disk. The bare parsers work on this copy and the throughput figures use its length.
        std::ifstream in(plainPath, std::ios::binary);
        plainBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
};

Fixture& fixture()
{
    // Made once and shared; the folder is removed when the static is destroyed at exit.
    static Fixture f;
    return f;
}

void LoadPlain(benchmark::State& state)
{
    // Builds the files before timing starts, so their creation is not charged to the first load.
    fixture();
    for (auto _ : state)
    {
        CaseFile proxy(fixture().plainPath, false);
        benchmark::DoNotOptimize(proxy.LoadFile());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fixture().plainBytes.size()));
}

void LoadEnciphered(benchmark::State& state)
{
    for (auto _ : state)
    {
        CaseFile proxy(fixture().cipherPath, true);
        benchmark::DoNotOptimize(proxy.LoadFile());
    }
    // Counted in plain bytes rather than the enciphered size, so the rate can be set directly
    // against LoadPlain.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fixture().plainBytes.size()));
}

void BareXercesParse(benchmark::State& state)
{
    using namespace XERCES_CPP_NAMESPACE;
    CaseFile init("", false); // starts the XML library
    DOMImplementation* implementation = DOMImplementationRegistry::getDOMImplementation(u"LS");
    const std::string& bytes = fixture().plainBytes;
    for (auto _ : state)
    {
        // A new parser each time, as the parser owns the document it returns; release below frees
        // both, so documents do not pile up.
        DOMLSParser* parser = implementation->createLSParser(DOMImplementationLS::MODE_SYNCHRONOUS, nullptr);
        // The last argument says that the source does not own the buffer, which belongs to the
        // fixture and serves the next iteration too.
        MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes.data()), bytes.size(), "bench",
                                 false);
        // False again leaves ownership outside. The wrapper would otherwise delete a source that
        // lives on the stack.
        Wrapper4InputSource input(&source, false);
        benchmark::DoNotOptimize(parser->parse(&input));
        parser->release();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void PugixmlParse(benchmark::State& state)
{
    const std::string& bytes = fixture().plainBytes;
    for (auto _ : state)
    {
        pugi::xml_document document;
        // load_buffer parses a private copy, so the shared bytes stay unchanged for later
        // iterations; the in-place variant would write into them.
        benchmark::DoNotOptimize(document.load_buffer(bytes.data(), bytes.size()));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void Save(benchmark::State& state)
{
    // Argument 0 saves the plain file and 1 the enciphered one.
    bool enciphered = state.range(0) != 0;
    CaseFile proxy(enciphered ? fixture().cipherPath : fixture().plainPath, enciphered);
    // Loaded once outside the loop, so only the saving is measured.
    proxy.LoadFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(proxy.SaveFile());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fixture().plainBytes.size()));
}

void Cipher(benchmark::State& state)
{
    // 16 << 20 is 16,777,216 bytes, large enough for the cipher's own work to outweigh the call
    // around it.
    std::string plain(16 << 20, 'x');
    KTV::Crypto crypto(keyText, ivText);
    for (auto _ : state)
    {
        std::string out;
        // Reserves the plain size and 16 bytes more, so output that grows by up to that much needs
        // no reallocation while the clock runs.
        out.reserve(plain.size() + 16);
        if (state.range(0) == 0)
            crypto.encrypt(plain, out);
        else
        {
            // For argument 1 the cipher text is prepared with the clock stopped, so that only
            // decrypt is timed.
            state.PauseTiming();
            std::string cipher;
            crypto.encrypt(plain, cipher);
            state.ResumeTiming();
            crypto.decrypt(cipher, out);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(plain.size()));
}

void HundredUpdatesByUuid(benchmark::State& state)
{
    CaseFile proxy(fixture().plainPath, false);
    proxy.LoadFile();
    const std::vector<std::string>& ids = fixture().ids;
    int round = 0;
    for (auto _ : state)
    {
        // The 32 ids are used in turn: i = 32 starts again at the first, so 100 updates touch each
        // id three times and the first four once more.
        for (int i = 0; i < 100; ++i)
            proxy.updateRecord(ids[size_t(i) % ids.size()], {{"Uf_parameter_7", std::to_string(round + i)}});
        // Shifts the values of the next round. The first id ends round 0 at 96 and starts round 1
        // at 1, so the update always brings a changed value.
        ++round;
    }
}
// One tooth's records inserted one by one, each after a look-up of the tooth's index record by
// name, as each order option's create finds its case tooth: linear in the records.
void InsertsAfterTheirToothsLookUp(benchmark::State& state)
{
    for (auto _ : state)
    {
        // A new proxy each iteration, so the tooth starts out with its index record alone and the
        // record count depends only on the argument.
        CaseFile file("", false);
        file.LoadFile();
        file.insertRecord(8, "ccg_case_tooth_index", {{"case_tooth_id", "1"}});
        for (int64_t k = 0; k < state.range(0); ++k)
        {
            benchmark::DoNotOptimize(file.getRecords(8, "ccg_case_tooth_index"));
            file.insertRecord(8, "ccg_business_options_co_options",
                              {{"opt_code", "NOTE" + std::to_string(k)}, {"opt_value", "1"}});
        }
    }
    state.SetComplexityN(state.range(0));
}
} // namespace

BENCHMARK(LoadPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadEnciphered)->Unit(benchmark::kMillisecond);
BENCHMARK(BareXercesParse)->Unit(benchmark::kMillisecond);
BENCHMARK(PugixmlParse)->Unit(benchmark::kMillisecond);
BENCHMARK(Save)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Cipher)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(HundredUpdatesByUuid)->Unit(benchmark::kMillisecond);
// The sizes run are 1000, 1024, 2048, 4096 and 8000, as the range adds the powers of two between
// its ends. Linear cost makes the last about 8 times the first; a look-up that scanned all earlier
// inserts would tend towards 64 times.
BENCHMARK(InsertsAfterTheirToothsLookUp)
    ->RangeMultiplier(2)
    ->Range(1000, 8000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
