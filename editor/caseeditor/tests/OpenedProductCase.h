#pragma once
// A generated case in the test's folder, opened through the product's case editor on a command bus
// as the plug-in opens it (test helper). By default three units (implants at teeth 8, 11 and 24:
// first, second and third quadrant); a suite names its own case by overriding generatedCase().

#include "data/tests/support/OrderFixtures.h"
#include "editor/bus/CommandManager.h"
#include "editor/caseeditor/tests/GeneratedCaseFolder.h"

#include <boost/any.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace KTV::test
{

// Makes the process's one Qt application, on Qt's offscreen platform, on the first call; later
// calls do nothing. Every suite of this program that needs widgets calls it: a second application
// in one process breaks Qt and crashes the process at its exit.
void offscreenApplication();

class OpenedProductCaseTest : public OrderFolderTest
{
protected:
    static constexpr int kCase = 12347;
    static inline const std::vector<int> kTeeth{8, 11, 24};
    // The tooth the per-tooth property helpers address unless told otherwise.
    static constexpr int kTooth = 8;

    void SetUp() override;
    void TearDown() override;

    // The pools' kind; plain XML unless a test suite says otherwise.
    virtual bool enciphered() const { return false; }
    // The case the folder holds.
    virtual GeneratedCase generatedCase() const { return {kCase, kTeeth, "", enciphered()}; }

    // Opens the case through the bus as the front end does; without an editor, makes one named
    // "Editor" first.
    void open();
    // The generated case's cube casts fail a real case's design rules, and a solve that fails
    // records no undo step. Tests of what the editor sends, solves and records drop the rules the
    // open added; the loading tests keep them.
    void dropDesignRules();

    // The statistical crowns' shape data and the switches that give crowns their anatomical model.
    void allowAnatomicalCrowns();

    // Property commands through the bus to the editor, as the front end sends them.
    boost::any read(const std::string& key);
    void write(const std::string& key, boost::any value);
    boost::any readTooth(const std::string& key, int tooth = kTooth,
                         const std::string& component = "ToothUnit");
    void writeTooth(const std::string& key, boost::any value, int tooth = kTooth,
                    const std::string& component = "ToothUnit");

    brandel::CommandManager bus{"commandManager"};
    std::unique_ptr<ProductCaseEditor> editor;

private:
    bool m_anatomicalCrownsAllowed = false;
};

} // namespace KTV::test
