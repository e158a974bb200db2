// File paths split at their last separator, and whether the file can be read.
#include "design/occlusion/CPath.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

namespace KTV
{
namespace
{

TEST(CPath, SplitsAtTheLastSeparator)
{
    struct Case
    {
        const char* path;
        bool hasDirectory;
        const char* directory;
        // Last component of the directory, empty when the directory itself holds no separator, as
        // in case\crown.txt.
        const char* parent;
        const char* file;
        const char* base;
        const char* extension;
    };
    // Either slash separates and the last one decides: /data\case/a.b.c gives the file a.b.c,
    // whose base a.b ends at the last dot. A name without a dot is both base and extension. With
    // no separator, or with nothing after the last one, every part is empty, the file name
    // included.
    const Case cases[] = {
        {"D:\\data\\case\\12345-crown.txt", true, "D:\\data\\case", "case", "12345-crown.txt", "12345-crown",
         "txt"},
        {"D:/data/case/12345-crown.txt", true, "D:/data/case", "case", "12345-crown.txt", "12345-crown",
         "txt"},
        {"crown.txt", false, "", "", "", "", ""},
        {"D:\\data\\README", true, "D:\\data", "data", "README", "README", "README"},
        {"D:/data/README", true, "D:/data", "data", "README", "README", "README"},
        {"case\\crown.txt", true, "case", "", "crown.txt", "crown", "txt"},
        {"D:\\data\\", false, "", "", "", "", ""},
        {"/data\\case/a.b.c", true, "/data\\case", "case", "a.b.c", "a.b", "c"},
        {"", false, "", "", "", "", ""},
    };
    for (const Case& c : cases)
    {
        const CPath path(c.path);
        EXPECT_EQ(path.getPath(), c.path);
        EXPECT_EQ(path.hasDirectory(), c.hasDirectory) << c.path;
        EXPECT_EQ(path.getDirectory(), c.directory) << c.path;
        EXPECT_EQ(path.getParentName(), c.parent) << c.path;
        EXPECT_EQ(path.getFileName(), c.file) << c.path;
        EXPECT_EQ(path.getBaseName(), c.base) << c.path;
        EXPECT_EQ(path.getExtension(), c.extension) << c.path;
    }
    // A null pointer reads as the empty path.
    EXPECT_EQ(CPath(nullptr).getPath(), "");
}

TEST(CPath, ExistsWhenTheFileOpensForReading)
{
    // The process id keeps test processes running at the same time off each other's file.
    const std::string file = ::testing::TempDir() + "cpath-" + std::to_string(::getpid()) + ".txt";
    EXPECT_FALSE(CPath(file.c_str()).exists());
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // next check.
    std::ofstream(file) << "crown";
    EXPECT_TRUE(CPath(file.c_str()).exists());
    std::remove(file.c_str());
    EXPECT_FALSE(CPath("").exists());
}

} // namespace
} // namespace KTV
