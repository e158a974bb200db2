#pragma once
// A case of real components for the kind optimisers: case root 10003206, one restoration and per
// tooth t a unit with abutment t, crown t + 200 and margin t + 400, whose optimisation set-ups add
// the test's rules; a snapshot per tooth copied from the components.

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/inspection/InspectionCriteria.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/Constraint.h"
#include "design/constraints/crown/ToothPartSnapshot.h"
#include "design/inspection/InspectionToolComp.h"
#include "design/optim/ToothPartOptParameters.h"
#include "services/Config.h"
#include "services/Session.h"
#include "services/tests/ScopedSetting.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KTV::test
{

using Penalties = std::function<std::vector<double>()>;

// A rule whose penalties come from a function of the test.
class FunctionRule : public Constraint
{
public:
    FunctionRule(const std::string& name, Penalties penalties)
        : Constraint(name), m_penalties(std::move(penalties))
    {
        weight = 1.0;
    }
    void init(brandel::Component* component, brandel::Component*) override { m_bound = component; }
    bool isFor(brandel::Component* component) override { return component == m_bound; }
    void solve() override
    {
        resetPenalties();
        addPenalties(m_penalties());
    }
    bool allowDuplicate() override { return true; }

private:
    Penalties m_penalties;
    brandel::Component* m_bound = nullptr;
};

// Adds the part's test rules in place of its own optimisation list.
template <class Part> class RulePart : public Part
{
public:
    using Part::Part;
    void configureOptimization(CSolver* solver, int mode, const SetupOptions&) override
    {
        configuredMode = mode;
        for (const Penalties& penalties : rules)
            solver->addUnchecked(this, nullptr, std::make_unique<FunctionRule>("FunctionRule", penalties));
    }
    std::vector<Penalties> rules;
    int configuredMode = -1;
};

// The abutment asks its own criteria table (taper, item 22) instead of the process-wide one.
class TestAbutment : public AbutmentComp
{
public:
    TestAbutment(const brandel::CaseId& id, int tooth) : AbutmentComp("Abutment", id, tooth, false)
    {
        InspectionCriterion taper;
        taper.item = 22;
        taper.toothType = "Default";
        taper.applyCond = "Default";
        taper.upperBoundF1 = 100.0;
        taper.upperBoundI1 = 100;
        taper.idealValue = 8.0;
        taper.lowerTol = 2.0;
        taper.upperTol = 3.0;
        m_criteria.addCriterion(taper);
        m_inspectionCriteria = &m_criteria;
    }
    int getId() const override { return getToothNumber(); }

private:
    InspectionCriteria m_criteria;
};

using RuleCrown = RulePart<CrownComp>;
using RuleMargin = RulePart<MarginComp>;
using RuleAbutment = RulePart<TestAbutment>;

struct KindCase
{
    // crownless: teeth without crown component.
    explicit KindCase(const std::vector<int>& teeth, const std::vector<int>& crownless = {})
        : id(10003206), root(std::make_unique<QuorvaneCaseComp>(id, 0))
    {
        restoration = new RestorationComp("Restoration", id, teeth.empty() ? 0 : teeth[0], 0);
        root->addChild(restoration);
        for (int tooth : teeth)
        {
            auto* unit = new ToothUnitComp("ToothUnit", id, tooth);
            restoration->addChild(unit);
            units[tooth] = unit;
            auto* abutment = new RuleAbutment(id, tooth);
            unit->addChild(abutment);
            abutments[tooth] = abutment;
            if (std::find(crownless.begin(), crownless.end(), tooth) == crownless.end())
            {
                auto* crown = new RuleCrown("Crown", id, tooth);
                unit->addChild(crown);
                crowns[tooth] = crown;
            }
            auto* margin = new RuleMargin("Margin", id, tooth);
            unit->addChild(margin);
            margins[tooth] = margin;
            snapshots[tooth];
        }
    }

    // A real inspection tool below the abutment; its result holds the catalogue items. Without a
    // criteria source the process-wide table stays empty (its first load throws, as documented).
    InspectionToolComp* addInspection(int tooth)
    {
        try
        {
            InspectionCriteria::instance();
        }
        catch (const std::runtime_error&)
        {
        }
        auto* tool = new InspectionToolComp("InspectionTool", id, tooth);
        abutments[tooth]->addChild(tool);
        return tool;
    }

    brandel::CaseId id;
    std::unique_ptr<QuorvaneCaseComp> root;
    RestorationComp* restoration = nullptr;
    std::map<int, ToothUnitComp*> units;
    std::map<int, RuleAbutment*> abutments;
    std::map<int, RuleCrown*> crowns;
    std::map<int, RuleMargin*> margins;
    ToothPartOptParameters::SnapshotMap snapshots;
};

// Settings lines ("*Section*key: value") in the site settings of a temporary public folder for
// the life of the object; items the built-in table lacks can be given only this way.
class ScopedSiteSettings
{
public:
    explicit ScopedSiteSettings(const std::string& lines)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ktv-kind-XXXXXX").string();
        if (::mkdtemp(&pattern[0]))
            m_folder = pattern;
        std::filesystem::create_directories(m_folder + "/app");
        std::ofstream(m_folder + "/app/defaults.txt") << lines;
        m_app = remember("QUORVANE_APP");
        m_public = remember("QUORVANE_PUBLIC");
        ::setenv("QUORVANE_APP", "app", 1);
        ::setenv("QUORVANE_PUBLIC", m_folder.c_str(), 1);
        Session::reset();
    }
    ~ScopedSiteSettings()
    {
        restore("QUORVANE_APP", m_app);
        restore("QUORVANE_PUBLIC", m_public);
        Session::reset();
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }
    ScopedSiteSettings(const ScopedSiteSettings&) = delete;
    ScopedSiteSettings& operator=(const ScopedSiteSettings&) = delete;

private:
    struct Saved
    {
        bool set = false;
        std::string value;
    };
    static Saved remember(const char* name)
    {
        const char* value = std::getenv(name);
        return value ? Saved{true, value} : Saved{};
    }
    static void restore(const char* name, const Saved& saved)
    {
        if (saved.set)
            ::setenv(name, saved.value.c_str(), 1);
        else
            ::unsetenv(name);
    }
    std::string m_folder;
    Saved m_app;
    Saved m_public;
};

// "name@tooth" for each name.
inline std::vector<std::string> at(int tooth, const std::vector<std::string>& names)
{
    std::vector<std::string> out;
    for (const std::string& name : names)
        out.push_back(name + "@" + std::to_string(tooth));
    return out;
}

inline std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> out;
    for (const std::vector<std::string>& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// The first entry of that name (and tooth, unless it is -1), or -1.
inline int indexOf(const ToothPartOptParameters& table, const std::string& name, int tooth = -1)
{
    for (int i = 0; i < table.getCount(); ++i)
        if (table.getParameterName(i) == name && (tooth == -1 || table.getParameterTooth(i) == tooth))
            return i;
    return -1;
}

// "name@tooth" of every entry of the table, in order.
inline std::vector<std::string> entryNames(const ToothPartOptParameters& table)
{
    std::vector<std::string> names;
    for (int i = 0; i < table.getCount(); ++i)
        names.push_back(table.getParameterName(i) + "@" + std::to_string(table.getParameterTooth(i)));
    return names;
}

} // namespace KTV::test
