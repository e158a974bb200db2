/*
 * Checks that CreateExclusiveFileStream either creates its file or returns a bad stream, and that
 * a file already there keeps its content. Each test builds its paths inside its own TestFolder,
 * and file content is read back with ReadFile.
 */
#include "kvtutility/ExclusiveFileStream.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

} // namespace

TEST(ExclusiveFileStream, CreatesTheFileAndWritesEverythingByClose) {
  TestFolder folder;
  const auto path = folder.path() / "out.bin";
  std::string expected;
  for (int i = 0; i < 5000; ++i)
    expected += std::to_string(i) + ",";
  {
    // No flush is called, so ending this block must write whatever the stream still buffers before
    // ReadFile opens the path.
    auto stream = kvt::CreateExclusiveFileStream(path.wstring());
    ASSERT_TRUE(stream.good());
    stream << expected;
    EXPECT_TRUE(stream.good());
  }
  EXPECT_EQ(expected, ReadFile(path));
}

TEST(ExclusiveFileStream, ExistingFileGivesBadStreamAndStaysUnchanged) {
  TestFolder folder;
  const auto path = folder.path() / "taken.txt";
  // The temporary closes at the end of the statement, so the text is on disk before the creation
  // attempt.
  std::ofstream(path) << "original";
  auto stream = kvt::CreateExclusiveFileStream(path.wstring());
  EXPECT_TRUE(stream.bad());
  stream << "overwrite";
  stream.flush();
  EXPECT_EQ("original", ReadFile(path));
}

TEST(ExclusiveFileStream, SecondCreationOfTheSamePathFails) {
  TestFolder folder;
  const auto path = folder.path() / u8"z\u00e4hne.bin";
  auto first = kvt::CreateExclusiveFileStream(folder.path().wstring() + L"/z\u00e4hne.bin");
  ASSERT_TRUE(first.good());
  EXPECT_TRUE(std::filesystem::exists(path)) << "the wide path is written as UTF-8";
  auto second = kvt::CreateExclusiveFileStream(folder.path().wstring() + L"/z\u00e4hne.bin");
  EXPECT_TRUE(second.bad());
  first << "first";
  second << "second";
  first.flush();
  EXPECT_EQ("first", ReadFile(path));
}

TEST(ExclusiveFileStream, UncreatablePathsGiveBadStreams) {
  TestFolder folder;
  // Three causes of failure: a parent folder that does not exist, an empty path, and a lone
  // surrogate, which has no UTF-8 form.
  const std::wstring paths[] = {folder.path().wstring() + L"/missing/x.bin", L"",
                                folder.path().wstring() + L"/bad\xd800.bin"};
  for (const auto& path : paths)
    EXPECT_TRUE(kvt::CreateExclusiveFileStream(path).bad());
}
