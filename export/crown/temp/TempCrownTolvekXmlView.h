#pragma once
// Part element of a temporary crown for the Tolvek design package.

#include "export/views/ExportTextView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class TempCrownTolvekXmlView : public ExportTextView
{
public:
    TempCrownTolvekXmlView(const std::string& name, brandel::Component* component);
    ~TempCrownTolvekXmlView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;
};

} // namespace KTV
