/*
 * Prepares a generated case folder for each test, opens the case by a command on the bus when the
 * test asks, and undoes the global state afterwards.
 */
#include "editor/tests/OpenedProductCase.h"

#include "design/constraints/CSolver.h"
#include "editor/OpenCaseCommand.h"

namespace KTV::test
{

void OpenedProductCaseTest::SetUp()
{
    OrderFolderTest::SetUp();
    ASSERT_NO_THROW(useGeneratedCaseFolder(folder(), {kCase, kTeeth, "", enciphered()}, KTV_SHIPPED_DEFAULTS,
                                           KTV_CATALOGUE_FIXTURES));
}

void OpenedProductCaseTest::TearDown()
{
    // The editor goes first, while the folder and command manager it was opened with still exist.
    editor.reset();
    KTV::globalSolver = nullptr;
    leaveGeneratedCaseFolder();
    brandel::CommandManager::setCurrent(nullptr);
    OrderFolderTest::TearDown();
}

void OpenedProductCaseTest::open()
{
    editor = std::make_unique<ProductCaseEditor>("Editor");
    brandel::OpenCaseCommand command(kCase);
    bus.send(command, "Editor");
    ASSERT_NE(editor->getCaseModel(), nullptr);
}

} // namespace KTV::test
