// The tooth controller's parameter change, recomputed on its setter's thread, against the GUI
// thread: the validity the tooth reports and the refresh and render it asks for follow the finished
// change (also run under ThreadSanitizer).
#include "plugin/PelkoTooth.h"

#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothPartComp.h"
#include "data/records/TransformParameters.h"
#include "editor/base/GetComponentPropertyCommand.h"
#include "editor/base/RenderCommand.h"
#include "editor/base/SetComponentPropertyCommand.h"
#include "editor/base/UpdateComponentViewsCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/case/CaseModel.h"
#include "plugin/PelkoCaseEditor.h"
#include "plugin/tests/PluginTestSupport.h"

#include <QDoubleSpinBox>

#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pelko
{
namespace
{

constexpr int kChangedTooth = 8;

// The tooth's part: its validity is what the change sets; its hooks do nothing.
class ChangedPart : public KTV::ToothPartComp
{
public:
    explicit ChangedPart(const brandel::CaseId& id) : ToothPartComp("Abutment", id, kChangedTooth)
    {
        setNumber(kChangedTooth);
    }
    int getId() const override { return kChangedTooth; }
    void handleEvent(KTV::Command&) override {}
    void updateGeometry() override {}
    void setParameter(KTV::UpdateExpressionCmd&) override {}
    void afterSolve() override {}
    void configureOptimization(KTV::CSolver*, int, const KTV::SetupOptions&) override {}
    KTV::TransformParameters* getTransformParameters() override { return &m_transform; }
    KTV::Point3& toLocalPoint(KTV::Point3& out, const KTV::Point3& world, bool) override
    {
        out = world;
        return out;
    }
    void dbinsertParameters() override {}
    void dbselectParameters(KTV::Command&) override {}
    void dbupdateParameters() override {}
    bool parametersModifiedSinceLoading() override { return false; }
    void rememberLoadedParameters() override {}
    void dumpModifiedParameters() override {}
    void addDesignConstraints() override {}

private:
    KTV::TransformParameters m_transform;
};

// The plug-in's editor over a case root that holds only the tooth's part.
class ChangedToothEditor : public PelkoCaseEditor
{
public:
    ChangedToothEditor() : PelkoCaseEditor("")
    {
        const brandel::CaseId id(4712);
        auto model = std::make_unique<brandel::CaseModel>("CaseModel", id);
        auto* root = new brandel::CaseModel::RootNodeComponent(nullptr, id, 0, model.get());
        model->getTree().setRoot(root);
        auto* caseRoot = new KTV::QuorvaneCaseComp(id, 0);
        root->addChild(caseRoot);
        part = new ChangedPart(id);
        caseRoot->addChild(part);
        m_caseModel = std::move(model);
    }

    ChangedPart* part = nullptr;
};

// The editor on a bus of the test's own, its answers to the tooth's reads, its parameter change and
// the views' refresh replaced by the test's: the change rewrites the part's geometry and then its
// validity; the refresh and the render read the geometry.
class PelkoToothChange : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::application();
        brandel::CommandManager::setCurrent(&bus);
        editor = std::make_unique<ChangedToothEditor>();
        bus.unregisterHandler<brandel::GetComponentPropertyCommand>("");
        bus.unregisterHandler<brandel::SetComponentPropertyCommand>("");
        bus.unregisterHandler<brandel::UpdateComponentViewsCommand>("");
        bus.registerHandler<brandel::GetComponentPropertyCommand>(
            "", [](const std::string&, int, const std::string&, boost::any& out) { out = 0.0; });
        bus.registerHandler<brandel::SetComponentPropertyCommand>(
            "",
            [this](const std::string&, int tooth, const std::string& key, boost::any value)
            {
                onSetter = std::this_thread::get_id() != gui;
                note("change " + key + " of " + std::to_string(tooth));
                // The recomputation takes its time; its results are written at its end.
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                geometry.assign(100, boost::any_cast<double>(value));
                editor->part->setShiftActive(validAfter);
                note("change done");
            });
        bus.registerHandler<brandel::UpdateComponentViewsCommand>(
            "", [this](const std::vector<std::string>&, const std::string&)
            { note("refresh " + std::to_string(geometry.size())); });
        bus.registerHandler<brandel::RenderCommand>("MainSceneManager",
                                                    [this](const std::vector<std::string>&, bool)
                                                    { note("render " + std::to_string(geometry.size())); });
    }
    void TearDown() override
    {
        editor.reset();
        brandel::CommandManager::setCurrent(nullptr);
    }

    void note(const std::string& line)
    {
        std::lock_guard<std::mutex> lock(guard);
        log.push_back(line);
    }

    brandel::CommandManager bus{"commandManager"};
    std::unique_ptr<ChangedToothEditor> editor;
    const std::thread::id gui = std::this_thread::get_id();
    std::atomic<bool> onSetter{false};
    bool validAfter = true;
    std::vector<double> geometry;
    std::mutex guard;
    std::vector<std::string> log;
};

// A spin-box change of a tooth whose part is valid before and after the change, or becomes valid by
// it: the tooth becomes valid once, and its views are refreshed and drawn after the change's
// recomputation, showing its result.
TEST_F(PelkoToothChange, ValidityAndViewsFollowTheFinishedChange)
{
    for (const bool validBefore : {true, false})
    {
        SCOPED_TRACE(validBefore ? "valid before the change" : "made valid by the change");
        log.clear();
        geometry.clear();
        editor->part->setShiftActive(validBefore);
        validAfter = true;
        PelkoTooth tooth(kChangedTooth);
        std::vector<std::string> reports;
        QObject::connect(&tooth, &PelkoTooth::valid, [&reports] { reports.push_back("valid"); });
        QObject::connect(&tooth, &PelkoTooth::invalid, [&reports] { reports.push_back("invalid"); });
        QDoubleSpinBox box;
        box.setObjectName("Margin.Width.Facial");
        box.setRange(-10, 10);
        QObject::connect(&box, qOverload<double>(&QDoubleSpinBox::valueChanged), &tooth,
                         &PelkoTooth::setParam);
        testing::internal::CaptureStdout();
        box.setValue(0.5);
        const std::string printed = testing::internal::GetCapturedStdout();
        std::vector<std::string> seen;
        {
            std::lock_guard<std::mutex> lock(guard);
            seen = log;
        }
        EXPECT_EQ(seen, (std::vector<std::string>{"change Margin.Width.Facial of 8", "change done",
                                                  "refresh 100", "render 100"}))
            << printed;
        EXPECT_EQ(reports, std::vector<std::string>{"valid"});
        EXPECT_TRUE(tooth.isValid());
        tooth.stopParameterSetter();
        EXPECT_TRUE(onSetter.load()) << "the change runs on the tooth's setter";
    }
}

} // namespace
} // namespace pelko
