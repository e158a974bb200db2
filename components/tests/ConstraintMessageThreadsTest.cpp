#include "components/outputs/ConstraintMessageComp.h"

#include "editor/base/CaseId.h"
#include "editor/scene/case/ConstraintMessageCatalogue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace KTV
{
namespace
{

// Solver threads write messages while the GUI thread reads text and point; the catalogue's first
// use comes from all writers at once.
TEST(ConstraintMessageThreads, WritersAndAReaderShareTheMessageUnderItsLock)
{
    ConstraintMessageComp message("ConstraintMessage", brandel::CaseId(4711), 8, nullptr);
    const std::vector<std::string> texts = {"margin height too low", "screw head exposed",
                                            "cemented crown wall is too thin"};
    std::atomic<bool> done{false};
    // The writers start once the reader has read: on a loaded machine the reader's thread may
    // otherwise start only after every write.
    std::atomic<bool> reading{false};
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w)
        writers.emplace_back(
            [&, w]
            {
                while (!reading.load())
                    std::this_thread::yield();
                for (int i = 0; i < 200; ++i)
                    message.setMessage(Point3(w, i, 0), texts[static_cast<std::size_t>((w + i) % 3)]);
            });
    int reads = 0;
    std::thread reader(
        [&]
        {
            do
            {
                const std::string text = message.getText();
                const Point3 at = message.getPoint();
                EXPECT_TRUE(text.empty() || text == texts[0] || text == texts[1] || text == texts[2]);
                EXPECT_GE(at.x, 0.0);
                ++reads;
                reading = true;
            } while (!done.load());
        });
    for (std::thread& writer : writers)
        writer.join();
    done = true;
    reader.join();
    EXPECT_GT(reads, 0);
    EXPECT_EQ(brandel::cvmLookupToken("screw head exposed"), "brandel_cvm_screw_head_exposed");
}

} // namespace
} // namespace KTV
