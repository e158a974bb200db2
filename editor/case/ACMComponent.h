#pragma once
// The anatomical crown of one tooth of an arch, stored as a transform record per crown.

#include "editor/model/Component.h"

#include <memory>
#include <string>

namespace KTV
{
class Logger;
class LSMCrown;
struct Transformer;
} // namespace KTV

namespace brandel
{

// Built by the arch with the parent's case identifier and the crown model's tooth number; the crown
// model belongs to the arch model.
class ACMComponent : public Component
{
public:
    ACMComponent(Component* parent, const std::string& name, KTV::LSMCrown* crownModel);
    ~ACMComponent() override;

    // 0.
    int getId() const override;
    void updateTransform() override {}
    void handleEvent(KTV::Command& command) override;
    void handleUndoEvent(KTV::Command&) override {}
    vtkSmartPointer<vtkPolyData> getOutput() override;
    virtual void dbselect();
    virtual void dbinsert();
    virtual void dbupdate();

private:
    // Runs a record step; a DAO failure is logged as two ERROR lines and raised again.
    template <class Step> void guarded(const char* operation, Step&& step);
    // The parent's local transform times this one's.
    KTV::Transformer transformToStore();

    KTV::LSMCrown* m_crownModel;
    std::shared_ptr<KTV::Logger> m_logger;
    bool m_notStored = true;
};

} // namespace brandel
