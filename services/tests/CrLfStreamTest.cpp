#include "services/CrLfStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <sstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// A decimal comma and a thousands dot, as a German locale writes numbers.
class CommaNumbers : public std::numpunct<char>
{
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct CrLfTempFolder
{
    CrLfTempFolder() : path(fs::temp_directory_path() / ("ktv-crlf-" + std::to_string(::getpid())))
    {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~CrLfTempFolder() { fs::remove_all(path); }
    fs::path path;
};
} // namespace

TEST(CrLfStream, LineFeedsLeaveAsCarriageReturnLineFeed)
{
    const struct
    {
        std::string written;
        std::string expected;
    } cases[] = {
        {"", ""}, {"abc", "abc"}, {"\n", "\r\n"}, {"a\nb\n", "a\r\nb\r\n"}, {"\n\n x", "\r\n\r\n x"},
    };
    for (const auto& c : cases)
    {
        std::ostringstream sink;
        {
            KTV::CrLfStream out(sink);
            out << c.written;
            out.put('.');
            out << std::endl;
        }
        EXPECT_EQ(sink.str(), c.expected + ".\r\n") << c.written;
    }
}

TEST(CrLfStream, NumbersIgnoreTheGlobalLocale)
{
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    std::ostringstream sink;
    {
        KTV::CrLfStream out(sink);
        out << 1234.5 << ' ' << 1234567 << '\n';
    }
    std::locale::global(saved);
    EXPECT_EQ(sink.str(), "1234.5 1234567\r\n");
}

TEST(CrLfStream, ReplacesAFileWholeOrLeavesItAlone)
{
    CrLfTempFolder folder;
    const fs::path file = folder.path / "out.txt";
    std::string error;
    ASSERT_TRUE(KTV::replaceTextFileWith(
        file.string(),
        [](std::ostream& out)
        {
            out << "first\nsecond\n";
            return true;
        },
        error))
        << error;
    EXPECT_EQ(readBytes(file), "first\r\nsecond\r\n");

    EXPECT_FALSE(KTV::replaceTextFileWith(
        file.string(),
        [](std::ostream& out)
        {
            out << "half";
            return false;
        },
        error));
    EXPECT_EQ(readBytes(file), "first\r\nsecond\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 1);

    EXPECT_FALSE(KTV::replaceTextFileWith((folder.path / "missing" / "out.txt").string(),
                                          [](std::ostream&) { return true; }, error));
    EXPECT_FALSE(fs::exists(folder.path / "missing"));
}
