// The sample case's generator and installation, checked through the readers the editor uses.
#include "components/crowns/CrownArchComp.h"
#include "components/teeth/MarginComp.h"
#include "data/records/CrownParameters.h"
#include "data/records/ToothUnitParameters.h"
#include "design/features/CObj3D.h"
#include "design/features/CastLoader.h"
#include "design/features/Dfd2Features.h"
#include "design/features/FeatureAdjacentTeeth.h"
#include "design/features/FeatureBox.h"
#include "design/features/FeatureSoftTissue.h"
#include "design/models/Margin.h"
#include "geometry/mesh/Stl.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Point3.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Environment.h"
#include "services/Session.h"

#include <gtest/gtest.h>
#include <vtkFeatureEdges.h>
#include <vtkMassProperties.h>
#include <vtkPolyData.h>
#include <vtkPolyDataReader.h>
#include <vtkSTLReader.h>
#include <vtkSmartPointer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

// Reads in binary, so the bytes compare exactly. A file that cannot be opened gives an empty
// string rather than an error, so a comparison with expected text fails on it without further
// checks.
std::string sampleSlurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every file below folder (relative name to content).
std::map<std::string, std::string> sampleFiles(const fs::path& folder)
{
    // The map is ordered by relative path, so two folders hold the same files with the same bytes
    // exactly when their maps compare equal, wherever the folders themselves lie.
    std::map<std::string, std::string> files;
    // The directory iterator throws on a folder that does not exist; returning early makes such a
    // folder count as an empty one.
    if (!fs::exists(folder))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = sampleSlurp(entry.path());
    return files;
}

// A folder of its own for the test, removed at the end.
class SampleScratch
{
public:
    // The tag keeps the tests of one program apart, and the process id keeps programs running at
    // the same time apart.
    explicit SampleScratch(const std::string& tag)
        : m_path(fs::temp_directory_path() / ("ktv-sample-" + tag + "-" + std::to_string(::getpid())))
    {
        // A run that ended without its destructor may have left a folder under the same tag and a
        // reused process id. Its files would show up in the listings, so the folder starts empty.
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~SampleScratch() { fs::remove_all(m_path); }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// The text as one word of the shell.
std::string quoted(const std::string& text)
{
    // Inside single quotes the shell takes every character literally except the single quote. That
    // one is written by closing the word, adding an escaped quote and opening the word again: it's
    // becomes 'it'\''s'.
    std::string word = "'";
    for (char c : text)
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

// Runs a shell command; its exit status, standard error in errors.
int runCommand(const std::string& command, const fs::path& scratch, std::string& errors)
{
    // The log lies in the scratch folder, which must exist already. It is read and removed before
    // the function returns, so it does not turn up when a test uses the same folder as the
    // generator's output.
    const fs::path log = scratch / "stderr.txt";
    const int status = std::system((command + " >/dev/null 2>" + quoted(log.string())).c_str());
    errors = sampleSlurp(log);
    fs::remove(log);
    // The value of std::system is a wait status, not the exit code, so it has to be taken apart
    // before it can be compared with 0, 1 or 2. A shell that did not end by exiting gives -1,
    // which no test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the generator script on a description and lets it write into folder. Each part is quoted by
// itself, so paths with spaces stay one argument. scratch serves only the error log; the tests
// expect 0 for success and 1 for a refused description.
int generate(const fs::path& description, const fs::path& folder, const fs::path& scratch,
             std::string& errors)
{
    return runCommand(quoted(KTV_PYTHON) + " " + quoted(KTV_SAMPLE_GENERATOR) + " " +
                          quoted(description.string()) + " " + quoted(folder.string()),
                      scratch, errors);
}

// One tooth's placement as written in a description, in millimetres. The axis has to be of unit
// length, because the tests use it as a ray direction and read the result as a distance; the box
// test checks this along with its direction.
struct Placement
{
    int tooth;
    KTV::Point3 origin;
    KTV::Point3 axis;
};

// Takes three numbers separated by white space, such as "0 1 0". A number that is missing stays 0.
KTV::Point3 vectorOf(const std::string& text)
{
    std::istringstream in(text);
    double x = 0, y = 0, z = 0;
    in >> x >> y >> z;
    return KTV::Point3(x, y, z);
}

// The placements of a description's units of one kind ("implant" or "pontic").
std::vector<Placement> placementsOf(const fs::path& description, const std::string& kind = "implant")
{
    // The text needs a variable of its own: the regex iterator and its matches point into the
    // string, so they would dangle if it were a temporary.
    const std::string text = sampleSlurp(description);
    // The lookahead stops the search at the tooth's own closing tag. Without it, a tooth that has
    // no placement would be paired with the placement of the next tooth. [\s\S] is used because a
    // dot does not match line breaks here. The kind goes into the pattern unescaped, so it must be
    // a plain word.
    const std::regex tooth(R"re(<tooth number="(\d+)" kind=")re" + kind +
                           R"re(">(?:(?!</tooth>)[\s\S])*?<placement origin="([^"]*)" axis="([^"]*)")re");
    std::vector<Placement> placements;
    // Group 1 is the tooth number, 2 the origin and 3 the axis. The result keeps the order of the
    // description, which need not be the order of the tooth numbers.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), tooth); it != std::sregex_iterator(); ++it)
        placements.push_back({std::stoi((*it)[1]), vectorOf((*it)[2]), vectorOf((*it)[3])});
    return placements;
}

double dot(const KTV::Point3& a, const KTV::Point3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// The vector that leads from b to a; the sign tests on gaps, cusps and planes depend on this
// order.
KTV::Point3 minus(const KTV::Point3& a, const KTV::Point3& b)
{
    return KTV::Point3(a.x - b.x, a.y - b.y, a.z - b.z);
}
// Right-handed: x cross y gives z. The sign of the cast's volume and the facing of the contact
// planes both rest on this.
KTV::Point3 cross(const KTV::Point3& a, const KTV::Point3& b)
{
    return KTV::Point3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// A cast read as the editor reads it, in millimetres.
struct SampleCast
{
    // In millimetres, while the STL files hold inches.
    std::vector<KTV::Point3> points;
    // Three indices into points for each triangle, in the order of the file, which carries the
    // winding. The edge and Euler checks work on indices, so corners at one position must share
    // one index for a closed cast to pass.
    std::vector<std::array<int, 3>> faces;

    // Reads the file once and keeps plain copies of the points and faces, so the KTV::Stl object
    // is needed only during construction.
    explicit SampleCast(const fs::path& file)
    {
        KTV::Stl stl;
        stl.readFile(file.string());
        // 25.4 converts inches to millimetres: a point at 2 inches lands at 50.8.
        for (const KTV::XYZ& p : stl.getPoints())
            points.emplace_back(p.x * 25.4, p.y * 25.4, p.z * 25.4);
        for (const KTV::IndexTriple& f : stl.getFaces())
            faces.push_back({int(f[0]), int(f[1]), int(f[2])});
    }

    double signedVolume() const
    {
        // Each triangle forms a tetrahedron with the origin, and its triple product is six times
        // that tetrahedron's signed volume. For the corners (1,0,0), (0,1,0), (0,0,1) the product
        // is 1 and the volume 1/6. Over a closed surface the parts outside cancel, so the sum is
        // the enclosed volume, positive when the faces are wound outwards and negative when
        // inwards.
        double volume = 0;
        for (const auto& f : faces)
            volume += dot(points[f[0]], cross(points[f[1]], points[f[2]]));
        return volume / 6.0;
    }

    // Directed edges: a closed, consistently wound surface uses each once and its reverse once.
    std::string edgeFault() const
    {
        // Counts how often each edge is walked from its first to its second index. Face {1, 2, 3}
        // adds 1-2, 2-3 and 3-1, so its neighbour across 1-2 must contain 2-1. The first fault in
        // index order is returned, or an empty string when there is none. A cast without faces
        // also gives the empty string, so the face count has to be checked separately.
        std::map<std::pair<int, int>, int> directed;
        for (const auto& f : faces)
            for (int k = 0; k < 3; ++k)
                ++directed[{f[k], f[(k + 1) % 3]}];
        for (const auto& [edge, count] : directed)
        {
            // A count of two means that a neighbouring face is wound the other way round or that
            // more than two faces meet at the edge.
            if (count != 1)
                return "edge " + std::to_string(edge.first) + "-" + std::to_string(edge.second) + " used " +
                       std::to_string(count) + " times in one direction";
            // Nothing walks the edge backwards, so there is no face on its other side and the
            // surface is open here.
            if (!directed.count({edge.second, edge.first}))
                return "boundary edge " + std::to_string(edge.first) + "-" + std::to_string(edge.second);
        }
        return std::string();
    }

    // Distance along the ray to the nearest triangle it meets, infinity when none.
    double rayHit(const KTV::Point3& from, const KTV::Point3& direction) const
    {
        // Solves from + t * direction = corner + u * e1 + v * e2 for every triangle and keeps the
        // smallest positive t. t counts lengths of direction, so only a unit vector gives
        // millimetres: with a direction of length 2 a wall 3 mm away would be reported as 1.5.
        double best = INFINITY;
        for (const auto& f : faces)
        {
            const KTV::Point3 e1 = minus(points[f[1]], points[f[0]]), e2 = minus(points[f[2]], points[f[0]]);
            const KTV::Point3 p = cross(direction, e2);
            const double det = dot(e1, p);
            // The determinant vanishes when the ray runs parallel to the triangle's plane or the
            // triangle has no area; dividing by it would give meaningless coordinates. Only its
            // size is tested, not its sign, so a triangle is hit from its back as well as from its
            // front. Rays that start under the gum rely on that.
            if (std::fabs(det) < 1e-12)
                continue;
            const KTV::Point3 s = minus(from, points[f[0]]);
            const double u = dot(s, p) / det;
            if (u < 0 || u > 1)
                continue;
            const KTV::Point3 q = cross(s, e1);
            const double v = dot(direction, q) / det;
            if (v < 0 || u + v > 1)
                continue;
            const double t = dot(e2, q) / det;
            // Triangles behind the starting point have a negative t and do not count.
            if (t > 0)
                best = std::min(best, t);
        }
        return best;
    }

    // Whether the point lies inside the closed cast: a ray from it along +y crosses it an odd number
    // of times. The triangles are looked up by the 1 mm cells of x and z their extents cover.
    bool contains(const KTV::Point3& p) const
    {
        // The cell table is built at the first call and kept, since the tests ask about many
        // vertices of one cast. It is filled from points and faces as they are then, so neither
        // may change afterwards. Because a const method fills it, the first call must not run in
        // two threads at once.
        if (m_cells.empty())
            for (std::size_t i = 0; i < faces.size(); ++i)
            {
                const auto& f = faces[i];
                const double x0 = std::min({points[f[0]].x, points[f[1]].x, points[f[2]].x});
                const double x1 = std::max({points[f[0]].x, points[f[1]].x, points[f[2]].x});
                const double z0 = std::min({points[f[0]].z, points[f[1]].z, points[f[2]].z});
                const double z1 = std::max({points[f[0]].z, points[f[1]].z, points[f[2]].z});
                // Rounds down instead of casting to int, because a cast would put -0.4 and 0.4
                // into the same cell 0. A triangle from x = -0.4 to 1.2 is entered in the cells
                // -1, 0 and 1.
                for (int x = int(std::floor(x0)); x <= int(std::floor(x1)); ++x)
                    for (int z = int(std::floor(z0)); z <= int(std::floor(z1)); ++z)
                        m_cells[{x, z}].push_back(i);
            }
        // One cell is enough: a triangle whose projection covers p has extents that include p's
        // own cell, so it was entered there. A missing cell means that no triangle lies above or
        // below the point, so the point is outside.
        const auto cell = m_cells.find({int(std::floor(p.x)), int(std::floor(p.z))});
        if (cell == m_cells.end())
            return false;
        int crossings = 0;
        for (std::size_t i : cell->second)
        {
            const auto& f = faces[i];
            const KTV::Point3 &a = points[f[0]], &b = points[f[1]], &c = points[f[2]];
            // Barycentric coordinates of p in the triangle's projection on x-z.
            const double d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
            // A triangle that stands parallel to the y axis projects to a line, has no barycentric
            // coordinates there and cannot be crossed by a ray along y.
            if (std::fabs(d) < 1e-15)
                continue;
            const double u = ((b.z - c.z) * (p.x - c.x) + (c.x - b.x) * (p.z - c.z)) / d;
            const double v = ((c.z - a.z) * (p.x - c.x) + (a.x - c.x) * (p.z - c.z)) / d;
            if (u < 0 || v < 0 || u + v > 1)
                continue;
            // The weighted sum is the height of the triangle at p's x and z. Only crossings above
            // p count, since the ray runs towards +y.
            if (u * a.y + v * b.y + (1 - u - v) * c.y > p.y)
                ++crossings;
        }
        // From inside a solid the ray leaves once more than it enters. A point below the whole
        // cast typically crosses its bottom and its top, two crossings, and is outside.
        return crossings % 2 == 1;
    }

    // Infinity for a cast without points, so a height comparison does not mistake an empty cast
    // for one that ends at 0.
    double minY() const
    {
        double y = INFINITY;
        for (const auto& p : points)
            y = std::min(y, p.y);
        return y;
    }
    double maxY() const
    {
        double y = -INFINITY;
        for (const auto& p : points)
            y = std::max(y, p.y);
        return y;
    }

private:
    // Maps the rounded-down x and z of a 1 mm cell to the indices in faces of the triangles whose
    // extents touch it. Only contains() fills and reads it, which is why it is mutable.
    mutable std::map<std::pair<int, int>, std::vector<std::size_t>> m_cells;
};

// The finished output for order 1001, its path given by a macro at build time. Tests read it as it
// stands and must not write into it.
const fs::path sampleFolder()
{
    return fs::path(KTV_SAMPLE_FOLDER);
}
// The description of order 2002. Tests that need its casts or features generate them into a
// scratch folder of their own first.
const fs::path secondDescription()
{
    return fs::path(KTV_SAMPLE_TEST_DATA) / "case-2002.xml";
}

} // namespace

// Two runs go into separate folders and a third goes over the first. The set of names fails on a
// missing file as well as on an additional one, and the maps compare the contents.
TEST(SampleCase, GeneratorWritesTheSameBytesTwiceAndOnlyItsFiles)
{
    SampleScratch scratch("twice");
    std::string errors;
    ASSERT_EQ(generate(secondDescription(), scratch.path() / "a", scratch.path(), errors), 0) << errors;
    ASSERT_EQ(generate(secondDescription(), scratch.path() / "b", scratch.path(), errors), 0) << errors;
    const auto first = sampleFiles(scratch.path() / "a");
    std::set<std::string> names;
    for (const auto& entry : first)
        names.insert(entry.first);
    EXPECT_EQ(names, (std::set<std::string>{"2002-dfd2.xml", "2002/2002-lower-cut.stl", "2002/2002-lower.stl",
                                            "2002/2002-upper.stl", "frontend/2002-order.xml",
                                            "frontend/2002-upper.vtk", "frontend/2002-lower.vtk",
                                            "frontend/i18n.xml", "frontend/templates/arrow.vtk"}))
        << "no temporary file is left";
    // EXPECT_TRUE on the comparison keeps a failure to one line; EXPECT_EQ would print the
    // contents of the cast files.
    EXPECT_TRUE(first == sampleFiles(scratch.path() / "b")) << "a second run wrote other bytes";

    // Over an earlier output the files are replaced whole.
    ASSERT_EQ(generate(secondDescription(), scratch.path() / "a", scratch.path(), errors), 0) << errors;
    EXPECT_TRUE(first == sampleFiles(scratch.path() / "a"));
}

// Checks both orders' casts on their own first, then against each other. The second order is
// generated here, the first is read from the sample folder. The face limits differ because the two
// descriptions give casts of very different size.
TEST(SampleCase, CastsAreClosedOutwardAndOpposing)
{
    SampleScratch scratch("casts");
    std::string errors;
    ASSERT_EQ(generate(secondDescription(), scratch.path(), scratch.path(), errors), 0) << errors;
    const struct
    {
        fs::path folder;
        std::string order;
        std::size_t minFaces, maxFaces;
    } cases[] = {
        {sampleFolder(), "1001", 190000, 210000},
        {scratch.path(), "2002", 1000, 20000},
    };
    for (const auto& c : cases)
    {
        const fs::path casts = c.folder / c.order;
        std::map<std::string, double> lowest, highest;
        // References into a std::map stay valid while further elements are added, so each cast is
        // read once and used again by the comparison below.
        std::map<std::string, SampleCast> read;
        for (const char* name : {"upper", "lower", "lower-cut"})
        {
            SCOPED_TRACE(c.order + "-" + name);
            const SampleCast& cast =
                read.emplace(name, SampleCast(casts / (c.order + "-" + name + ".stl"))).first->second;
            EXPECT_GE(cast.faces.size(), c.minFaces);
            EXPECT_LE(cast.faces.size(), c.maxFaces);
            // The Euler check below rests on this result. When each edge has exactly two faces
            // there are 3F/2 edges, so V - E + F shrinks to V - F/2. A tetrahedron gives 4 - 4/2 =
            // 2, and so does any closed surface without handles.
            EXPECT_EQ(cast.edgeFault(), "");
            EXPECT_GT(cast.signedVolume(), 1000.0) << "cubic millimetres, wound outwards";
            // Euler characteristic of a closed surface of genus 0.
            EXPECT_EQ(long(cast.points.size()) - long(cast.faces.size()) / 2, 2);
            lowest[name] = cast.minY();
            highest[name] = cast.maxY();
        }
        // The upper incisors overlap the lower ones in height (an overbite), the posterior teeth
        // stand apart; neither cast enters the other where their heights overlap.
        EXPECT_LT(lowest["upper"], highest["lower"])
            << "the upper incisors reach below the lower ones' edges";
        // Bounds the overlap to less than 3 mm. If the lower cast reached y = 2, the upper one
        // would have to end somewhere between -1 and 2.
        EXPECT_GT(lowest["upper"], highest["lower"] - 3.0) << "an ordinary overbite";
        for (const auto& [a, b] : {std::make_pair("upper", "lower"), std::make_pair("lower", "upper"),
                                   std::make_pair("upper", "lower-cut")})
        {
            SCOPED_TRACE(std::string(a) + " in " + b);
            const SampleCast& cast = read.at(a);
            const SampleCast& other = read.at(b);
            std::size_t overlapping = 0, inside = 0;
            // The band runs from the lowest upper point to the highest lower one. A vertex of
            // either cast outside it cannot lie inside the other, so skipping it saves the costly
            // lookup.
            for (const KTV::Point3& p : cast.points)
                if (p.y > lowest["upper"] && p.y < highest["lower"])
                {
                    ++overlapping;
                    inside += other.contains(p) ? 1 : 0;
                }
            // Without this the count of zero below would also pass when no vertex had been tested.
            EXPECT_GT(overlapping, 0u);
            EXPECT_EQ(inside, 0u) << "of " << overlapping << " vertices in the height both casts reach";
        }
    }
}

// The order server's files: the order names both casts as VTK data files, the VTK casts are the STL
// casts in millimetres in the same frame, the arrow template is a closed outward solid.
TEST(SampleCase, FrontEndFilesCarryTheOrderAndTheCastsInMillimetres)
{
    const fs::path frontEnd = sampleFolder() / "frontend";
    // Compared as a whole, so the order of the attributes and the final line break matter too.
    EXPECT_EQ(sampleSlurp(frontEnd / "1001-order.xml"),
              "<ostrel><case id=\"1001\" co=\"1001\"><cast type=\"UPPER\" datafile=\"1\" filetype=\"VTK\"/>"
              "<cast type=\"LOWER\" datafile=\"2\" filetype=\"VTK\"/></case></ostrel>\n");
    EXPECT_NE(sampleSlurp(frontEnd / "i18n.xml").find("<ostrel><translation/></ostrel>"), std::string::npos);
    for (const char* name : {"upper", "lower"})
    {
        SCOPED_TRACE(name);
        auto vtk = vtkSmartPointer<vtkPolyDataReader>::New();
        vtk->SetFileName((frontEnd / (std::string("1001-") + name + ".vtk")).c_str());
        vtk->Update();
        auto stl = vtkSmartPointer<vtkSTLReader>::New();
        stl->SetFileName((sampleFolder() / "1001" / (std::string("1001-") + name + ".stl")).c_str());
        stl->Update();
        // Two readers that both found nothing would agree on zero polygons; this makes sure that
        // there is something to compare.
        ASSERT_GT(vtk->GetOutput()->GetNumberOfPoints(), 0);
        EXPECT_EQ(vtk->GetOutput()->GetNumberOfPolys(), stl->GetOutput()->GetNumberOfPolys());
        // VTK gives the bounds as the smallest and largest x, then y, then z. Comparing all six
        // shows a wrong scale as well as a shifted or turned frame, which the polygon count would
        // miss.
        double mm[6], inches[6];
        vtk->GetOutput()->GetBounds(mm);
        stl->GetOutput()->GetBounds(inches);
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(mm[i], inches[i] * 25.4, 1e-3) << "bound " << i;
    }
    auto arrow = vtkSmartPointer<vtkPolyDataReader>::New();
    arrow->SetFileName((frontEnd / "templates" / "arrow.vtk").c_str());
    arrow->Update();
    auto mass = vtkSmartPointer<vtkMassProperties>::New();
    mass->SetInputData(arrow->GetOutput());
    mass->Update();
    EXPECT_GT(mass->GetVolume(), 1.0);
    auto edges = vtkSmartPointer<vtkFeatureEdges>::New();
    edges->SetInputData(arrow->GetOutput());
    // With boundary and non-manifold edges on and the other two kinds off, each output cell is an
    // edge with a single face or with more than two. No cells therefore means a closed surface.
    edges->BoundaryEdgesOn();
    edges->NonManifoldEdgesOn();
    edges->FeatureEdgesOff();
    edges->ManifoldEdgesOff();
    edges->Update();
    EXPECT_EQ(edges->GetOutput()->GetNumberOfCells(), 0) << "closed";
}

TEST(SampleCase, CastLoaderTakesTheCastsAsTheyAreWound)
{
    // The loader flips a cast whose mean vertex normal points away from its teeth's side.
    const KTV::CastLoader loader(1001, KTV_SAMPLE_FOLDER);
    const struct
    {
        const char* stem;
        int kind;
    } cases[] = {{"upper", 101}, {"lower", 102}, {"lower-cut", 102}};
    // The cut cast is judged with the same kind as the full lower one, since its teeth point the
    // same way. The cast is read first, because the flip test works on the loaded mesh.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stem);
        KTV::CObj3D cast;
        cast.readStl(loader.filePath(c.stem), 1);
        EXPECT_FALSE(loader.normalsFlipped(&cast, c.kind));
    }
}

TEST(SampleCase, ImplantAxesMeetTheRidgeOfTheirGap)
{
    // From each implant's platform along its axis the gingiva lies 3 mm away: the platform stands
    // 3.5 mm under the crest line of its tooth (its crown stands its type's crown height above it),
    // the healed ridge of the gap 0.5 mm under that line.
    const auto placements = placementsOf(KTV_SAMPLE_DESCRIPTION);
    // Fixes the number of implants, so the loop below cannot pass on an empty list if the pattern
    // no longer fits the description.
    ASSERT_EQ(placements.size(), 4u);
    const SampleCast upper(sampleFolder() / "1001" / "1001-upper.stl");
    const SampleCast lower(sampleFolder() / "1001" / "1001-lower.stl");
    const SampleCast cut(sampleFolder() / "1001" / "1001-lower-cut.stl");
    for (const Placement& p : placements)
    {
        SCOPED_TRACE(p.tooth);
        // In the universal numbering the teeth 1 to 16 are the upper arch and 17 to 32 the lower
        // one.
        const bool isUpper = p.tooth <= 16;
        // 3.5 mm from platform to crest line less 0.5 mm from crest line to ridge leaves 3.0. The
        // ray starts under the gum and meets the surface from its inner side.
        EXPECT_NEAR((isUpper ? upper : lower).rayHit(p.origin, p.axis), 3.0, 0.05);
        if (!isUpper)
        {
            // At the implant the cut cast lies 1 mm lower than the full one, so 3.0 becomes 2.0.
            EXPECT_NEAR(cut.rayHit(p.origin, p.axis), 2.0, 0.05) << "the cut cast is lowered at the implant";
        }
    }
}

TEST(SampleCase, PonticsStandAtThePlatformDepthUnderTheRidgeOfTheirGap)
{
    // A pontic's placement (its stored transformer) lies where an implant's platform would, 3.5 mm
    // below the crest line, so that its crown stands level with its neighbours: from 1 mm below along
    // its axis the healed ridge lies 4 mm away, in both descriptions.
    const struct
    {
        fs::path description;
        // An empty path marks a case whose lower cast does not exist yet and is generated in the
        // loop. Both pontics are lower teeth, so the lower cast is the only one needed.
        fs::path lower;
        std::vector<int> teeth;
    } cases[] = {{KTV_SAMPLE_DESCRIPTION, sampleFolder() / "1001" / "1001-lower.stl", {20}},
                 {secondDescription(), fs::path(), {24}}};
    SampleScratch scratch("pontic");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.description.string());
        fs::path lower = c.lower;
        if (lower.empty())
        {
            std::string errors;
            ASSERT_EQ(generate(c.description, scratch.path(), scratch.path(), errors), 0) << errors;
            lower = scratch.path() / "2002" / "2002-lower.stl";
        }
        const SampleCast cast(lower);
        const auto placements = placementsOf(c.description, "pontic");
        std::vector<int> teeth;
        for (const Placement& p : placements)
        {
            teeth.push_back(p.tooth);
            // Moves the start back by one axis length, which is 1 mm. The distance is then 3.5 -
            // 0.5 + 1 = 4.
            const KTV::Point3 below(p.origin.x - p.axis.x, p.origin.y - p.axis.y, p.origin.z - p.axis.z);
            EXPECT_NEAR(cast.rayHit(below, p.axis), 4.0, 0.05) << p.tooth;
        }
        // Comparing the list of teeth catches a pontic that was not found at all, for which the
        // loop above would have checked nothing.
        EXPECT_EQ(teeth, c.teeth);
    }
}

// The first index of the gap tables is the cast, 0 for upper and 1 for lower, the second the gap
// within it. The box checks use the placements of the description, so they tie the features file
// to the text it was generated from.
TEST(SampleCase, FeaturesReadBackWithGapsNeighboursAndImplantBoxes)
{
    KTV::Dfd2Features features(1001);
    ASSERT_NO_THROW(features.readXml((sampleFolder() / "1001-dfd2.xml").string()));
    ASSERT_EQ(features.getGapCount(0), 1);
    ASSERT_EQ(features.getGapCount(1), 2);
    EXPECT_EQ(features.gapTeeth[0][0], (std::vector<int>{8}));
    EXPECT_EQ(features.gapNeighbours[0][0], std::make_pair(7, 9));
    // The gaps, their teeth and neighbours in ascending tooth order, in both arches.
    EXPECT_EQ(features.gapTeeth[1][0], (std::vector<int>{19, 20, 21}));
    EXPECT_EQ(features.gapNeighbours[1][0], std::make_pair(18, 22));
    EXPECT_EQ(features.gapTeeth[1][1], (std::vector<int>{30}));
    EXPECT_EQ(features.gapNeighbours[1][1], std::make_pair(29, 31));
    for (int cast = 0; cast < 2; ++cast)
        for (const char* name : {"arch", "occlusal plane", "opposing occlusal plane", "plane"})
        {
            SCOPED_TRACE(name);
            const KTV::Feature* feature = features.getCastFeature(cast, name);
            ASSERT_NE(feature, nullptr);
            // The arch is a curve of 100 points, while each of the three planes is given by 4.
            EXPECT_EQ(feature->points.size(), std::string(name) == "arch" ? 100u : 4u);
        }
    // The same pointer is expected, not just equal content: looking up by tooth has to lead to the
    // entry stored under cast 1, gap 0. Tooth 20 is the middle one of 19, 20, 21, so the search
    // must cover more than a gap's ends.
    EXPECT_EQ(features.findGapFeature(20, "box"), features.getGapFeature(1, 0, "box")) << "the pontic's gap";

    // Each implant stands on the bottom of its gap's box, its axis along the box's upright edge.
    for (const Placement& p : placementsOf(KTV_SAMPLE_DESCRIPTION))
    {
        SCOPED_TRACE(p.tooth);
        const KTV::Feature* box = features.findGapFeature(p.tooth, "box");
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->points.size(), 8u);
        const std::vector<KTV::Point3>& c = box->points;
        // Corner 7 lies on the bottom and corner 4 above it, so their difference is the upright
        // edge, pointing away from the platform.
        KTV::Point3 up = minus(c[4], c[7]);
        const double height = std::sqrt(dot(up, up));
        up = KTV::Point3(up.x / height, up.y / height, up.z / height);
        // The product of two unit vectors is the cosine of the angle between them. A deviation of
        // 1e-6 allows about 0.08 degrees, and it also fails when the description's axis is not of
        // unit length.
        EXPECT_NEAR(dot(up, p.axis), 1.0, 1e-6);
        // The bottom runs through the platforms of the gap's end teeth, sloping where their crests differ.
        KTV::Point3 normal = cross(minus(c[0], c[7]), minus(c[6], c[7]));
        const double length = std::sqrt(dot(normal, normal));
        normal = KTV::Point3(normal.x / length, normal.y / length, normal.z / length);
        // With a unit normal the product is the distance from the plane in millimetres, here at
        // most 0.02 to either side.
        EXPECT_NEAR(dot(minus(p.origin, c[7]), normal), 0.0, 0.02) << "on the bottom plane";
        // m1 and m2 are the middles of the bottom's two end edges, 0-1 and 6-7, so the line
        // between them runs along the middle of the bottom through the gap.
        const KTV::Point3 m1((c[0].x + c[1].x) / 2, (c[0].y + c[1].y) / 2, (c[0].z + c[1].z) / 2);
        const KTV::Point3 m2((c[6].x + c[7].x) / 2, (c[6].y + c[7].y) / 2, (c[6].z + c[7].z) / 2);
        const KTV::Point3 line = minus(m2, m1);
        const KTV::Point3 off = cross(minus(p.origin, m1), line);
        // The length of the cross product is the distance from the line times the line's length;
        // dividing by the latter leaves millimetres.
        EXPECT_LT(std::sqrt(dot(off, off) / dot(line, line)), 3.0) << "mm from the box's centre line";
    }
}

namespace
{

// The point reached from a by t times b. With a unit b, t is in millimetres and a negative t goes
// backwards.
KTV::Point3 plusTimes(const KTV::Point3& a, const KTV::Point3& b, double t)
{
    return KTV::Point3(a.x + b.x * t, a.y + b.y * t, a.z + b.z * t);
}
// The vector must not be zero, since the length is divided by without a check.
KTV::Point3 unit(const KTV::Point3& v)
{
    const double length = std::sqrt(dot(v, v));
    return KTV::Point3(v.x / length, v.y / length, v.z / length);
}
double distance(const KTV::Point3& a, const KTV::Point3& b)
{
    const KTV::Point3 d = minus(a, b);
    return std::sqrt(dot(d, d));
}

// The nearest point of a grid to p.
double gridDistance(const KTV::PointMatrix& grid, const KTV::Point3& p)
{
    // Measures to the grid's points, not to the surface between them, so the result can be too
    // large by part of a cell. That is enough to tell which of two neighbours a point belongs to.
    // An empty grid gives infinity.
    double best = INFINITY;
    for (unsigned r = 0; r < grid.rows(); ++r)
        for (unsigned c = 0; c < grid.cols(); ++c)
            best = std::min(best, distance(grid.getPoint(r, c), p));
    return best;
}

// Distance along the ray to the grid's surface (its cells as two triangles each), infinity when
// the ray misses it.
double gridHit(const KTV::PointMatrix& grid, const KTV::Point3& from, const KTV::Point3& direction)
{
    // The same equation as in SampleCast::rayHit, applied to a grid that has no face list. Here
    // too the direction must be of unit length for a result in millimetres.
    double best = INFINITY;
    const auto triangle = [&](const KTV::Point3& a, const KTV::Point3& b, const KTV::Point3& c)
    {
        const KTV::Point3 e1 = minus(b, a), e2 = minus(c, a);
        const KTV::Point3 p = cross(direction, e2);
        const double det = dot(e1, p);
        if (std::fabs(det) < 1e-12)
            return;
        const KTV::Point3 s = minus(from, a);
        const double u = dot(s, p) / det;
        const KTV::Point3 q = cross(s, e1);
        const double v = dot(direction, q) / det;
        const double t = dot(e2, q) / det;
        if (u >= 0 && v >= 0 && u + v <= 1 && t > 0)
            best = std::min(best, t);
    };
    // Writing r + 1 < rows instead of r < rows - 1 matters: the counts are unsigned, and 0 - 1
    // would wrap to a huge number on an empty grid. A grid of 3 by 4 points has 2 * 3 cells and so
    // 12 triangles, each cell split along the diagonal from (r, c) to (r + 1, c + 1).
    for (unsigned r = 0; r + 1 < grid.rows(); ++r)
        for (unsigned c = 0; c + 1 < grid.cols(); ++c)
        {
            triangle(grid.getPoint(r, c), grid.getPoint(r, c + 1), grid.getPoint(r + 1, c + 1));
            triangle(grid.getPoint(r, c), grid.getPoint(r + 1, c + 1), grid.getPoint(r + 1, c));
        }
    return best;
}

// The greatest height along up, which must be a unit vector. Taking the direction as an argument
// lets one function serve both arches, whose teeth point opposite ways along y.
double highest(const KTV::PointMatrix& grid, const KTV::Point3& up)
{
    double best = -INFINITY;
    for (unsigned r = 0; r < grid.rows(); ++r)
        for (unsigned c = 0; c < grid.cols(); ++c)
            best = std::max(best, dot(grid.getPoint(r, c), up));
    return best;
}

} // namespace

// Each gap's features describe its neighbours as a scan's features do, A the lower-numbered one: the
// cusp points (A and B facial, then A and B lingual) at the neighbours' cusp tips, a facial and a
// lingual point of each, their contact points and contact planes, their surfaces from the gum up
// (the wall facing the gap included), the soft tissue between them with its papillae, and the
// facial, lingual and occlusal surfaces of the missing teeth.
TEST(SampleCase, GapFeaturesDescribeTheNeighboursAsAScanDoes)
{
    KTV::Dfd2Features features(1001);
    ASSERT_NO_THROW(features.readXml((sampleFolder() / "1001-dfd2.xml").string()));
    const SampleCast upper(sampleFolder() / "1001" / "1001-upper.stl");
    const SampleCast lower(sampleFolder() / "1001" / "1001-lower.stl");
    const struct
    {
        int cast, gap;
        std::vector<int> teeth;
        int a, b;
    } gaps[] = {{0, 0, {8}, 7, 9}, {1, 0, {19, 20, 21}, 18, 22}, {1, 1, {30}, 29, 31}};
    for (const auto& g : gaps)
    {
        SCOPED_TRACE(g.teeth.front());
        ASSERT_EQ(features.gapTeeth[g.cast][g.gap], g.teeth);
        ASSERT_EQ(features.gapNeighbours[g.cast][g.gap], std::make_pair(g.a, g.b));
        // The cast gives null for a missing feature and for one of another type alike. The ASSERT
        // after the three lookups ends the test before any of them is used.
        auto* box = dynamic_cast<KTV::FeatureBox*>(features.getGapFeature(g.cast, g.gap, "box"));
        auto* adjacent =
            dynamic_cast<KTV::FeatureAdjacentTeeth*>(features.getGapFeature(g.cast, g.gap, "adjacent teeth"));
        auto* tissue =
            dynamic_cast<KTV::FeatureSoftTissue*>(features.getGapFeature(g.cast, g.gap, "soft tissue"));
        ASSERT_TRUE(box && adjacent && tissue);
        const SampleCast& cast = g.cast == 0 ? upper : lower;
        // Up means towards the biting edges, which is -y for the upper arch and +y for the lower
        // one. All height comparisons below go through it, so they read the same for both casts.
        const KTV::Point3 up(0.0, g.cast == 0 ? -1.0 : 1.0, 0.0);
        // The box's edge from corner 1 to corner 0 points to the facial side.
        const KTV::Point3 facial = unit(minus(box->points[0], box->points[1]));

        ASSERT_EQ(adjacent->teeth.size(), 2u);
        const KTV::PointMatrix& gridA = adjacent->teeth[0].mesh;
        const KTV::PointMatrix& gridB = adjacent->teeth[1].mesh;
        const std::vector<KTV::Point3>& contacts = *box->pointList("contact points");
        ASSERT_EQ(contacts.size(), 2u);
        // Each contact point must lie nearer to its own tooth's grid than to the other one. This
        // fixes the order A, B that the planes and rays below depend on.
        EXPECT_LT(gridDistance(gridA, contacts[0]), gridDistance(gridB, contacts[0])) << "A's contact first";
        EXPECT_LT(gridDistance(gridB, contacts[1]), gridDistance(gridA, contacts[1]));

        const std::vector<KTV::Point3>& cusps = *box->pointList("cusp points");
        ASSERT_EQ(cusps.size(), 4u);
        for (int k = 0; k < 4; ++k)
        {
            SCOPED_TRACE(k);
            // Even indices belong to A and odd ones to B; 0 and 1 are the facial cusps, 2 and 3
            // the lingual ones.
            const KTV::PointMatrix& own = k % 2 == 0 ? gridA : gridB;
            const KTV::PointMatrix& other = k % 2 == 0 ? gridB : gridA;
            EXPECT_LT(gridDistance(own, cusps[k]), gridDistance(other, cusps[k])) << "on its neighbour";
            // Being nearest to the right tooth would also hold for a point far down its side, so
            // the point must also lie within 1 mm of that grid's highest point.
            EXPECT_GT(dot(cusps[k], up), highest(own, up) - 1.0) << "at a cusp tip, not down a wall";
        }
        EXPECT_GT(dot(minus(cusps[0], cusps[2]), facial), 0.5) << "A's facial cusp facial of its lingual one";
        EXPECT_GT(dot(minus(cusps[1], cusps[3]), facial), 0.5);
        const std::vector<KTV::Point3>& facialPoints = *box->pointList("facial points");
        const std::vector<KTV::Point3>& lingualPoints = *box->pointList("lingual points");
        ASSERT_EQ(facialPoints.size(), 2u);
        ASSERT_EQ(lingualPoints.size(), 2u);
        // The projection on the facial direction is in millimetres: the two points of one
        // neighbour must lie more than 3 mm apart across the arch.
        for (int k = 0; k < 2; ++k)
            EXPECT_GT(dot(minus(facialPoints[k], lingualPoints[k]), facial), 3.0) << k;

        // The planes of the neighbours' sides through their contact points, both facing A.
        const std::vector<KTV::Point3>& right = *box->pointList("right contact plane");
        const std::vector<KTV::Point3>& left = *box->pointList("left contact plane");
        ASSERT_EQ(right.size(), 3u);
        ASSERT_EQ(left.size(), 3u);
        EXPECT_LT(distance(right[0], contacts[0]), 1e-4);
        EXPECT_LT(distance(left[0], contacts[1]), 1e-4);
        // Leads from B's contact point to A's, across the gap. Both normals must have a positive
        // part along it, although the two walls face each other.
        const KTV::Point3 towardsA = minus(contacts[0], contacts[1]);
        for (const std::vector<KTV::Point3>* plane : {&right, &left})
        {
            const KTV::Point3 normal =
                cross(minus((*plane)[1], (*plane)[0]), minus((*plane)[2], (*plane)[0]));
            EXPECT_GT(dot(normal, towardsA), 0.0);
            EXPECT_NEAR(dot(unit(minus((*plane)[1], (*plane)[0])), up), 1.0, 1e-6) << "upright";
        }

        // A ray from 1 mm inside the gap, 1 mm under a contact point, meets the neighbour's surface
        // where it meets the cast: the wall facing the gap.
        for (int side = 0; side < 2; ++side)
        {
            SCOPED_TRACE(side);
            const std::vector<KTV::Point3>& plane = side == 0 ? right : left;
            // The normal of either plane points to A. For A's own plane that is already the way to
            // the wall; for B's it leads away from it and is reversed.
            KTV::Point3 towards = unit(cross(minus(plane[1], plane[0]), minus(plane[2], plane[0])));
            if (side == 1)
                towards = KTV::Point3(-towards.x, -towards.y, -towards.z);
            // Goes 1 mm down from the contact point and then 1 mm back into the gap, so the ray
            // starts in free space in front of the wall.
            const KTV::Point3 from = plusTimes(plusTimes(contacts[side], up, -1.0), towards, -1.0);
            const double wall = gridHit(side == 0 ? gridA : gridB, from, towards);
            // About the 1 mm stepped back. The wall curves away below the contact point, hence the
            // wide tolerance here and the narrower one against the cast itself.
            EXPECT_NEAR(wall, 1.0, 0.2);
            EXPECT_NEAR(wall, cast.rayHit(from, towards), 0.1);
        }

        // The facial, lingual and occlusal surfaces of the missing teeth join into one: the facial
        // and the lingual one end where the occlusal one starts and ends, all from A to B.
        const KTV::PointMatrix& facialSurface = *box->grid("facial contact surface");
        const KTV::PointMatrix& lingualSurface = *box->grid("lingual contact surface");
        const KTV::PointMatrix& occlusalSurface = *box->grid("occlusal contact surface");
        ASSERT_GE(facialSurface.rows(), 2u);
        ASSERT_GE(occlusalSurface.rows(), 2u);
        // The loop below uses one column index for all three surfaces, so unequal widths have to
        // end the test first.
        ASSERT_EQ(facialSurface.cols(), occlusalSurface.cols());
        ASSERT_EQ(lingualSurface.cols(), occlusalSurface.cols());
        for (unsigned c = 0; c < occlusalSurface.cols(); ++c)
        {
            // The facial surface's last row must coincide with the first row of the occlusal one,
            // and the lingual surface's last row with its last row. Facial and lingual surfaces
            // therefore both run from the gum upwards.
            EXPECT_LT(
                distance(facialSurface.getPoint(facialSurface.rows() - 1, c), occlusalSurface.getPoint(0, c)),
                1e-4);
            EXPECT_LT(distance(lingualSurface.getPoint(lingualSurface.rows() - 1, c),
                               occlusalSurface.getPoint(occlusalSurface.rows() - 1, c)),
                      1e-4);
            EXPECT_LT(dot(facialSurface.getPoint(0, c), up),
                      std::min(dot(contacts[0], up), dot(contacts[1], up)))
                << "the first row the cervical line";
        }
        // Column 0 lies at A and the last column at B; the other surfaces follow, since their
        // columns were just matched.
        EXPECT_LT(distance(facialSurface.getPoint(0, 0), contacts[0]),
                  distance(facialSurface.getPoint(0, facialSurface.cols() - 1), contacts[0]));

        // The soft tissue from A's wall to B's, rising to papillae at both.
        const KTV::PointMatrix& gum = tissue->mesh;
        ASSERT_GE(gum.rows(), 9u);
        // The rows run from A to B and the columns across the ridge, so the middle column follows
        // the ridge itself.
        const unsigned middle = gum.cols() / 2;
        EXPECT_LT(distance(gum.getPoint(0, middle), contacts[0]),
                  distance(gum.getPoint(gum.rows() - 1, middle), contacts[0]));
        // The height halfway between the neighbours is the reference; both ends must rise more
        // than 1 mm above it.
        const double crest = dot(gum.getPoint(gum.rows() / 2, middle), up);
        EXPECT_GT(dot(gum.getPoint(0, middle), up) - crest, 1.0) << "a papilla at A";
        EXPECT_GT(dot(gum.getPoint(gum.rows() - 1, middle), up) - crest, 1.0) << "a papilla at B";
    }
}

// Repeats the reading with another description, so a result fitted to order 1001 alone would show.
// Its lower gap spans two teeth, 24 and 25, and the neighbours are those just outside, 23 and 26.
TEST(SampleCase, SecondDescriptionsFeaturesReadBack)
{
    SampleScratch scratch("second");
    std::string errors;
    ASSERT_EQ(generate(secondDescription(), scratch.path(), scratch.path(), errors), 0) << errors;
    KTV::Dfd2Features features(2002);
    ASSERT_NO_THROW(features.readXml((scratch.path() / "2002-dfd2.xml").string()));
    ASSERT_EQ(features.getGapCount(0), 1);
    ASSERT_EQ(features.getGapCount(1), 1);
    EXPECT_EQ(features.gapTeeth[0][0], (std::vector<int>{14}));
    EXPECT_EQ(features.gapNeighbours[0][0], std::make_pair(13, 15));
    EXPECT_EQ(features.gapTeeth[1][0], (std::vector<int>{24, 25}));
    EXPECT_EQ(features.gapNeighbours[1][0], std::make_pair(23, 26));
}

// The one-implant description of a tooth: the case the generator places at that position, with
// the sample's catalogue tables and the tooth's tooth data and margin templates. At the sample's
// implant teeth it places the implant where the sample does, and its casts generate (the generator
// checks the placement against them).
TEST(SampleCase, OneImplantDescriptionsPlaceTheImplantAsTheSampleDoes)
{
    SampleScratch scratch("one");
    // The origins in the sample's description, by tooth, are the expected values for the
    // placements that the generator works out itself.
    std::map<int, KTV::Point3> sample;
    for (const Placement& p : placementsOf(KTV_SAMPLE_DESCRIPTION))
        sample[p.tooth] = p.origin;
    for (const auto& [tooth, origin] : sample)
        for (const std::string kind : {"abutment", "crown"})
        {
            SCOPED_TRACE(std::to_string(tooth) + " " + kind);
            const fs::path description = scratch.path() / (kind + std::to_string(tooth) + ".xml");
            std::string errors;
            ASSERT_EQ(runCommand(quoted(KTV_PYTHON) + " " + quoted(KTV_SAMPLE_GENERATOR) + " --one-implant " +
                                     std::to_string(tooth) + " " + kind + " " +
                                     quoted(KTV_SAMPLE_DESCRIPTION) + " " + quoted(description.string()),
                                 scratch.path(), errors),
                      0)
                << errors;
            // The description is checked as text, so the tests below depend on the order of
            // attributes and on the quoting as the generator writes them.
            const std::string text = sampleSlurp(description);
            const std::string t = std::to_string(tooth);
            EXPECT_NE(
                text.find("<case number=\"" + std::to_string((kind == "crown" ? 5200 : 5100) + tooth) + "\""),
                std::string::npos);
            // The flag must be present for a crown and absent for an abutment; comparing the two
            // truth values covers both.
            EXPECT_EQ(text.find("code=\"HardCementedCrown\" value=\"1\"") != std::string::npos,
                      kind == "crown");
            for (const std::string table : {"toothdata", "margintemplates"})
                EXPECT_NE(text.find("<table file=\"" + table + "\" kind=\"case\" tooth=\"" + t + "\""),
                          std::string::npos)
                    << table;
            for (const std::string name : {"default_", "round_", "square_", "init_"})
                EXPECT_NE(text.find("<parameter name=\"Uf_type\">" + name + t + "<"), std::string::npos)
                    << name;
            EXPECT_NE(text.find("<table file=\"inspectioncriteria\""), std::string::npos);
            EXPECT_NE(text.find("<parameter name=\"Uf_MarginHeightOption\">use_subgingival_depth<"),
                      std::string::npos);
            // The natural teeth beside it in its arch are marked, none across the arch's ends.
            for (int neighbour : {tooth - 1, tooth + 1})
                EXPECT_EQ(text.find("<neighbour tooth=\"" + std::to_string(neighbour) + "\" kind=\"1\"/>") !=
                              std::string::npos,
                          neighbour >= 1 && neighbour <= 32 && (neighbour <= 16) == (tooth <= 16))
                    << neighbour;
            // Reading the placement back also shows that the description holds a single implant.
            const std::vector<Placement> placed = placementsOf(description);
            ASSERT_EQ(placed.size(), 1u);
            EXPECT_EQ(placed[0].tooth, tooth);
            EXPECT_NEAR(placed[0].origin.x, origin.x, 1e-6);
            EXPECT_NEAR(placed[0].origin.y, origin.y, 1e-6);
            EXPECT_NEAR(placed[0].origin.z, origin.z, 1e-6);
        }
    // Feeds two descriptions written by the loop above back to the generator, so teeth 8 and 19
    // have to be among the sample's implants. Both go into one folder, as their case numbers 5108
    // and 5219 differ.
    for (const char* name : {"abutment8.xml", "crown19.xml"})
    {
        std::string errors;
        EXPECT_EQ(runCommand(quoted(KTV_PYTHON) + " " + quoted(KTV_SAMPLE_GENERATOR) +
                                 " --resolution 201 32 " + quoted((scratch.path() / name).string()) + " " +
                                 quoted((scratch.path() / "casts").string()),
                             scratch.path(), errors),
                  0)
            << name << ": " << errors;
    }
    // The upper laterals and the lower incisors take the catalogue's narrow platform, the others the
    // regular one.
    for (const auto& [tooth, platform] : std::map<int, std::string>{{7, "13\" interface=\"5"},
                                                                    {10, "13\" interface=\"5"},
                                                                    {23, "13\" interface=\"5"},
                                                                    {26, "13\" interface=\"5"},
                                                                    {6, "12\" interface=\"4"},
                                                                    {22, "12\" interface=\"4"}})
    {
        const fs::path description = scratch.path() / ("narrow" + std::to_string(tooth) + ".xml");
        std::string errors;
        ASSERT_EQ(runCommand(quoted(KTV_PYTHON) + " " + quoted(KTV_SAMPLE_GENERATOR) + " --one-implant " +
                                 std::to_string(tooth) + " crown " + quoted(KTV_SAMPLE_DESCRIPTION) + " " +
                                 quoted(description.string()),
                             scratch.path(), errors),
                  0)
            << errors;
        // The table's text runs across two attributes: 13" interface="5 completes the element to
        // id="13" interface="5".
        EXPECT_NE(sampleSlurp(description).find("<implant id=\"" + platform + "\"/>"), std::string::npos)
            << tooth;
    }
    std::string errors;
    EXPECT_EQ(runCommand(quoted(KTV_PYTHON) + " " + quoted(KTV_SAMPLE_GENERATOR) +
                             " --one-implant 33 crown " + quoted(KTV_SAMPLE_DESCRIPTION) + " " +
                             quoted((scratch.path() / "x.xml").string()),
                         scratch.path(), errors),
              1);
    // A refused tooth number has to be named in the message together with the permitted range, and
    // no description may be written.
    EXPECT_NE(errors.find("tooth: 33 lies outside 1-32"), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(scratch.path() / "x.xml"));
}

// The largest and smallest distance from the axis of the margin contour of the weights (face
// left, face right, lingual left, lingual right) over a 6 x 6 mm box, whose side points lie at 3.
std::pair<double, double> contourRadii(const std::array<double, 4>& weights)
{
    KTV::Margin margin(400);
    margin.parameters.setWidthFl(6.0);
    margin.parameters.setWidthMd(6.0);
    margin.parameters.setContourFaceLeftWeight(weights[0]);
    margin.parameters.setContourFaceRightWeight(weights[1]);
    margin.parameters.setContourLingLeftWeight(weights[2]);
    margin.parameters.setContourLingRightWeight(weights[3]);
    std::vector<KTV::Point3> points;
    // An identity transform leaves the contour around the origin, so the distance from the axis is
    // just the length in x and z. The box's half width of 3 is therefore the radius at its sides.
    // Without any points the result would be 1e9 and 0, which fails the callers' bounds.
    margin.getMarginPoints(points, KTV::XForm());
    double lo = 1e9, hi = 0.0;
    for (const KTV::Point3& p : points)
    {
        lo = std::min(lo, std::hypot(p.x, p.z));
        hi = std::max(hi, std::hypot(p.x, p.z));
    }
    return {lo, hi};
}

// The descriptions' margin templates: the default and every initial template of a tooth are its
// margin's own default base shape; the round one is the ellipse through the margin's sides, the
// square one squarer than the default, none of them pulled in towards a diamond.
// The one-implant cases of a tooth and of its mirror at the midsagittal plane (x = z, the incisors
// facing (-1, 0, -1) / sqrt 2) have mirrored casts: the same crown heights on both sides, a left
// tooth's occlusal relief its right counterpart's mirrored.
TEST(SampleCase, OneImplantCasesOfMirroredTeethHaveMirroredCasts)
{
    SampleScratch scratch("mirrored");
    // Writes the description for one tooth, generates its casts and returns them in the order
    // upper, lower, lower-cut. Each tooth has its own folder, so no output covers another.
    const auto casts = [&scratch](int tooth, const std::string& kind)
    {
        const fs::path folder = scratch.path() / (kind + std::to_string(tooth));
        const std::string description = (folder / "case.xml").string();
        fs::create_directories(folder);
        std::string errors;
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be
        // used in a lambda that returns one.
        EXPECT_EQ(runCommand(quoted(KTV_PYTHON) + " " + quoted(KTV_SAMPLE_GENERATOR) + " --one-implant " +
                                 std::to_string(tooth) + " " + kind + " " + quoted(KTV_SAMPLE_DESCRIPTION) +
                                 " " + quoted(description),
                             scratch.path(), errors),
                  0)
            << errors;
        EXPECT_EQ(runCommand(quoted(KTV_PYTHON) + " " + quoted(KTV_SAMPLE_GENERATOR) +
                                 " --resolution 201 32 " + quoted(description) + " " +
                                 quoted(folder.string()),
                             scratch.path(), errors),
                  0)
            << errors;
        // The casts lie under the case number that the generator gave: 5200 plus the tooth for a
        // crown, 5100 plus the tooth for an abutment, so crown 8 is 5208.
        const std::string order = std::to_string((kind == "crown" ? 5200 : 5100) + tooth);
        std::vector<SampleCast> read;
        for (const char* name : {"upper", "lower", "lower-cut"})
            read.emplace_back(folder / order / (order + "-" + name + ".stl"));
        return read;
    };
    // The mirror of an upper tooth is 17 less its number, such as 3 and 14; that of a lower tooth
    // is 49 less its number, such as 30 and 19.
    struct Pair
    {
        int right, left;
        const char* kind;
    };
    for (const Pair& pair : {Pair{3, 14, "abutment"}, Pair{8, 9, "crown"}, Pair{30, 19, "abutment"}})
    {
        SCOPED_TRACE(std::to_string(pair.right) + " and " + std::to_string(pair.left) + " " + pair.kind);
        const std::vector<SampleCast> right = casts(pair.right, pair.kind);
        const std::vector<SampleCast> left = casts(pair.left, pair.kind);
        ASSERT_EQ(right.size(), left.size());
        for (std::size_t c = 0; c < right.size(); ++c)
        {
            ASSERT_EQ(right[c].points.size(), left[c].points.size());
            // The left cast's points by x; each mirrored right point has one within 1 um.
            std::vector<KTV::Point3> sorted = left[c].points;
            // Sorted by x, so a binary search finds the few candidates for each point; comparing
            // every pair would grow with the square of the number of points.
            std::sort(sorted.begin(), sorted.end(),
                      [](const KTV::Point3& a, const KTV::Point3& b) { return a.x < b.x; });
            int unmatched = 0;
            for (const KTV::Point3& p : right[c].points)
            {
                // Mirroring at the plane x = z exchanges the two coordinates: (1, 2, 5) becomes
                // (5, 2, 1).
                const KTV::Point3 mirrored(p.z, p.y, p.x);
                auto it = std::lower_bound(sorted.begin(), sorted.end(), mirrored.x - 1e-3,
                                           [](const KTV::Point3& a, double x) { return a.x < x; });
                bool found = false;
                // A partner within 1e-3 in space also lies within 1e-3 in x, so nothing outside
                // this window can match. The full distance then decides, since points with a
                // similar x may be far away.
                for (; it != sorted.end() && it->x <= mirrored.x + 1e-3 && !found; ++it)
                    found = it->distance(mirrored) < 1e-3;
                unmatched += found ? 0 : 1;
            }
            EXPECT_EQ(unmatched, 0) << "cast " << c;
        }
    }
}

TEST(SampleCase, MarginTemplatesAreTheTeethsDefaultShapesWithARoundAndASquareOne)
{
    // The lazy body ends at the table's first closing tag, so neighbouring tables are not read as
    // one. Other attributes may follow the tooth number.
    const std::regex table(
        "<table file=\"margintemplates\" kind=\"case\" tooth=\"([0-9]+)\"[^>]*>([\\s\\S]*?)</table>");
    const std::regex record("<record>([\\s\\S]*?)</record>");
    std::set<int> teeth;
    for (const fs::path& file : {fs::path(KTV_SAMPLE_DESCRIPTION), secondDescription(),
                                 fs::path(KTV_SAMPLE_TEST_DATA) / "case-4004.xml"})
    {
        const std::string text = sampleSlurp(file);
        for (auto t = std::sregex_iterator(text.begin(), text.end(), table); t != std::sregex_iterator(); ++t)
        {
            const int tooth = std::stoi((*t)[1]);
            SCOPED_TRACE(file.filename().string() + " tooth " + std::to_string(tooth));
            teeth.insert(tooth);
            // A string of its own, because the record iterator points into it.
            const std::string body = (*t)[2];
            std::map<std::string, std::array<double, 4>> kinds;
            int initials = 0;
            for (auto r = std::sregex_iterator(body.begin(), body.end(), record); r != std::sregex_iterator();
                 ++r)
            {
                const std::string fields = (*r)[1];
                // Reads one parameter of the current record. A missing one fails the test by name
                // and gives an empty string; std::stod then throws on it where a number is needed,
                // which ends the test.
                auto value = [&](const std::string& name)
                {
                    std::smatch m;
                    EXPECT_TRUE(
                        std::regex_search(fields, m, std::regex("<parameter name=\"" + name + "\">([^<]*)<")))
                        << name;
                    return m.empty() ? std::string() : std::string(m[1]);
                };
                const std::string type = value("Uf_type");
                // The part before the underscore: round_8 gives round. The check that follows
                // makes sure that the rest is the tooth of the enclosing table.
                const std::string kind = type.substr(0, type.find('_'));
                EXPECT_EQ(type, kind + "_" + std::to_string(tooth));
                EXPECT_EQ(std::stod(value("Uf_contour_face_bias")), 0.0);
                const std::array<double, 4> weights = {std::stod(value("Uf_contour_face_left_weight")),
                                                       std::stod(value("Uf_contour_face_right_weight")),
                                                       std::stod(value("Uf_contour_ling_left_weight")),
                                                       std::stod(value("Uf_contour_ling_right_weight"))};
                // A tooth has several initial templates and the map keeps only the last of them,
                // so each is checked here as it is read. The weights are compared exactly, without
                // a tolerance.
                if (kind == "init")
                {
                    ++initials;
                    EXPECT_EQ(weights, KTV::detail::defaultBaseShapeWeights(tooth)) << "init";
                }
                kinds[kind] = weights;
            }
            EXPECT_EQ(initials, 5) << "one for each margin width option";
            // The kinds are default, round, square and init. This has to hold before the lookups
            // below, since the map's index operator would create a missing kind with weights of 0.
            ASSERT_EQ(kinds.size(), 4u);
            EXPECT_EQ(kinds["default"], KTV::detail::defaultBaseShapeWeights(tooth));
            const auto round = contourRadii(kinds["round"]);
            const auto shape = contourRadii(kinds["default"]);
            const auto square = contourRadii(kinds["square"]);
            // A round contour in a 6 by 6 box has the radius 3 everywhere, so its smallest and
            // largest distances both lie there.
            EXPECT_NEAR(round.first, 3.0, 0.03);
            EXPECT_NEAR(round.second, 3.0, 0.03);
            // A contour drawn in towards a diamond would come nearer to the axis than its side
            // points at 3; 2.97 leaves room for rounding.
            EXPECT_GT(shape.first, 2.97);
            EXPECT_GT(shape.second, round.second);
            EXPECT_GT(square.first, 2.97);
            EXPECT_GT(square.second, shape.second + 0.2);
            // The corner of the 6 by 6 box lies 3 * sqrt(2), about 4.24, from the axis. The square
            // template has to stay within it and still reach 0.2 mm further out than the default.
            EXPECT_LT(square.second, 3.0 * std::sqrt(2.0));
        }
    }
    // Anterior teeth, premolars, molars and an upper first molar's rhomboid.
    for (int tooth : {3, 5, 8, 19, 20, 27, 30})
        EXPECT_EQ(teeth.count(tooth), 1u) << tooth;
}

TEST(SampleCase, BadDescriptionsAreRefusedWithoutWritingAFile)
{
    const std::string good = sampleSlurp(secondDescription());
    // Changes only the first occurrence. When the text is not found, the test fails here rather
    // than going on with an unchanged and valid description that the generator would rightly
    // accept.
    auto replaced = [&good](const std::string& from, const std::string& to)
    {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // Each case spoils a valid description in a single place and names a part of the message that
    // must come back, so a refusal for some other reason does not pass.
    const struct
    {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"not XML", good.substr(0, good.size() / 2), "case-bad.xml"},
        {"tooth twice", replaced("number=\"25\"", "number=\"14\""), "tooth 14 is described twice"},
        {"tooth outside the numbering", replaced("number=\"25\"", "number=\"33\""), "33 lies outside 1-32"},
        {"placement off its gap", replaced("origin=\"0.323165", "origin=\"3.323165"),
         "tooth 14: placement origin"},
        {"pontic placement off the platform depth",
         replaced("origin=\"-1.604931 -11.0", "origin=\"-1.604931 -12.5"), "tooth 24: placement origin"},
        {"implant without placement",
         replaced("<placement origin=\"0.323165", "<elsewhere origin=\"0.323165"),
         "implant tooth 14 has no placement"},
        {"other numbering", replaced("numbering=\"universal\"", "numbering=\"fdi\""), "universal numbering"},
    };
    SampleScratch scratch("bad");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const fs::path description = scratch.path() / "case-bad.xml";
        // The temporary stream closes its file at the end of the statement, so the text is
        // complete on disk before the generator starts.
        std::ofstream(description, std::ios::binary) << c.text;
        std::string errors;
        EXPECT_EQ(generate(description, scratch.path() / "out", scratch.path(), errors), 1);
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        // Not even the output folder may exist: the description has to be checked in full before
        // anything is created.
        EXPECT_FALSE(fs::exists(scratch.path() / "out"));
    }
}

namespace
{

class SampleInstallation : public ::testing::Test
{
protected:
    SampleInstallation() : m_scratch("install") {}

    // Runs the installation script with the path of the template writer in its environment. The
    // root is its first argument, and the case folder follows only when one is given.
    int install(std::string& errors, const std::string& caseFolder = "") const
    {
        return runCommand("KTV_WRITE_LSM_TEMPLATES=" + quoted(KTV_WRITE_LSM_TEMPLATES) + " bash " +
                              quoted(KTV_INSTALL_SAMPLE) + " " + quoted(root().string()) +
                              (caseFolder.empty() ? "" : " " + quoted(caseFolder)),
                          m_scratch.path(), errors);
    }
    // The space in the name is there to show that the script handles such paths.
    fs::path root() const { return m_scratch.path() / "install root"; }
    fs::path secrets() const { return root() / "quorvane" / "conf" / "secrets.txt"; }
    // The permission bits alone, without the file type. A missing file gives 0, which differs from
    // the 0600 that the tests expect.
    mode_t secretsMode() const
    {
        struct stat status;
        return ::stat(secrets().c_str(), &status) == 0 ? status.st_mode & 07777 : mode_t(0);
    }

    // The variables and the session belong to the whole process. They are cleared here, before the
    // scratch folder is removed with the fixture, so no later test looks for its settings in a
    // deleted tree.
    void TearDown() override
    {
        for (const char* name : {"QUORVANE_ROOT", "QUORVANE_PUBLIC", "QUORVANE_APP"})
            KTV::setEnv(name, "");
        KTV::Session::reset();
    }

    SampleScratch m_scratch;
};

} // namespace

TEST_F(SampleInstallation, InstallsSettingsSecretsAndTemplates)
{
    std::string errors;
    ASSERT_EQ(install(errors), 0) << errors;
    EXPECT_EQ(secretsMode(), 0600u);
    // The installation takes the configured secrets file when there is one and the example
    // otherwise. The test makes the same choice, so it holds in either state of the folder.
    const fs::path source =
        fs::exists(fs::path(KTV_INSTALL_SAMPLE).parent_path().parent_path() / "conf" / "secrets.txt")
            ? fs::path(KTV_INSTALL_SAMPLE).parent_path().parent_path() / "conf" / "secrets.txt"
            : fs::path(KTV_INSTALL_SAMPLE).parent_path().parent_path() / "conf" / "secrets.example.txt";
    EXPECT_EQ(sampleSlurp(secrets()), sampleSlurp(source));
    EXPECT_TRUE(fs::is_regular_file(root() / "quorvane" / "conf" / "quorvane.lcf"));

    // Without a line break at the end, the last shipped setting and the first site setting would
    // become one line, so the expected text gets the missing one too.
    std::string shipped = sampleSlurp(KTV_SHIPPED_DEFAULTS);
    if (!shipped.empty() && shipped.back() != '\n')
        shipped += '\n';
    EXPECT_EQ(sampleSlurp(root() / "public" / "quorvane" / "defaults.txt"),
              shipped + sampleSlurp(KTV_SITE_DEFAULTS));

    // The editor's settings and data paths find what was installed.
    KTV::setEnv("QUORVANE_ROOT", root().string());
    KTV::setEnv("QUORVANE_PUBLIC", (root() / "public").string());
    KTV::setEnv("QUORVANE_APP", "quorvane");
    // The session is reset after the variables are set, so that the values read next come from the
    // installed tree and not from an earlier state.
    KTV::Session::reset();
    EXPECT_EQ(KTV::Config::getString("Constants", "EpsMinFilletRadius"), "0.35");
    EXPECT_EQ(KTV::Config::getString("ZirconiaExport", "ItemCodes"), "ZRX-1,ZRX-2");
    EXPECT_EQ(KTV::Config::getString("Constants", "Titanium.ToolRadius"), "0.95")
        << "the shipped settings stay";
    EXPECT_EQ(fs::path(KTV::DataPaths::templates()), root() / "quorvane" / "templates");

    KTV::CrownArchComp arch("CrownArch", brandel::CaseId(1001), 0);
    ASSERT_TRUE(arch.load(KTV::DataPaths::templates()));
    KTV::CrownParameters posterior, anterior;
    posterior.initializePosterior();
    anterior.initializeAnterior();
    // Equality is expressed as the negation of the parameters' != operator. Teeth 30 and 8 stand
    // for the posterior and the anterior set.
    EXPECT_FALSE(arch.getPositionParameters(KTV::CrownArchComp::getIndex(30))->crownParameters != posterior);
    EXPECT_FALSE(arch.getPositionParameters(KTV::CrownArchComp::getIndex(8))->crownParameters != anterior);
    // Were the two sets equal, the checks above could not tell whether each position had received
    // its own.
    EXPECT_TRUE(posterior != anterior);
    EXPECT_TRUE(fs::is_directory(fs::path(KTV::DataPaths::acm())));
    EXPECT_FALSE(fs::is_empty(fs::path(KTV::DataPaths::acm())));
}

// The window runs under its own application name and draws its view arrows from the templates.
TEST_F(SampleInstallation, WithTheCaseFolderTheWindowFindsTheSameTreeAndItsArrow)
{
    std::string errors;
    ASSERT_EQ(install(errors, KTV_SAMPLE_FOLDER), 0) << errors;
    ASSERT_EQ(install(errors, KTV_SAMPLE_FOLDER), 0) << errors << " (a second time)";
    const fs::path window = root() / "3D Arever";
    // True only when both paths lead to the same file, so a copy with the same content would not
    // pass.
    EXPECT_TRUE(fs::equivalent(window / "conf" / "secrets.txt", secrets()));
    EXPECT_EQ(sampleSlurp(window / "templates" / "arrow.vtk"),
              sampleSlurp(fs::path(KTV_SAMPLE_FOLDER) / "frontend" / "templates" / "arrow.vtk"));
    KTV::setEnv("QUORVANE_ROOT", root().string());
    KTV::setEnv("QUORVANE_APP", "3D Arever");
    KTV::Session::reset();
    EXPECT_TRUE(fs::is_regular_file(fs::path(KTV::DataPaths::templates()) / "arrow.vtk"));
}

TEST_F(SampleInstallation, ReinstallingKeepsTheSecretsPrivateAndTheDefaultsSingle)
{
    std::string errors;
    ASSERT_EQ(install(errors), 0) << errors;
    const std::string defaults = sampleSlurp(root() / "public" / "quorvane" / "defaults.txt");
    ::chmod(secrets().c_str(), 0644);
    // The mode was just loosened to 0644, so this run has to restore 0600 and not merely leave an
    // existing file alone.
    ASSERT_EQ(install(errors), 0) << errors;
    EXPECT_EQ(secretsMode(), 0600u);
    EXPECT_EQ(sampleSlurp(root() / "public" / "quorvane" / "defaults.txt"), defaults)
        << "the site settings are appended once";
    std::set<std::string> leftovers;
    for (const auto& entry : fs::directory_iterator(root() / "public" / "quorvane"))
        leftovers.insert(entry.path().filename().string());
    // Replacing the defaults must not leave a temporary or backup file beside them.
    EXPECT_EQ(leftovers, (std::set<std::string>{"defaults.txt"}));
}

// The writer's path does not exist, so the script has to notice that before it creates the root.
// It ends with 1 and names the path, while a call without a root ends with 2 and the usage text.
TEST_F(SampleInstallation, WithoutTheTemplateWriterNothingIsInstalledHalfway)
{
    std::string errors;
    EXPECT_EQ(runCommand("KTV_WRITE_LSM_TEMPLATES=/nonexistent/writer bash " + quoted(KTV_INSTALL_SAMPLE) +
                             " " + quoted(root().string()),
                         m_scratch.path(), errors),
              1);
    EXPECT_NE(errors.find("/nonexistent/writer"), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(root()));
    EXPECT_EQ(runCommand("bash " + quoted(KTV_INSTALL_SAMPLE), m_scratch.path(), errors), 2);
    EXPECT_NE(errors.find("usage"), std::string::npos) << errors;
}
