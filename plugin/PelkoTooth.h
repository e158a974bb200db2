#pragma once
// The front end's controller of one restored tooth (universal number 1 to 32): turns a panel value
// into a property change of the tooth unit through the tooth's own parameter setter, keeps the
// initial value and the user's offset of each parameter it touched, switches the tooth's views and
// reports validity and modification. Made and kept by PelkoCase; GUI thread except the property
// change, which runs on the parameter setter's thread.

#include <QObject>

#include <map>
#include <memory>
#include <string>

namespace brandel
{
class ParameterSetter;
}

namespace pelko
{

// FDI to universal: 18 -> 1, 21 -> 9, 38 -> 17, 48 -> 32.
int toUniversalNumber(int fdi);
// Universal to FDI: 1 -> 18, 9 -> 21, 17 -> 38, 32 -> 48.
int toFdiNumber(int universal);

class PelkoTooth : public QObject
{
    Q_OBJECT

public:
    // While one lives, the teeth's refreshes of the views and renders of the main scene wait; when
    // the last one ends, what was asked runs once, the refresh first (a step that switches the views
    // of every tooth draws once, not once per tooth). GUI thread only.
    class ViewBatch
    {
    public:
        ViewBatch();
        ~ViewBatch();
        ViewBatch(const ViewBatch&) = delete;
        ViewBatch& operator=(const ViewBatch&) = delete;
    };

    // Creates the parameter setter (threaded).
    explicit PelkoTooth(int tooth);
    ~PelkoTooth() override;

    // Interrupts and joins the parameter setter when it runs on its own thread.
    void stopParameterSetter();
    // Waits for a running parameter change to end, uninterrupted: the design is then the finished
    // edit. A change that failed is reported as stopParameterSetter reports it.
    void finishParameterChange();
    // Absolute value of a parameter.
    double getParamValue(const std::string& key);
    // The stored offset; 0 when none.
    double getParamOffset(const std::string& key);
    // Re-reads the current value and updates the offset.
    double refreshParamOffset(const std::string& key);
    // Re-reads every relevant value, updates the offsets and answers a copy of them.
    std::map<std::string, double> collectOffsets();
    // The core height after a cusp handle drag; also stores it.
    double updateCoreHeightFromCusps(double coreChange, double facialChange, double lingualChange,
                                     double fossaChange);
    // The tooth's part of the upload note.
    std::string changesText();
    void applyCrownViewState();
    void resetCrownViewState();
    // Waits for a running parameter change to end (finishParameterChange), then re-evaluates
    // validity and signals a change.
    void updateValidity();

    void setSRCrown(bool on);
    void setConusOverdenture(bool on);
    void setConusBridge(bool on);
    void setCutbackCrown(bool on);
    void setFullContourCrown(bool on);
    void setCoreFileDovren(bool on);
    // Also sets the hard-crown view state to the same value.
    void setDovrenCrown(bool on);
    void setAbutment(bool on);
    void setAnatomicalCrownLoaded(bool on);
    void setAngulatedScrewAccess(bool on);
    void setHardCrown(bool on);
    void setTempCrown(bool on);
    void setInOcclusionTempCrown(bool on);
    void setOutOfOcclusionTempCrown(bool on);
    void setHealingAbutment(bool on);

    int toothNumber() const { return m_toothNumber; }
    bool isVisible() const { return m_visible; }
    bool implantVisible() const { return m_implantVisible; }
    bool crownVisible() const { return m_crownVisible; }
    bool isValid() const { return m_valid; }
    bool isSRCrown() const { return m_srCrown; }
    bool isConusOverdenture() const { return m_conusOverdenture; }
    bool isConusBridge() const { return m_conusBridge; }
    bool isApplyingOffset() const { return m_applyingOffset; }
    bool isCutbackCrown() const { return m_cutbackCrown; }
    bool isFullContourCrown() const { return m_fullContourCrown; }
    bool isCoreFileDovren() const { return m_coreFileDovren; }
    bool isDovrenCrown() const { return m_dovrenCrown; }
    bool hardCrownViewShown() const { return m_hardCrownViewShown; }
    bool tempCrownViewShown() const { return m_tempCrownViewShown; }
    bool isAbutment() const { return m_abutment; }
    bool isAnatomicalCrownLoaded() const { return m_anatomicalCrownLoaded; }
    bool isAngulatedScrewAccess() const { return m_angulatedScrewAccess; }
    bool isHardCrown() const { return m_hardCrown; }
    int cementedCrownTranslucency() const { return m_cementedCrownTranslucency; }
    bool isTempCrown() const { return m_tempCrown; }
    int tempCrownTranslucency() const { return m_tempCrownTranslucency; }
    bool isInOcclusionTempCrown() const { return m_inOcclusionTempCrown; }
    bool isOutOfOcclusionTempCrown() const { return m_outOfOcclusionTempCrown; }
    bool isHealingAbutment() const { return m_healingAbutment; }
    bool isHealingAbutmentSelected() const { return m_healingAbutmentSelected; }
    bool isAbutmentSelected() const { return m_abutmentSelected; }
    // An abutment with only a temporary crown (no cutback, full-contour or Dovren crown).
    bool isTempCrownOnAbutment() const;
    // A healing abutment and no abutment.
    bool isHealingAbutmentOnly() const;

signals:
    void invalid();
    void valid();
    void modified();

public slots:
    void setVisibility(bool visible);
    void setImplantVisibility(bool visible);
    void setCrownVisibility(bool visible);
    void setCrownTranslucency(int translucency);
    void setCementedCrownTranslucency(int translucency);
    void setTempCrownTranslucency(int translucency);
    // The key is the sender's object name (a spin box named after its parameter key).
    void setParamOffset(double value);
    void setParam(double value);
    void setCoreHeightOffset(double value);
    double getCoreHeightOffset();
    void setHighResolution(bool high = true);
    void setInitialValues();
    void setHardCrownVisibility(bool visible);
    void setTempCrownVisibility(bool visible);
    void setHealingAbutmentSelected(bool selected);
    void setAbutmentSelected(bool selected);

private:
    // "cutback" followed by an ASA angle key maps to that key; any other name to itself.
    std::string mapParameterKey(const std::string& name) const;
    // Logs the change, then sets the core height offset or sends the parameter; updates validity.
    void apply(const std::string& key, double value);
    // Hands a property change to the parameter setter and starts it.
    void sendParameter(const std::string& componentName, int toothNumber, const std::string& key,
                       double value);
    // The current values of the keys the tooth's flags select, each read once.
    std::map<std::string, double> readCurrentValues();

    int m_toothNumber = 0;
    double m_coreHeightOffset = 1.0;
    bool m_visible = false;
    bool m_implantVisible = false;
    bool m_crownVisible = false;
    bool m_valid = false;
    std::map<std::string, double> m_initialValues;
    std::map<std::string, double> m_offsets;
    std::map<std::string, double> m_reportedOffsets;
    bool m_srCrown = false;
    bool m_conusOverdenture = false;
    bool m_conusBridge = false;
    bool m_applyingOffset = false;
    bool m_cutbackCrown = false;
    bool m_fullContourCrown = false;
    bool m_coreFileDovren = false;
    bool m_dovrenCrown = false;
    bool m_hardCrownViewShown = false;
    bool m_tempCrownViewShown = false;
    bool m_abutment = false;
    bool m_anatomicalCrownLoaded = false;
    bool m_angulatedScrewAccess = false;
    bool m_hardCrown = false;
    int m_cementedCrownTranslucency = 50;
    bool m_tempCrown = false;
    int m_tempCrownTranslucency = 50;
    bool m_inOcclusionTempCrown = false;
    bool m_outOfOcclusionTempCrown = false;
    bool m_healingAbutment = false;
    bool m_healingAbutmentSelected = false;
    bool m_abutmentSelected = false;
    std::shared_ptr<brandel::ParameterSetter> m_parameterSetter;
};

} // namespace pelko
