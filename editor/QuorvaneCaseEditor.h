#pragma once
// The product's case editor over the base case editor.

#include "editor/CaseEditor.h"

#include <string>

namespace brandel
{

class QuorvaneCaseEditor : public CaseEditor
{
public:
    explicit QuorvaneCaseEditor(const std::string& name);
    ~QuorvaneCaseEditor() override;

    // Applies the configured default crown model to every crown of the case.
    virtual void applyAnatomicalCrownDefault();
};

} // namespace brandel
