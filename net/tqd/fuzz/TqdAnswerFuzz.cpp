// libFuzzer entry: bytes as the body of a workflow-server answer, through the client's answer
// test. Any outcome but a crash, a sanitizer report or an exception other than TqdClientException
// (and std::out_of_range, which a status line without a document passes on) is a finding.

#include "tqd/TqdClient.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace
{

// The one client, configured through a settings folder of its own.
KTV::TqdClient* client()
{
    static KTV::TqdClient* const instance = []
    {
        std::string folder = (std::filesystem::temp_directory_path() / "ktv-tqd-fuzz-XXXXXX").string();
        if (!::mkdtemp(&folder[0]))
            std::abort();
        std::filesystem::create_directories(folder + "/public");
        std::ofstream(folder + "/public/defaults.txt")
            << "*TqdClient*ServiceURL: https://127.0.0.1:9/TqdService\n";
        static const std::string made = folder;
        std::atexit(
            []
            {
                std::error_code ignored;
                std::filesystem::remove_all(made, ignored);
            });
        ::setenv("QUORVANE_ROOT", folder.c_str(), 1);
        ::setenv("QUORVANE_PUBLIC", (folder + "/public").c_str(), 1);
        ::setenv("QUORVANE_APP", "", 1);
        return KTV::TqdClient::instance();
    }();
    return instance;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try
    {
        client()->parseResponse(std::string(reinterpret_cast<const char*>(data), size));
    }
    catch (const KTV::TqdClientException&)
    {
    }
    catch (const std::out_of_range&)
    {
    }
    return 0;
}
