#pragma once
// A generated three-unit case (implants at teeth 8, 11 and 24: first, second and third quadrant)
// in the test's folder, opened through the product's case editor as the plug-in opens it (test
// helper).

#include "data/tests/support/OrderFixtures.h"
#include "editor/CommandManager.h"
#include "editor/tests/GeneratedCaseFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace KTV::test
{

class OpenedProductCaseTest : public OrderFolderTest
{
protected:
    static constexpr int kCase = 12347;
    static inline const std::vector<int> kTeeth{8, 11, 24};

    void SetUp() override;
    void TearDown() override;

    // The pools' kind; plain XML unless a test suite says otherwise.
    virtual bool enciphered() const { return false; }

    // Opens the case through the bus as the front end does; the editor is "Editor".
    void open();

    brandel::CommandManager bus{"commandManager"};
    std::unique_ptr<ProductCaseEditor> editor;
};

} // namespace KTV::test
