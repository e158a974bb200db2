/*
 * Checks two unrelated helpers: a pointer slot with a separate value in each thread, and the
 * functions that make up temporary file names and delete files. The latter are called through
 * TempFileUtilsAccess.
 */
#include "kvtutility/ThreadLocalVoidPointer.h"
#include "kvtutility/TempFileUtils.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace kvt {
namespace internals {

// Test access to the private helpers.
struct TempFileUtilsAccess {
  static std::wstring Name() { return TempFileUtils::GetTempFilename(); }
  static void Remove(const std::string& path) { TempFileUtils::RemoveFile(path); }
  static void Remove(const std::wstring& path) { TempFileUtils::RemoveFile(path); }
};

} // namespace internals
} // namespace kvt

using kvt::internals::TempFileUtilsAccess;

TEST(ThreadLocalVoidPointer, ValuesArePerThread) {
  kvt::ThreadLocalVoidPointer slot;
  EXPECT_EQ(nullptr, slot.Get());
  int mine = 1;
  slot.Set(&mine);
  // Starts as non-null, so the null found later proves that the other thread read its own empty
  // slot.
  void* seen_by_other = &mine;
  int theirs = 2;
  void* other_after_set = nullptr;
  std::thread other([&] {
    seen_by_other = slot.Get();
    slot.Set(&theirs);
    other_after_set = slot.Get();
  });
  // After the join the results can be read without a race, and the other thread's Set has surely
  // happened before this thread's slot is checked again.
  other.join();
  EXPECT_EQ(nullptr, seen_by_other);
  EXPECT_EQ(&theirs, other_after_set);
  EXPECT_EQ(&mine, slot.Get());
}

TEST(ThreadLocalVoidPointer, SeparateObjectsHaveSeparateSlots) {
  kvt::ThreadLocalVoidPointer a;
  kvt::ThreadLocalVoidPointer b;
  int x = 0;
  a.Set(&x);
  EXPECT_EQ(nullptr, b.Get());
  EXPECT_EQ(&x, a.Get());
}

TEST(TempFileUtils, NamesAreSixteenCharactersOfTheAlphabet) {
  // 64 characters, none of them a dot or a path separator.
  const std::wstring alphabet = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_=";
  const std::wstring first = TempFileUtilsAccess::Name();
  const std::wstring second = TempFileUtilsAccess::Name();
  for (const auto& name : {first, second}) {
    EXPECT_EQ(16u, name.size());
    EXPECT_EQ(std::wstring::npos, name.find_first_not_of(alphabet));
  }
  // With 64^16 = 2^96 possible names, an equal pair would point to a repeating generator, not to
  // chance.
  EXPECT_NE(first, second);
}

TEST(TempFileUtils, RemovesFilesByNarrowAndWidePathAndIgnoresMissingOnes) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const auto folder =
      std::filesystem::temp_directory_path() / ("kvtutility-tmp-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto narrow = folder / "plain.bin";
  const auto wide = folder / u8"z\u00e4hne.bin";
  std::ofstream(narrow) << "x";
  std::ofstream(wide) << "y";
  TempFileUtilsAccess::Remove(narrow.string());
  // The same file as wide, but its path is spelled in wide characters, so removal works only if
  // they are converted to UTF-8.
  TempFileUtilsAccess::Remove(folder.wstring() + L"/z\u00e4hne.bin");
  EXPECT_FALSE(std::filesystem::exists(narrow));
  EXPECT_FALSE(std::filesystem::exists(wide));
  EXPECT_NO_THROW(TempFileUtilsAccess::Remove(narrow.string()));
  std::filesystem::remove_all(folder);
}
