/*
 * Loads one order and its design, keeps its casts and teeth, and sends the edited design back. The
 * constructor asks the worker for the order XML; caseReceived takes the case number and casts from
 * it and requests the remaining files. m_pendingDownloads counts the design and each cast
 * datafile, and whichever arrives last announces the loaded case; the two side files are not
 * waited for. A second counter, m_invalidAbutments, turns the signals of single teeth into
 * caseValid and caseInvalid.
 */
#include "plugin/PelkoCase.h"

#include "editor/base/LoadProgressCommand.h"
#include "editor/bus/CommandManager.h"
#include "plugin/DataFileCheck_p.h"
#include "plugin/PelkoCast.h"
#include "plugin/PelkoDataManager.h"
#include "plugin/PelkoNetworkController.h"
#include "plugin/PelkoOstrelClientThread.h"
#include "plugin/PelkoTooth.h"
#include "services/Config.h"
#include "services/ConsoleLine.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace pelko
{
namespace
{

const char* const caseTag = "PelkoCase";
const char* const versionText = "3.3.2-1";

void caseLine(const QString& text)
{
    KTV::writeConsoleLine(text.toStdString());
}

// Without a current command manager the progress is simply dropped.
void broadcastProgress(float progress)
{
    brandel::LoadProgressCommand command(progress);
    if (brandel::CommandManager* bus = brandel::CommandManager::current())
        bus->broadcast(command);
}

// A number of decimal digits only (no sign, no blanks) that fits an int; -1 otherwise.
int decimalNumber(const QString& text)
{
    // Nine digits reach 999999999, below the int limit of 2147483647, so toInt cannot overflow.
    // The price is that ten-digit numbers that would fit, such as 2000000000, are refused too.
    if (text.isEmpty() || text.size() > 9)
        return -1;
    for (const QChar c : text)
        if (c < '0' || c > '9')
            return -1;
    return text.toInt();
}

// Matches the whole text, case included; 0 stands for an unknown type. Upper jaws have even
// numbers and lower jaws odd ones. Kind 7, the conus structure, is missing here because it does
// not come from the order XML.
int castKindOf(const QString& type)
{
    static const std::map<QString, int> kinds = {
        {"UPPER", 2},      {"LOWER", 1},     {"UPPER RESTORATION", 4}, {"LOWER RESTORATION", 3},
        {"UPPER BONE", 6}, {"LOWER BONE", 5}};
    const auto found = kinds.find(type);
    return found == kinds.end() ? 0 : found->second;
}

// A missing entry and an empty one both lead to "VTK".
QString castFileType()
{
    try
    {
        const std::string type = KTV::Config::getString("Pelko", "LoadCastFileType");
        if (!type.empty())
            return QString::fromStdString(type);
    }
    catch (const KTV::ConfigItemNotFound&)
    {
    }
    return QStringLiteral("VTK");
}

// Copies a downloaded side file of more than 200 bytes onto target (an older target goes first).
bool takeSideFile(const QString& downloaded, const QString& target)
{
    // QFile::copy refuses to overwrite, so the old file has to go first. It goes even when the
    // download is then found too small, so a leftover from before cannot pass for the new file.
    if (QFileInfo::exists(target))
        QFile::remove(target);
    const QFileInfo file(downloaded);
    return file.isFile() && file.size() > 200 && QFile::copy(downloaded, target);
}

} // namespace

PelkoCase::PelkoCase(uint orderNumber, PelkoNetworkController* networkController,
                     PelkoDataManager* dataManager, bool fdiNumbering, bool originalDesign)
    : QObject(nullptr), m_orderNumber(orderNumber), m_fdiNumbering(fdiNumbering),
      m_networkController(networkController), m_dataManager(dataManager), m_originalDesign(originalDesign)
{
    // All connections are made before the request at the end, so no reply can come in unheard.
    PelkoOstrelClientThread* worker = m_networkController->workerThread();
    connect(worker, &PelkoOstrelClientThread::receivedOrderXml, this, &PelkoCase::caseReceived);
    connect(worker, &PelkoOstrelClientThread::designSaved, this, &PelkoCase::caseXmlUploaded);
    connect(worker, &PelkoOstrelClientThread::designSaveFailed, this, &PelkoCase::caseSaveFailed);
    connect(worker, &PelkoOstrelClientThread::receivedDesignXml, this, &PelkoCase::caseXmlReceived);
    connect(worker, &PelkoOstrelClientThread::receivedDfd2Xml, this, &PelkoCase::caseDfd2XmlReceived);
    connect(worker, &PelkoOstrelClientThread::receivedConusStructureFile, this,
            &PelkoCase::caseConusStructureReceived);
    // An order or design request that stored nothing would leave the case loading for ever.
    connect(worker, &PelkoOstrelClientThread::requestFailed, this,
            [this](uint orderNo, QString reason)
            {
                // With a case number set and nothing pending the load is over, and a later failure
                // is not a load failure. While the order XML is still awaited the pending count is
                // 0 as well, so the case number has to tell the two apart.
                if (orderNo != m_orderNumber || (m_pendingDownloads == 0 && m_caseNumber != 0))
                    return;
                caseLine("Case load failed: " + reason);
                emit caseLoadFailed();
            });
    worker->requestOrderXml(m_orderNumber);
}

// Stops the parameter setters of all teeth before the first tooth is deleted. The case owns teeth
// and casts, so pointers handed out by getTooth, getCast and the map getters end here.
PelkoCase::~PelkoCase()
{
    stopParameterSetters();
    for (const auto& [number, tooth] : m_teeth)
        delete tooth;
    for (const auto& [kind, cast] : m_casts)
        delete cast;
}

// The first cast of a kind wins; a repeated kind returns null before anything is counted, so the
// load does not wait for a file nobody fetches.
PelkoCast* PelkoCase::addCast(int kind, int datafile)
{
    if (m_casts.count(kind))
        return nullptr;
    // A datafile of -1 means there is nothing to download. Any other cast raises both counters,
    // and datafileLoaded takes it off the pending one.
    if (datafile != -1)
    {
        ++m_pendingDownloads;
        ++m_totalDownloads;
    }
    auto* cast = new PelkoCast(kind, datafile, this);
    m_casts[kind] = cast;
    return cast;
}

PelkoTooth* PelkoCase::addTooth(int toothNumber, bool hasAbutment)
{
    if (m_teeth.count(toothNumber))
        return nullptr;
    auto* tooth = new PelkoTooth(toothNumber);
    m_teeth[toothNumber] = tooth;
    if (hasAbutment)
    {
        // A new abutment counts as invalid until its tooth says otherwise. With two abutments the
        // counter starts at 2, and caseValid needs the valid signal of both.
        ++m_invalidAbutments;
        connect(tooth, &PelkoTooth::valid, this, &PelkoCase::abutmentValid);
        connect(tooth, &PelkoTooth::invalid, this, &PelkoCase::abutmentInvalid);
        connect(tooth, &PelkoTooth::modified, this, &PelkoCase::abutmentModified);
    }
    return tooth;
}

PelkoCast* PelkoCase::getCast(int kind) const
{
    const auto found = m_casts.find(kind);
    return found == m_casts.end() ? nullptr : found->second;
}

PelkoTooth* PelkoCase::getTooth(int toothNumber) const
{
    const auto found = m_teeth.find(toothNumber);
    return found == m_teeth.end() ? nullptr : found->second;
}

std::map<int, PelkoTooth*> PelkoCase::getTeeth() const
{
    // A copy of the map, so changing it leaves the case alone, but the teeth in it are still the
    // case's own.
    return m_teeth;
}

std::map<int, PelkoTooth*> PelkoCase::getAbutmentTeeth() const
{
    std::map<int, PelkoTooth*> teeth;
    for (const auto& [number, tooth] : m_teeth)
        if (tooth->isAbutment() || tooth->isHealingAbutment())
            teeth[number] = tooth;
    return teeth;
}

void PelkoCase::stopParameterSetters()
{
    for (const auto& [number, tooth] : m_teeth)
        tooth->stopParameterSetter();
}

void PelkoCase::finishParameterChanges()
{
    for (const auto& [number, tooth] : m_teeth)
        tooth->finishParameterChange();
}

bool PelkoCase::hasDesignFile() const
{
    const QFileInfo file(designFolder() + QString::number(m_caseNumber) + ".qmf");
    // A file below 8192 bytes counts as no design.
    return file.isFile() && file.size() >= 8192;
}

QString PelkoCase::castFolder() const
{
    const QString folder = m_dataManager->castFolder();
    // An empty folder name is passed on as it is, and nothing is created for it.
    if (!folder.isEmpty() && !QDir(folder).exists())
        QDir().mkpath(folder);
    return folder;
}

// Creates the folder when it is missing, so even hasDesignFile can have that effect. Callers
// append the file name directly, so the text needs its own trailing separator for the file to land
// inside the folder.
QString PelkoCase::designFolder() const
{
    const QString folder = m_dataManager->dataFolder();
    if (!QDir(folder).exists())
        QDir().mkpath(folder);
    return folder;
}

int PelkoCase::caseNumber() const
{
    return m_caseNumber;
}

uint PelkoCase::orderNumber() const
{
    return m_orderNumber;
}

PelkoNetworkController* PelkoCase::networkController() const
{
    return m_networkController;
}

bool PelkoCase::castFeaturesReceived() const
{
    return m_castFeaturesReceived;
}

bool PelkoCase::conusStructureReceived() const
{
    return m_conusStructureReceived;
}

bool PelkoCase::crownMorphed() const
{
    return m_crownMorphed;
}

void PelkoCase::setCrownMorphed(bool morphed)
{
    m_crownMorphed = morphed;
}

// Collects the changes of all teeth in one note, posts it as a comment on the order and then has
// the design file saved. The outcome arrives through the designSaved and designSaveFailed
// connections, so a return from here does not mean the upload succeeded.
void PelkoCase::upload()
{
    std::string note;
    if (m_originalDesign)
    {
        note = "Design was reverted to the original Varnholt design.\n\n";
        // Cleared so that a second upload does not report the revert again.
        m_originalDesign = false;
    }
    if (m_crownMorphed)
        note = "Design was edited using crown morphing. \n\n";
    for (const auto& [number, tooth] : m_teeth)
    {
        const std::string changes = tooth->changesText();
        if (changes.empty())
            continue;
        // Only the number in the text is converted; the map keeps its own numbering.
        const int shown = m_fdiNumbering ? toFdiNumber(number) : number;
        note += "Tooth " + std::to_string(shown) + ":\n" + changes + "\n";
    }
    note = "!* " + note + " *!";
    const QString subject = QString("Quorvane 3D Arever changes saved (r") + versionText + "\n)";
    PelkoOstrelClientThread* worker = m_networkController->workerThread();
    worker->comment(m_orderNumber, subject, QString::fromStdString(note));
    const QString folder = designFolder();
    worker->saveDesign(m_orderNumber, uint(m_caseNumber), folder);
    const QFileInfo design(folder + QString::number(m_caseNumber) + ".qmf");
    if (design.isFile())
    {
        caseLine("PelkoCase::upload - design file @ " + design.filePath());
        caseLine("PelkoCase::upload - design file size = " + QString::number(design.size()) + "bytes");
    }
}

// Second step of the load: checks the reply, takes the case number, creates the casts and requests
// the remaining files. Each check that fails ends with caseLoadFailed.
void PelkoCase::caseReceived(uint orderNo, QString xml)
{
    if (orderNo != m_orderNumber)
        return;
    QDomDocument document;
    // The result is not looked at; an empty reply, for example, has no root element and fails the
    // tag check below.
    document.setContent(xml.toUtf8(), false);
    const QDomElement root = document.documentElement();
    if (root.tagName() != "ostrel")
    {
        caseLine("Not a valid WBX response: " + root.tagName());
        emit caseLoadFailed();
        return;
    }
    const QDomElement caseElement = root.firstChildElement();
    if (caseElement.tagName() != "case" || caseElement.attribute("id") != QString::number(m_orderNumber))
    {
        caseLine("Invalid case XML");
        emit caseLoadFailed();
        return;
    }
    // The case number names files: only a positive decimal number is taken.
    const int caseNumber = decimalNumber(caseElement.attribute("co"));
    // Zero is refused along with -1, since the failure handler in the constructor reads a case
    // number of 0 as an order not yet received.
    if (caseNumber <= 0)
    {
        caseLine("Invalid case number \"" + caseElement.attribute("co") + "\"");
        emit caseLoadFailed();
        return;
    }
    m_caseNumber = caseNumber;
    // This count stands for the design file and is taken off in caseXmlReceived. An order with two
    // casts thus waits for three files. The conus structure requested next is not counted.
    ++m_pendingDownloads;
    ++m_totalDownloads;
    PelkoOstrelClientThread* worker = m_networkController->workerThread();
    worker->requestConusStructureFile(m_orderNumber, uint(m_caseNumber));

    const QString fileType = castFileType();
    for (QDomElement child = caseElement.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
    {
        if (child.tagName() != "cast")
            continue;
        const QString childType = child.attribute("filetype");
        // A cast without a filetype is always taken, one with a different type is skipped. As this
        // comes before the type check, an unknown type in a skipped entry does not stop the load.
        if (!childType.isEmpty() && childType != fileType)
            continue;
        const QString type = child.attribute("type");
        const int kind = castKindOf(type);
        if (kind == 0)
        {
            caseLine("Unknown cast type " + type);
            emit caseLoadFailed();
            return;
        }
        const int datafile = decimalNumber(child.attribute("datafile"));
        // Zero is accepted. The -1 of an unreadable number must not get through, because addCast
        // would take it for a cast without a download.
        if (datafile < 0)
        {
            caseLine("Invalid datafile \"" + child.attribute("datafile") + "\" of cast " + type);
            emit caseLoadFailed();
            return;
        }
        // Null for a second cast of the same kind, which is dropped without an error.
        if (PelkoCast* cast = addCast(kind, datafile))
        {
            connect(cast, &PelkoCast::datafileLoaded, this, &PelkoCase::datafileLoaded);
            connect(cast, &PelkoCast::datafileLoadFailed, this, &PelkoCase::datafileLoadFailed);
        }
    }
    worker->requestDfd2Xml(m_orderNumber, uint(m_caseNumber));
    // Requested last, when all casts have been counted.
    worker->requestDesignXml(m_orderNumber, uint(m_caseNumber), m_originalDesign);
}

void PelkoCase::caseXmlReceived(uint orderNo, uint caseNo, QByteArray xml)
{
    if (orderNo != m_orderNumber || int(caseNo) != m_caseNumber)
        return;
    caseLine("Received full case XML");
    const QString path = designFolder() + QString::number(m_caseNumber) + ".qmf";
    // Written beside, checked, then renamed over: a failed or unreadable download leaves an earlier
    // design whole.
    const QString part = path + ".part";
    QFile file(part);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    {
        caseLine("Couldn't write to " + path);
        emit caseLoadFailed();
        return;
    }
    caseLine("Writing XML to " + path);
    // A short write is caught by the size comparison, and data still held in the buffer by the
    // flush.
    const bool written = file.write(xml) == xml.size() && file.flush();
    file.close();
    if (!written)
    {
        QFile::remove(part);
        caseLine("Couldn't write to " + path);
        emit caseLoadFailed();
        return;
    }
    // Reads the part file, so it has to be closed by now, and the previous design is still in
    // place if this fails.
    if (!detail::dataLayerReads(part.toStdString()))
    {
        QFile::remove(part);
        caseLine("The design file of order " + QString::number(m_orderNumber) + " cannot be read: " + path);
        emit caseLoadFailed();
        return;
    }
    // std::rename replaces an existing file on POSIX systems, whereas QFile::rename would refuse
    // to.
    if (std::rename(part.toLocal8Bit().constData(), path.toLocal8Bit().constData()) != 0)
    {
        QFile::remove(part);
        caseLine("Couldn't write to " + path);
        emit caseLoadFailed();
        return;
    }
    --m_pendingDownloads;
    caseLine(QString::number(m_pendingDownloads) + " files remaining");
    // With three files of which one is missing, the ratio is 1/3 and the progress 0.6 - 0.1 = 0.5.
    // The full 0.6 is reached when nothing is pending.
    const float ratio = m_totalDownloads ? float(m_pendingDownloads) / float(m_totalDownloads) : 0.0f;
    broadcastProgress(float(0.6 - 0.3 * double(ratio)));
    if (m_pendingDownloads == 0)
    {
        caseLine("Case fully loaded");
        emit caseLoaded();
    }
}

void PelkoCase::datafileLoaded()
{
    caseLine("Datafile loaded");
    --m_pendingDownloads;
    const float ratio = m_totalDownloads ? float(m_pendingDownloads) / float(m_totalDownloads) : 0.0f;
    // The weight is 0.4 here against 0.3 for the design, so one missing file of three gives about
    // 0.47; both formulas meet at 0.6.
    broadcastProgress(float(0.6 - 0.4 * double(ratio)));
    caseLine(QString::number(m_pendingDownloads) + " files remaining");
    // The casts and the design arrive in no fixed order, so this check stands in both handlers.
    if (m_pendingDownloads == 0)
    {
        caseLine("Case fully loaded");
        emit caseLoaded();
    }
}

// The pending count is left as it is, so the other downloads cannot bring it to 0 and announce the
// case as loaded after all.
void PelkoCase::datafileLoadFailed()
{
    caseLine("Datafile load failed");
    emit caseLoadFailed();
}

// Not part of the pending count, so the case may be announced as loaded before this file is here;
// castFeaturesReceived tells whether it has come.
void PelkoCase::caseDfd2XmlReceived(uint orderNo, uint caseNo, QString filenamePath)
{
    if (orderNo != m_orderNumber || int(caseNo) != m_caseNumber)
        return;
    caseLine("Received DFD2 XML");
    if (takeSideFile(filenamePath, designFolder() + QString::number(m_caseNumber) + "-dfd2.xml"))
        m_castFeaturesReceived = true;
}

void PelkoCase::caseConusStructureReceived(uint orderNo, uint caseNo, QString filenamePath)
{
    if (orderNo != m_orderNumber || int(caseNo) != m_caseNumber)
        return;
    caseLine("Received conus structure stl");
    if (takeSideFile(filenamePath,
                     castFolder() + "/" + QString::number(m_caseNumber) + "-ConusStructure.stl"))
    {
        m_conusStructureReceived = true;
        // With -1 the cast adds nothing to the pending count, and if the file arrives twice the
        // second call is ignored.
        addCast(7, -1);
    }
}

void PelkoCase::caseXmlUploaded()
{
    caseLine("Case uploaded");
    // Loading ends at 0.6; only a saved design reports the full 1.0.
    broadcastProgress(1.0f);
}

void PelkoCase::abutmentInvalid()
{
    // Tests the count before raising it, so only the step from 0 to 1 is announced and further
    // invalid abutments stay silent.
    if (m_invalidAbutments++ == 0)
    {
        caseLine(QString(caseTag) + ": became invalid");
        emit caseInvalid();
    }
}

void PelkoCase::abutmentValid()
{
    // The counterpart: only the step from 1 to 0 is announced. Both rely on a tooth sending valid
    // and invalid in turn, starting with valid; a repeated signal would shift the count.
    if (m_invalidAbutments-- == 1)
    {
        caseLine(QString(caseTag) + ": became valid");
        emit caseValid();
    }
}

void PelkoCase::abutmentModified()
{
    emit modified();
}

} // namespace pelko
