/*
 * Exercises the KTV_PENDING() stubs: the value a stub yields for its return type, the warning it
 * logs, the member name cut from a function signature, and the registry entry with its call count.
 * The macro is tested through small stub classes and a free function, while the name and folder
 * rules are also tested by passing signatures and paths straight to the detail functions.
 * Registry, call count and warnings last for the whole process, so the tests share them. They
 * therefore compare with an earlier count or look up members whose names occur nowhere else here.
 */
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

// The defaults are not zero, so a 7 from record() shows that the stub built a real Record rather
// than a cleared one.
struct Record
{
    int seq = 7;
    std::string name = "default";
};

// One member for each kind of return type. Most return the macro's result as it is and let the
// return type choose the value; the two returning references name the type themselves through ref.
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

// Attach before the first call of the stub under test, since an event logged earlier is not
// captured. The appender is not detached here.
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
    // Six calls in all, but only the first round may warn: two messages, in the order of the
    // calls.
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
    // Spaces and parentheses are the traps: template arguments and parameter lists contain spaces,
    // and the parentheses of the unnamed namespace and of operator() belong to the name. A return
    // type may itself be qualified, as in the Model<3> row, where only the second qualified name
    // counts.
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

namespace registry_cases
{

// Lives in a named namespace so that the expected class name is the same with every compiler.
class Registered
{
public:
    int size() const { return KTV_PENDING(); }
};

} // namespace registry_cases

namespace KTV
{

int pendingRegistryFreeHelper()
{
    return KTV_PENDING();
}

} // namespace KTV

namespace
{

// Looks up by the bare member name and returns the first match, so a name shared by two classes
// would be ambiguous. The pointer refers to the static copy, which the next call replaces: finish
// with one result before asking for another.
const KTV::detail::PendingMember* findMember(const std::string& member)
{
    static std::vector<KTV::detail::PendingMember> members;
    members = KTV::detail::reportedPendingMembers();
    for (const auto& entry : members)
        if (entry.member == member)
            return &entry;
    return nullptr;
}

TEST(Pending, RegistryNamesFolderClassAndMemberAndCountsEveryCall)
{
    // Other tests in the same process may have called stubs already, so the total is compared as a
    // difference: three calls of size() and one of the helper give 4.
    const std::uint64_t before = KTV::detail::pendingCallCount();
    registry_cases::Registered stub;
    for (int i = 0; i < 3; ++i)
        stub.size();
    KTV::pendingRegistryFreeHelper();
    EXPECT_EQ(KTV::detail::pendingCallCount(), before + 4);

    const KTV::detail::PendingMember* size = findMember("size");
    ASSERT_NE(size, nullptr);
    // The folder is relative to the tree, as the census names folders.
    EXPECT_EQ(size->folder, "services/tests");
    EXPECT_EQ(size->className, "registry_cases::Registered");
    // This count runs from the start of the process, so it holds only while nothing else calls
    // this stub.
    EXPECT_EQ(size->calls, 3u);
    const KTV::detail::PendingMember* helper = findMember("pendingRegistryFreeHelper");
    ASSERT_NE(helper, nullptr);
    // A function of a namespace: the census's free functions.
    EXPECT_EQ(helper->className, "");
    EXPECT_EQ(helper->calls, 1u);
}

TEST(Pending, MembersOfTheTreesNamespacesAreFreeFunctions)
{
    // detail counts as a namespace, not as a class, so the class name stays empty, whereas Cap,
    // Lid and Model<3> below are classes.
    KTV::detail::reportPending("double KTV::detail::spacing(int)", "geometry/mesh/Spacing.cpp");
    const KTV::detail::PendingMember* spacing = findMember("spacing");
    ASSERT_NE(spacing, nullptr);
    EXPECT_EQ(spacing->className, "");
    EXPECT_EQ(spacing->folder, "geometry/mesh");
    // Sources compiled from another folder's target name the tree's folder.
    KTV::detail::reportPending("void KTV::Cap::seal()", "editor/core/../../components/abutments/Cap.cpp");
    KTV::detail::reportPending("void KTV::Lid::seal2()", "../components/crowns/Lid.cpp");
    // In the first path the two parent steps cancel editor/core, leaving components/abutments; in
    // the second the leading parent step is dropped.
    for (const auto& [member, folder] : {std::pair<const char*, const char*>{"seal", "components/abutments"},
                                         std::pair<const char*, const char*>{"seal2", "components/crowns"}})
    {
        const KTV::detail::PendingMember* sealed = findMember(member);
        ASSERT_NE(sealed, nullptr) << member;
        EXPECT_EQ(sealed->folder, folder);
    }
    // Template arguments stay in the class name but do not disturb the split between class and
    // member.
    KTV::detail::reportPending("void KTV::Model<3>::fit(int)", "design/models/Model.h");
    const KTV::detail::PendingMember* fit = findMember("fit");
    ASSERT_NE(fit, nullptr);
    EXPECT_EQ(fit->className, "KTV::Model<3>");
}

} // namespace
