#pragma once
// One mesh of the case beside the restorations (casts, restoration casts, bones, conus structure):
// downloads it into the cast folder under a fixed name, reports when the file is there, and drives
// the visibility, translucency and colour of its view over the command bus. Made by the case
// session while it reads the order XML; GUI thread only.

#include <QColor>
#include <QObject>
#include <QString>

#include <string>

namespace brandel
{
class CastComponent;
class Component;
} // namespace brandel

namespace pelko
{

class PelkoCase;

// The cast component of the kind (0 upper cast, 1 lower cast, 2 upper and 3 lower restoration,
// 4 conus structure, 5 upper and 6 lower bone) read from the case's file in the cast folder, or null
// when no file was found.
brandel::CastComponent* createCastComponent(brandel::Component* parent, int kind, int caseNumber,
                                            const std::string& name);

namespace detail
{
// The pause between two attempts to copy a downloaded cast (one second unless a test shortens it).
void setCastCopyRetryPause(int milliseconds);
} // namespace detail

class PelkoCast : public QObject
{
    Q_OBJECT

public:
    // Kinds: 1 lower, 2 upper, 3 lower restoration, 4 upper restoration, 5 lower bone, 6 upper bone,
    // 7 conus structure. A datafile other than -1 starts its download.
    PelkoCast(int kind, int datafile, PelkoCase* caseSession);
    ~PelkoCast() override;

    int kind() const;
    std::string viewName() const;
    QString filePath() const;

signals:
    void datafileLoaded();
    // The downloaded file is missing, or ten copies of it into the cast folder failed.
    void datafileLoadFailed();

public slots:
    // Opacity (value + 1) / 100.
    void setTranslucency(int value);
    void setVisibility(bool visible);
    void setColor(QColor color);

protected slots:
    void datafileRequestCompleted(uint orderNo = 0, uint datafile = 0, QString filename = QString());

private:
    int m_kind = 0;
    std::string m_viewName;
    QString m_filePath;
    int m_datafile = -1;
    PelkoCase* m_case = nullptr;
    bool m_visible = true;
};

} // namespace pelko
