#pragma once
// The one case a plug-in instance edits: downloads the order XML, the casts, the conus structure,
// the cast-feature file and the design file, reports when the last one arrived, keeps the cast and
// tooth controllers, sums the abutments' validity and uploads the change note and design on save.
// Made by the main window; GUI thread only, the downloads run on the order-server worker.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <map>

namespace pelko
{

class PelkoCast;
class PelkoDataManager;
class PelkoNetworkController;
class PelkoTooth;

class PelkoCase : public QObject
{
    Q_OBJECT

public:
    // Makes the connections to the worker and asks it for the order XML.
    PelkoCase(uint orderNumber, PelkoNetworkController* networkController, PelkoDataManager* dataManager,
              bool fdiNumbering, bool originalDesign);
    // Stops the parameter setters, then deletes the tooth and cast controllers.
    ~PelkoCase() override;

    // Null when the kind is present; a datafile of -1 is not downloaded (not counted).
    PelkoCast* addCast(int kind, int datafile);
    // Null when the tooth is present; an abutment tooth counts as invalid until it reports valid.
    PelkoTooth* addTooth(int toothNumber, bool hasAbutment);
    PelkoCast* getCast(int kind) const;
    PelkoTooth* getTooth(int toothNumber) const;
    std::map<int, PelkoTooth*> getTeeth() const;
    // Teeth marked as abutment or healing abutment, in tooth order.
    std::map<int, PelkoTooth*> getAbutmentTeeth() const;
    // Stops every tooth's parameter setter; called before close, revert and destruction.
    void stopParameterSetters();
    // Waits for every tooth's running parameter change to end (uninterrupted); called before the
    // design is read whole (save).
    void finishParameterChanges();
    // The design folder holds "<case number>.qmf" of at least 8192 bytes.
    bool hasDesignFile() const;
    // Each folder is created when missing.
    QString castFolder() const;
    QString designFolder() const;

    int caseNumber() const;
    uint orderNumber() const;
    PelkoNetworkController* networkController() const;
    bool castFeaturesReceived() const;
    bool conusStructureReceived() const;
    bool crownMorphed() const;
    void setCrownMorphed(bool morphed);

signals:
    void caseLoaded();
    void caseLoadFailed();
    void caseValid();
    void caseInvalid();
    void modified();
    void caseSaveFailed(QString reason);

public slots:
    // Sends the change note as a comment, then the design file.
    void upload();

protected slots:
    void caseReceived(uint orderNo, QString xml);
    void caseXmlReceived(uint orderNo, uint caseNo, QByteArray xml);
    void datafileLoaded();
    void datafileLoadFailed();
    void caseDfd2XmlReceived(uint orderNo, uint caseNo, QString filenamePath);
    void caseConusStructureReceived(uint orderNo, uint caseNo, QString filenamePath);
    void caseXmlUploaded();
    void abutmentInvalid();
    void abutmentValid();
    void abutmentModified();

private:
    int m_caseNumber = 0;
    uint m_orderNumber = 0;
    bool m_fdiNumbering = false;
    std::map<int, PelkoTooth*> m_teeth;
    std::map<int, PelkoCast*> m_casts;
    PelkoNetworkController* m_networkController = nullptr;
    PelkoDataManager* m_dataManager = nullptr;
    int m_pendingDownloads = 0;
    int m_totalDownloads = 0;
    int m_invalidAbutments = 0;
    bool m_originalDesign = false;
    bool m_castFeaturesReceived = false;
    bool m_conusStructureReceived = false;
    bool m_crownMorphed = false;
};

} // namespace pelko
