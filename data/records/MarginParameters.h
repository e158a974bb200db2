#pragma once
// The margin line of one restoration: heights, widths, facial and lingual stretches, contour
// weights and the two papillae.

#include "data/records/DataObject.h"
#include "data/records/PapillaParameters.h"

#include <iosfwd>
#include <string>

namespace KTV
{

// Positions along the margin run on a coordinate on which one turn around the tooth has length
// 1. Held by the margin component and model and by the tooth-unit snapshot; stored as one row of
// the margin parameter table. widthFacial and widthLingual never go below the minimum margin
// width (setting "Model" / "MinMarginWidth", read once at construction) once set through a
// setter, assign or the reader.
class MarginParameters : public DataObject
{
    KTV_RECORD_FIELD(std::string, Version, m_version)
    KTV_RECORD_FIELD(std::string, Operation, m_operation)
    KTV_RECORD_FIELD(double, ContourFaceBias, m_contourFaceBias)
    KTV_RECORD_FIELD(double, ContourFaceLeftWeight, m_contourFaceLeftWeight)
    KTV_RECORD_FIELD(double, ContourFaceRightWeight, m_contourFaceRightWeight)
    KTV_RECORD_FIELD(double, ContourLingLeftWeight, m_contourLingLeftWeight)
    KTV_RECORD_FIELD(double, ContourLingRightWeight, m_contourLingRightWeight)
    KTV_RECORD_FIELD(int, FlatMargin, m_flatMargin)
    KTV_RECORD_FIELD(double, HeightFacial, m_heightFacial)
    KTV_RECORD_FIELD(double, HeightLingual, m_heightLingual)
    KTV_RECORD_FIELD(double, HeightLeft, m_heightLeft)
    KTV_RECORD_FIELD(double, HeightRight, m_heightRight)
    KTV_RECORD_FIELD(double, WidthFl, m_widthFl)
    KTV_RECORD_FIELD(double, WidthMd, m_widthMd)
    KTV_RECORD_FIELD(double, LocFacial, m_locFacial)
    KTV_RECORD_FIELD(std::string, Site, m_site)
    KTV_RECORD_FIELD(std::string, OperatorType, m_operatorType)
    KTV_RECORD_FIELD(double, MarginHeight, m_marginHeight)

public:
    MarginParameters();
    MarginParameters(const MarginParameters& other);
    MarginParameters& operator=(const MarginParameters& other)
    {
        assign(other);
        return *this;
    }

    int getSeq() const { return m_seq; }
    void setSeq(int seq) { change(m_seq, seq); }
    int getCaseToothId() const { return m_caseToothId; }
    void setCaseToothId(int id) { change(m_caseToothId, id); }

    double getWidthFacial() const { return m_widthFacial; }
    double getWidthLingual() const { return m_widthLingual; }
    // Store max(value, minimum margin width) and mark when value differs from the stored width.
    void setWidthFacial(double value);
    void setWidthLingual(double value);
    double getMinMarginWidth() const { return m_minMarginWidth; }

    // The papillae, changed through their own setters (which mark the papilla, not this record).
    PapillaParameters& getLeftPapilla() { return m_leftPapilla; }
    const PapillaParameters& getLeftPapilla() const { return m_leftPapilla; }
    PapillaParameters& getRightPapilla() { return m_rightPapilla; }
    const PapillaParameters& getRightPapilla() const { return m_rightPapilla; }

    // seq and caseToothId silently, everything else change-marking; site, operatorType and the
    // minimum width are not copied; the papillae through their own assign.
    void assign(const MarginParameters& other);
    // Heights, widths, flat flag, facial location, papillae, contour fields and margin height.
    bool equals(const MarginParameters& other) const;
    bool operator!=(const MarginParameters& other) const { return !equals(other); }

    // True when this record's flag or either papilla's flag is set.
    bool isModified() const override;

    // Flatten one papilla: move it to the middle of its stretch, give it width 1e-5 and put the
    // side height on the line between the facial and lingual heights.
    void updateLeftPapilla();
    void updateRightPapilla();
    bool isLeftPapillaFlat() const;
    bool isRightPapillaFlat() const;
    // Side height strictly between the facial and the lingual height.
    bool isLeftHeightBetween() const;
    bool isRightHeightBetween() const;

    void scaleWidthFl(double factor);
    void scaleWidthMd(double factor);

private:
    friend std::ostream& operator<<(std::ostream&, const MarginParameters&);
    friend std::istream& operator>>(std::istream&, MarginParameters&);

    double gapLeft() const;
    double gapRight() const;
    void setClampedWidth(double& field, double value);

    PapillaParameters m_leftPapilla;
    PapillaParameters m_rightPapilla;
    int m_seq = -1;
    int m_caseToothId = -1;
    std::string m_version = kRecordVersion;
    std::string m_operation;
    double m_contourFaceBias = 0.0;
    double m_contourFaceLeftWeight = 1.0;
    double m_contourFaceRightWeight = 1.0;
    double m_contourLingLeftWeight = 1.0;
    double m_contourLingRightWeight = 1.0;
    int m_flatMargin = 0;
    double m_heightFacial = 1.9;
    double m_heightLingual = 2.4;
    double m_heightLeft = 2.2;
    double m_heightRight = 2.2;
    double m_widthFl = 7.0;
    double m_widthMd = 7.0;
    double m_locFacial = 0.0;
    double m_widthFacial = 0.5;
    double m_widthLingual = 0.3;
    std::string m_site;
    std::string m_operatorType;
    double m_marginHeight = 2.5;
    double m_minMarginWidth;
};

// seq, caseToothId, version, the heights, widthMd before widthFl, flat flag, facial location,
// widths, contour fields, each papilla followed by an empty line, margin height.
std::ostream& operator<<(std::ostream& out, const MarginParameters& margin);
// Reads the dump's sequence: seq and caseToothId silently, widths clamped, the rest marking.
std::istream& operator>>(std::istream& in, MarginParameters& margin);

} // namespace KTV
