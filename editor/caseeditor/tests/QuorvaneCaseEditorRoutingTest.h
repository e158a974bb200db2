#pragma once
// The generated case of the product case editor's routing tests (helper of those tests): implant 12
// on tooth 8 alone, opened through an editor named "" that exists before the case opens.

#include "editor/caseeditor/tests/OpenedProductCase.h"

#include <memory>

namespace KTV::test
{

class ProductCaseTest : public OpenedProductCaseTest
{
protected:
    void SetUp() override
    {
        OpenedProductCaseTest::SetUp();
        editor = std::make_unique<ProductCaseEditor>("");
    }
    GeneratedCase generatedCase() const override { return {kCase, implantTeeth(), ""}; }
    // The teeth with an implant; tooth 8 alone unless a suite says otherwise.
    virtual std::vector<int> implantTeeth() const { return {kTooth}; }
};

} // namespace KTV::test
