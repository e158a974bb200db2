// A threaded parameter setter drives the bus from its worker while the GUI thread updates views and
// registers handlers on the same bus (run under ThreadSanitizer).
#include "editor/bus/CommandManager.h"

#include "editor/scene/ParameterSetter.h"
#include "editor/scene/tests/SceneTestSupport.h"
#include <boost/function.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace brandel
{
namespace
{

class CountCommand : public BrandelCommand
{
public:
    using Handler = boost::function<void()>;
    void execute(boost::any handler) override { handlerOf<Handler>(handler)(); }
};

TEST(ParameterSetterThreads, SendsOnItsWorkerWhileTheGuiThreadWorks)
{
    CommandManager bus("commandManager");
    std::atomic<int> sends{0};
    std::atomic<bool> onWorker{false};
    const std::thread::id gui = std::this_thread::get_id();
    bus.registerHandler<CountCommand>("Editor",
                                      [&]
                                      {
                                          if (std::this_thread::get_id() != gui)
                                              onWorker = true;
                                          ++sends;
                                      });
    scenetest::SpherePart part(nullptr, "Part", 3);
    scenetest::SphereView view(&part, "View#3");
    ParameterSetter setter(true);
    ASSERT_TRUE(setter.isThreaded());
    for (int change = 0; change < 50; ++change)
    {
        setter.stop();
        setter.set(std::make_shared<CountCommand>(), "Editor");
        setter.start();
        // The GUI thread meanwhile: view updates and handler registrations on the same bus.
        view.setColor(0.1 * (change % 10), 0.2, 0.3, 1.0);
        view.update();
        const std::string receiver = "Other" + std::to_string(change % 5);
        bus.registerHandler<CountCommand>(receiver, [] {});
        bus.unregisterHandler<CountCommand>(receiver);
    }
    setter.stop();
    EXPECT_EQ(sends.load(), 50);
    EXPECT_TRUE(onWorker.load());
    CommandManager::setCurrent(nullptr);
}

} // namespace
} // namespace brandel
