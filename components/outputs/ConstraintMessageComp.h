#pragma once
// The message of a violated design constraint shown next to a tooth part.

#include "editor/model/ZPRComponent.h"
#include "geometry/vocabulary/Point3.h"
#include "services/Logger.h"

#include <mutex>
#include <string>

namespace KTV
{

// Written by the constraints on the solver's threads, read by the view on the GUI thread: text and
// point are guarded by the component's mutex and handed out as copies.
class ConstraintMessageComp : public brandel::ZPRComponent
{
public:
    ConstraintMessageComp(const std::string& name, const brandel::CaseId& caseId, int tooth,
                          brandel::Component* parent);
    ~ConstraintMessageComp() override;
    // The tooth number (the tree base leaves the identifier to each class).
    int getId() const override { return getToothNumber(); }
    virtual int getTypeId() const;
    // Its identifier only.
    bool isA(int typeId) const override;
    void setMessage(const Point3& point, const std::string& message);
    // The catalogue's display text of a message; others per "*ConstraintMessage*ShowMessageList".
    std::string toDisplayText(const std::string& message);
    std::string getText() const;
    Point3 getPoint() const;

private:
    LoggerPtr m_logger;
    mutable std::mutex m_mutex;
    std::string m_text;
    Point3 m_point;
};

} // namespace KTV
