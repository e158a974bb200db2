#include "services/Pending.h"
#include "services/tests/CapturingAppender.h"

#include <log4cxx/logger.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using KTV::test::CapturingAppender;

struct Record
{
    int seq = 7;
    std::string name = "default";
};

class Stubbed
{
public:
    void reset() { KTV_PENDING(); }
    int count() const { return KTV_PENDING(); }
    double length(double) { return KTV_PENDING(); }
    bool isValid() const { return KTV_PENDING(); }
    std::string text() const { return KTV_PENDING(); }
    std::vector<int> list() const { return KTV_PENDING(); }
    std::unique_ptr<Record> make() { return KTV_PENDING(); }
    Record* find(int) { return KTV_PENDING(); }
    Record record() const { return KTV_PENDING(); }
    const std::string& name() const { return KTV_PENDING().ref<std::string>(); }
    std::map<int, Record>& table() { return KTV_PENDING().ref<std::map<int, Record>>(); }
};

// Called by one test only, so its first calls are the process's first.
class CalledOnce
{
public:
    double length(double) { return KTV_PENDING(); }
    std::string text() const { return KTV_PENDING(); }
};

std::shared_ptr<CapturingAppender> capture()
{
    auto appender = std::make_shared<CapturingAppender>();
    log4cxx::Logger::getLogger("morvane.pending")->addAppender(appender);
    return appender;
}

TEST(Pending, StubsReturnNeutralValues)
{
    Stubbed stub;
    stub.reset();
    EXPECT_EQ(stub.count(), 0);
    EXPECT_EQ(stub.length(2.0), 0.0);
    EXPECT_FALSE(stub.isValid());
    EXPECT_EQ(stub.text(), "");
    EXPECT_TRUE(stub.list().empty());
    EXPECT_EQ(stub.make(), nullptr);
    EXPECT_EQ(stub.find(3), nullptr);
    EXPECT_EQ(stub.record().seq, 7);
    EXPECT_EQ(stub.name(), "");
    EXPECT_TRUE(stub.table().empty());
}

TEST(Pending, EachMemberWarnsOncePerProcessNamingClassAndMember)
{
    // Each compiler names the unnamed namespace its own way.
#if defined(__clang__)
    const std::string anonymous = "(anonymous namespace)";
#else
    const std::string anonymous = "{anonymous}";
#endif
    auto appender = capture();
    CalledOnce stub;
    for (int i = 0; i < 3; ++i)
    {
        stub.length(1.0);
        stub.text();
    }
    std::vector<std::string> warnings;
    for (const auto& event : appender->events())
        if (event.level == "WARN")
            warnings.push_back(event.message);
    EXPECT_EQ(warnings, (std::vector<std::string>{"Not built yet: " + anonymous + "::CalledOnce::length",
                                                  "Not built yet: " + anonymous + "::CalledOnce::text"}));
}

TEST(Pending, MemberNameDropsReturnTypeParametersAndQualifiers)
{
    const std::pair<const char*, const char*> cases[] = {
        {"bool KTV::Crown::fit(int) const", "KTV::Crown::fit"},
        {"void brandel::CaseEditor::close()", "brandel::CaseEditor::close"},
        {"std::vector<std::pair<int, int> > KTV::A::pairs(std::map<int, int>)", "KTV::A::pairs"},
        {"KTV::Solver::Solver(bool)", "KTV::Solver::Solver"},
        {"KTV::Model<3>::value_type KTV::Model<3>::get(int) [with int N = 3]", "KTV::Model<3>::get"},
        {"bool KTV::Point::operator()(int) const", "KTV::Point::operator()"},
        {"bool KTV::Point::operator==(const KTV::Point&) const", "KTV::Point::operator=="},
        {"const std::string& KTV::Names::text() const", "KTV::Names::text"},
        {"double (anonymous namespace)::CalledOnce::length(double)",
         "(anonymous namespace)::CalledOnce::length"},
        {"void KTV::(anonymous namespace)::Fit<int>::run(int)", "KTV::(anonymous namespace)::Fit<int>::run"},
    };
    for (const auto& [function, expected] : cases)
        EXPECT_EQ(KTV::detail::pendingMemberName(function), expected) << function;
}

} // namespace
