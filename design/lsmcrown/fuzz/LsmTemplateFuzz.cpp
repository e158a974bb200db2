// libFuzzer entry: one file of a statistical crown template folder replaced by the input, the
// others as the fixture writer makes them. Byte 0 picks the file, byte 1 the method (bits 0-1)
// and the mirrored tooth (bit 2); the rest is the file. A load that succeeds must hand out data
// whose counts and indices fit its meshes. With KTV_FUZZ_WRITE_SEEDS set to a folder, the first
// call writes one seed per file (the pristine file behind its selector bytes) there.

#include "design/lsmcrown/LSMCrownData.h"
#include "tools/fixtures/LsmTemplates.h"

#include "FuzzFolderFiles.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

const char* const kTemplate = "8"; // an incisor: its folder also holds the two incisal fields

std::vector<std::string> fileNames(const std::string& tooth)
{
    const std::string T = kTemplate;
    return {"avg-" + T + ".bin",
            "avg-d-" + T + "-s.bin",
            "avg-d-" + T + "-w.bin",
            "avg-d-" + T + "-r.bin",
            "eigval-" + T + ".dat",
            "eigvec-" + T + ".bin",
            "kmeans-" + T + ".bin",
            "default-" + tooth + ".bin",
            "default-" + tooth + "-ext.txt",
            "default-" + tooth + ".tfm",
            "boundary-indices-" + T + ".txt",
            "control-indices-" + T + ".txt",
            "proximity-to-boundary-" + T + ".txt",
            "region-indices-" + T + ".txt"};
}

struct TemplateFolder
{
    TemplateFolder() : root("lsm-template-fuzz")
    {
        KTV::fixtures::TemplateShape shape;
        shape.rows = 4;
        shape.cols = 5;
        KTV::fixtures::writeTemplate(root.acm(), kTemplate, {"8", "9"}, shape);
        folder = root.acm() / (std::string("Tooth-") + kTemplate);
    }

    void writeSeeds(const fs::path& to) const
    {
        const std::vector<std::string> names = fileNames("8");
        for (std::size_t k = 0; k < names.size(); ++k)
            for (int flags : {0, 1, 2, 6})
            {
                const std::string tooth = flags & 4 ? "9" : "8";
                const std::string name = fileNames(tooth)[k];
                std::string seed{char(k), char(flags)};
                seed += fuzz::readWholeFile(folder / name);
                fuzz::writeWholeFile(to / ("seed-" + name + "-" + std::to_string(flags)), seed);
            }
    }

    KTV::fixtures::DataRoot root;
    fs::path folder;
};

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool indicesBelow(const std::vector<std::int32_t>& indices, std::size_t count)
{
    for (std::int32_t index : indices)
        if (index < 0 || static_cast<std::size_t>(index) >= count)
            return false;
    return true;
}

// What a successful load promises its crowns.
void checkLoaded(const KTV::LSMCrownData& data, int method)
{
    const std::size_t n = data.averageMesh.points.size();
    for (const KTV::CObj3D* mesh : {&data.averageMesh, &data.defaultMesh})
        for (const KTV::IndexTriple& face : mesh->faces)
            for (int corner = 0; corner < 3; ++corner)
                require(face[corner] >= 0 && static_cast<std::size_t>(face[corner]) < mesh->points.size());
    require(data.sharpnessDisplacement.size() == n);
    require(data.incisalEdgeDisplacement.size() == n && data.lineAngleDisplacement.size() == n);
    if (method == 1 || method == 2)
        require(data.modes.rows() == 3 * n);
    require(data.controlIndices.size() >= 23);
    require(indicesBelow(data.controlIndices, data.defaultMesh.points.size()));
    require(indicesBelow(data.boundaryIndices, data.defaultMesh.points.size()));
    for (const auto& region : data.regions)
        for (std::uint32_t index : region.second)
            require(index < n);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const TemplateFolder folder;
    fuzz::writeSeedsOnce([](const fs::path& to) { folder.writeSeeds(to); });
    if (size < 2)
        return 0;
    const int method = data[1] & 3;
    const bool mirrored = (data[1] & 4) != 0;
    const std::string tooth = mirrored ? "9" : "8";
    const std::vector<std::string> names = fileNames(tooth);
    const fs::path target = folder.folder / names[data[0] % names.size()];
    const std::string pristine = fuzz::readWholeFile(target);
    fuzz::writeWholeFile(target, std::string(reinterpret_cast<const char*>(data) + 2, size - 2));

    KTV::LSMCrownData loaded(method);
    if (loaded.load(kTemplate, tooth, method, mirrored))
    {
        checkLoaded(loaded, method);
        try
        {
            loaded.computeOcclusalZone();
        }
        catch (const std::out_of_range&)
        {
            // a template without one of the five regions
        }
        for (std::int32_t index : loaded.occlusalZone)
            require(index >= 0);
    }
    fuzz::writeWholeFile(target, pristine);
    return 0;
}
