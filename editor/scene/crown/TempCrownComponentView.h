#pragma once
// The temporary crown, drawn as a cemented crown.

#include "editor/scene/crown/CementedCrownComponentView.h"

namespace KTV
{
class TempCrownComp;
} // namespace KTV

namespace brandel
{

class TempCrownComponentView : public CementedCrownComponentView
{
public:
    TempCrownComponentView(Component* component, const std::string& name);
    ~TempCrownComponentView() override;

private:
    KTV::TempCrownComp* m_tempCrown = nullptr;
};

} // namespace brandel
