// Loading an opened case into its components: the records of the whole tree, the constraints of
// every position in order, the combined arch's, and every restoration's path of insertion again.
#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/RestorationComp.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/Constraint.h"
#include "editor/bus/SessionData.h"
#include "editor/bus/TypeIds.h"
#include "editor/case/CaseModel.h"
#include "editor/caseeditor/tests/OpenedProductCase.h"
#include "geometry/tests/LogCapture.h"
#include "services/Config.h"
#include "services/TimingManager.h"
#include "tools/fixtures/DualArchModel.h"

#include <gtest/gtest.h>

#include <log4cxx/logger.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

using KTV::test::OpenedProductCaseTest;

std::vector<std::string> ruleNames(const KTV::CSolver& solver)
{
    std::vector<std::string> names;
    for (const auto& rule : solver.getConstraints())
        names.push_back(rule->name);
    return names;
}

// The combined arch's rule, named after its class and the component it is bound to.
bool isArchRule(const std::string& name)
{
    return name.rfind("ArchDetermineNotify", 0) == 0;
}

// A rule that only carries a name.
class NamedRule : public KTV::Constraint
{
public:
    explicit NamedRule(const std::string& name) : Constraint(name) {}
    void init(brandel::Component*, brandel::Component*) override {}
    bool isFor(brandel::Component*) override { return false; }
};

// A part of the given number below the case root; registering its constraints adds one rule named
// after the number, so the solver's list shows which parts were asked and in which order.
class NumberedPart : public brandel::ZPRComponent
{
public:
    explicit NumberedPart(int number)
        : ZPRComponent("Part" + std::to_string(number), brandel::CaseId(41), number % 100, nullptr),
          m_number(number)
    {
    }
    int getId() const override { return m_number; }
    int getNumber() const override { return m_number; }
    vtkSmartPointer<vtkPolyData> getOutput() override { return nullptr; }
    void revalidate() override
    {
        if (KTV::CSolver* solver = KTV::globalSolver.load())
            solver->addUnchecked(this, nullptr, std::make_unique<NamedRule>(std::to_string(m_number)));
    }

private:
    int m_number;
};

// The point-of-insertion tool below a restoration: setting the restoration's path updates it.
// Commands pass it by, so only the path counts.
class PoiTool : public brandel::ZPRComponent
{
public:
    PoiTool() : ZPRComponent("PoiTool", brandel::CaseId(41), 0, nullptr) {}
    int getId() const override { return 0; }
    vtkSmartPointer<vtkPolyData> getOutput() override { return nullptr; }
    void handleEvent(KTV::Command&) override {}
    bool isA(int typeId) const override { return typeId == KTV::TypeIds::PoiToolComp; }
    void updateGeometry() override { ++updates; }

    int updates = 0;
};

// An editor over a case tree built by the test.
class TreeEditor : public brandel::QuorvaneCaseEditor
{
public:
    using QuorvaneCaseEditor::QuorvaneCaseEditor;

    KTV::QuorvaneCaseComp& adoptCase()
    {
        const brandel::CaseId id(41);
        m_caseModel = std::make_unique<brandel::CaseModel>("CaseModel", id);
        auto* rootNode = new brandel::CaseModel::RootNodeComponent(nullptr, id, 0, m_caseModel.get());
        m_caseModel->getTree().setRoot(rootNode);
        auto* caseRoot = new KTV::QuorvaneCaseComp(id, 0);
        rootNode->addChild(caseRoot);
        return *caseRoot;
    }
};

// The site settings and pools of an opened case, the case tree built by the test.
class CaseModelLoading : public OpenedProductCaseTest
{
protected:
    void TearDown() override
    {
        KTV::globalSolver = nullptr;
        OpenedProductCaseTest::TearDown();
    }

    TreeEditor tree{"Tree"};
};

} // namespace

TEST_F(CaseModelLoading, EachPositionAddsCrownThenScrewRetainedCrownOrUnitThenCementedThenTemporary)
{
    KTV::QuorvaneCaseComp& root = tree.adoptCase();
    // Position 3: crown, unit, cemented and temporary crown; position 5 adds a screw-retained
    // crown, which takes the unit's turn; position 7 has only a unit, position 30 only crowns.
    for (int number : {903, 803, 3, 203, 5, 705, 205, 805, 905, 7, 230, 930})
        root.addChild(new NumberedPart(number));
    KTV::CSolver solver(true);
    solver.addUnchecked(&root, nullptr, std::make_unique<NamedRule>("left from before"));
    KTV::globalSolver = &solver;

    tree.loadCaseModel();
    EXPECT_EQ(ruleNames(solver), (std::vector<std::string>{"203", "3", "803", "903", "205", "705", "805",
                                                           "905", "7", "230", "930"}))
        << "the list is cleared first; no combined arch adds nothing at the end";
}

TEST_F(CaseModelLoading, WithoutASolverEveryRestorationUpTo332IsRefittedAndBothTimersRun)
{
    // The timing manager reports its table after every start and stop when made with this on.
    ASSERT_EQ(KTV::Config::overrideItem("DebugTools", "ContinuousLogging", "yes"), 0);
    KTV::TimingManager::resetInstance();
    KTV::test::LogCapture timings("morvane.utils.timingmanager");
    log4cxx::Logger::getLogger("morvane.utils.timingmanager")->setLevel(log4cxx::Level::getAll());

    KTV::QuorvaneCaseComp& root = tree.adoptCase();
    std::vector<PoiTool*> tools;
    std::vector<KTV::RestorationComp*> restorations;
    for (int index = 1; index <= 32; ++index)
    {
        auto* restoration = new KTV::RestorationComp("Restoration", brandel::CaseId(41), index, index);
        tools.push_back(new PoiTool);
        restoration->addChild(tools.back());
        root.addChild(restoration);
        restorations.push_back(restoration);
        root.addChild(new NumberedPart(200 + index));
    }
    ASSERT_EQ(root.findByNumber(332), restorations.back());
    ASSERT_EQ(KTV::globalSolver.load(), nullptr);

    tree.loadCaseModel();
    // The case holds no stored path: the select sets none, the loading sets each once.
    for (int index = 1; index <= 32; ++index)
        EXPECT_EQ(tools[std::size_t(index - 1)]->updates, 1) << "restoration " << 300 + index;

    // The last report of each timer counts one start and one stop.
    auto lastLineOf = [&timings](const std::string& name)
    {
        std::string last;
        for (const std::string& line : timings.lines())
            if (line.size() > name.size() && line.compare(line.size() - name.size(), name.size(), name) == 0)
                last = line;
        return last;
    };
    for (const std::string name : {"Open.QuorvaneCaseEditor.loadCaseModel.LoadDatabaseRecordsIntoComponents",
                                   "Open.QuorvaneCaseEditor.loadCaseModel.AddConstraints"})
        EXPECT_NE(lastLineOf(name).find("\t1/1/0\t"), std::string::npos) << name << ": " << lastLineOf(name);
}

using CaseOpening = OpenedProductCaseTest;

TEST_F(CaseOpening, OpeningLoadsTheRecordsAndLoadingAgainRebuildsTheSameConstraintList)
{
    open();
    auto* abutment = dynamic_cast<KTV::AbutmentComp*>(editor->getComponentByNumber(8));
    ASSERT_NE(abutment, nullptr);
    EXPECT_TRUE(abutment->parametersLoaded()) << "the select reached the tree";
    KTV::CSolver* solver = KTV::globalSolver.load();
    ASSERT_NE(solver, nullptr);
    ASSERT_EQ(solver, editor->getSolver());
    const std::vector<std::string> rules = ruleNames(*solver);
    EXPECT_FALSE(rules.empty()) << "the crowns' constraints";
    EXPECT_EQ(std::count_if(rules.begin(), rules.end(), isArchRule), 0) << "no combined arch";

    solver->addUnchecked(editor->getRootNode(), nullptr, std::make_unique<NamedRule>("left from before"));
    editor->loadCaseModel();
    EXPECT_EQ(ruleNames(*solver), rules);
}

TEST_F(CaseOpening, TheCombinedArchAddsItsConstraintLast)
{
    KTV::fixtures::writeArchData(file("root/app"));
    struct ArchFlag
    {
        ArchFlag() { brandel::SessionData::getInstance().archPanelAllowed = true; }
        ~ArchFlag() { brandel::SessionData::getInstance().archPanelAllowed = false; }
    } archFlag;
    open();
    ASSERT_NE(editor->getArch(), nullptr);
    const std::vector<std::string> rules = ruleNames(*KTV::globalSolver.load());
    ASSERT_FALSE(rules.empty());
    EXPECT_TRUE(isArchRule(rules.back())) << rules.back();
    EXPECT_EQ(std::count_if(rules.begin(), rules.end(), isArchRule), 1);
}
