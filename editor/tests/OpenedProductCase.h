#pragma once
// A generated three-unit case (implants at teeth 8, 11 and 24: first, second and third quadrant)
// in the test's folder, opened through the product's case editor as the plug-in opens it (test
// helper).

#include "data/tests/support/OrderFixtures.h"
#include "design/constraints/CSolver.h"
#include "editor/CommandManager.h"
#include "editor/OpenCaseCommand.h"
#include "editor/tests/GeneratedCaseFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace KTV::test
{

class OpenedProductCaseTest : public OrderFolderTest
{
protected:
    static constexpr int kCase = 12347;
    static inline const std::vector<int> kTeeth{8, 11, 24};

    void SetUp() override
    {
        OrderFolderTest::SetUp();
        ASSERT_NO_THROW(useGeneratedCaseFolder(folder(), {kCase, kTeeth, ""}, KTV_SHIPPED_DEFAULTS,
                                               KTV_CATALOGUE_FIXTURES));
    }
    void TearDown() override
    {
        editor.reset();
        KTV::globalSolver = nullptr;
        leaveGeneratedCaseFolder();
        brandel::CommandManager::setCurrent(nullptr);
        OrderFolderTest::TearDown();
    }

    // Opens the case through the bus as the front end does; the editor is "Editor".
    void open()
    {
        editor = std::make_unique<ProductCaseEditor>("Editor");
        brandel::OpenCaseCommand command(kCase);
        bus.send(command, "Editor");
        ASSERT_NE(editor->getCaseModel(), nullptr);
    }

    brandel::CommandManager bus{"commandManager"};
    std::unique_ptr<ProductCaseEditor> editor;
};

} // namespace KTV::test
