#pragma once
// Base of the views of the scanned casts, with the occlusal clearance and articulator contact maps.

#include "editor/scene/views/ClipComponentView.h"

class vtkPolyDataMapper;

namespace brandel
{

class CastComponentView : public ClipComponentView
{
public:
    CastComponentView(Component* component, const std::string& name);
    ~CastComponentView() override;

    // The articulator map when the articulator has results, else the occlusal map.
    void updateColorMap() override;
    virtual void applyOcclusalColorTable();
    virtual void applyArticulatorColorTable(bool upper);
    virtual void updateOcclusalMap();
    virtual void updateArticulatorMap();

    bool isOcclusalMapRequested() const { return m_occlusalMapRequested; }
    void setOcclusalMapRequested(bool requested) { m_occlusalMapRequested = requested; }
    // The virtual articulator's contacts are shown on the cast (off at start); the owner rebuilds
    // the colour map after a change.
    bool isVirtualArticulatorShown() const { return m_virtualArticulatorShown; }
    void setVirtualArticulatorShown(bool shown) { m_virtualArticulatorShown = shown; }

    // Whether a view in a scene drew the occlusal evaluator's fresh results since the last call; the
    // scene manager asks once its views are updated and then clears the evaluator's flag. GUI thread.
    static bool takeFreshEvaluationUsed();

protected:
    // The colour of the key in section "QuintorUi" with the actor's current opacity; a missing key
    // throws KTV::ConfigItemNotFound.
    void applySettingsColor(const std::string& key);

private:
    // Clears the occlusal evaluator's fresh-results flag when the view is in no scene; in a scene
    // notes that the results were drawn.
    void clearFreshEvaluation();
    static inline bool s_freshEvaluationUsed = false;
    vtkPolyDataMapper* m_castMapper = nullptr;
    bool m_occlusalMapRequested = false;
    bool m_virtualArticulatorShown = false;
};

} // namespace brandel
