// The tests' at-exit clean-up of their temporary folders against a folder registered on another
// thread; run under ThreadSanitizer, which reports an unordered read of the registry.
#include "LiveTempFolders.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include <unistd.h>

namespace
{

// The clean-up sees a folder another thread registered, though nothing but the registry's lock orders
// the two (the flag the test waits on orders nothing): the folder goes.
TEST(LiveTempFolders, TheCleanUpSeesAFolderAnotherThreadRegistered)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ktv-live-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto* folders = new KTV::test::LiveTempFolders;
    std::atomic<bool> added{false};
    std::thread other(
        [&]
        {
            folders->add(folder);
            added.store(true, std::memory_order_relaxed);
        });
    while (!added.load(std::memory_order_relaxed))
        std::this_thread::yield();
    delete folders;
    other.join();
    EXPECT_FALSE(std::filesystem::exists(folder));
}

} // namespace
