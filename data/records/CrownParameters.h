#pragma once
// The shape description of one anatomical crown: corner roundness, junction widths, contacts,
// cusps and fossa, edge qualities, the statistical model's coefficient and warp vectors, and
// the texture and bump surface maps.

#include "data/records/DataObject.h"
#include "geometry/vocabulary/Point3.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace KTV
{

struct CrownFieldTables;

// Lengths in millimetres of the crown's frame. Held by the crown components, the anatomical
// crown model and the tooth-unit snapshot; one row of the crown parameter table, the two maps in
// tables of their own. A new record carries the anterior defaults; initializePosterior switches
// to the posterior set. bumpScale -1.0 means "no bump map".
class CrownParameters : public DataObject
{
    KTV_RECORD_FIELD(int, Seq, m_seq)
    KTV_RECORD_FIELD(int, CaseToothId, m_caseToothId)
    KTV_RECORD_FIELD(std::string, Version, m_version)
    KTV_RECORD_FIELD(std::string, Operation, m_operation)
    KTV_RECORD_FIELD(double, FacialLeftRound, m_v.facialLeftRound)
    KTV_RECORD_FIELD(double, FacialRightRound, m_v.facialRightRound)
    KTV_RECORD_FIELD(double, LingualLeftRound, m_v.lingualLeftRound)
    KTV_RECORD_FIELD(double, LingualRightRound, m_v.lingualRightRound)
    KTV_RECORD_FIELD(double, CejDeltaHeight, m_v.cejDeltaHeight)
    KTV_RECORD_FIELD(double, CejWidthFl, m_v.cejWidthFl)
    KTV_RECORD_FIELD(double, CejWidthMd, m_v.cejWidthMd)
    KTV_RECORD_FIELD(double, ContactHeightFacial, m_v.contactHeightFacial)
    KTV_RECORD_FIELD(double, ContactHeightLingual, m_v.contactHeightLingual)
    KTV_RECORD_FIELD(double, ContactHeightLeft, m_v.contactHeightLeft)
    KTV_RECORD_FIELD(double, ContactHeightRight, m_v.contactHeightRight)
    KTV_RECORD_FIELD(double, ContactDepthLeft, m_v.contactDepthLeft)
    KTV_RECORD_FIELD(double, ContactDepthRight, m_v.contactDepthRight)
    KTV_RECORD_FIELD(double, FacialExtent, m_v.facialExtent)
    KTV_RECORD_FIELD(double, LingualExtent, m_v.lingualExtent)
    KTV_RECORD_FIELD(double, ContactWidthMd, m_v.contactWidthMd)
    KTV_RECORD_FIELD(double, ContactWidthFl, m_v.contactWidthFl)
    KTV_RECORD_FIELD(double, LingualContactArea, m_v.lingualContactArea)
    KTV_RECORD_FIELD(double, FacialContactArea, m_v.facialContactArea)
    KTV_RECORD_FIELD(double, LeftContactArea, m_v.leftContactArea)
    KTV_RECORD_FIELD(double, RightContactArea, m_v.rightContactArea)
    KTV_RECORD_FIELD(double, CuspWidthFl, m_v.cuspWidthFl)
    KTV_RECORD_FIELD(double, CuspWidthMd, m_v.cuspWidthMd)
    KTV_RECORD_FIELD(double, CuspMiddleDip, m_v.cuspMiddleDip)
    KTV_RECORD_FIELD(double, CuspAngle, m_v.cuspAngle)
    KTV_RECORD_FIELD(double, CuspLocFacial, m_v.cuspLocFacial)
    KTV_RECORD_FIELD(double, CuspLocLingual, m_v.cuspLocLingual)
    KTV_RECORD_FIELD(double, CuspHeightFacial, m_v.cuspHeightFacial)
    KTV_RECORD_FIELD(double, CuspHeightLingual, m_v.cuspHeightLingual)
    KTV_RECORD_FIELD(double, FossaWidth, m_v.fossaWidth)
    KTV_RECORD_FIELD(double, FossaHeight, m_v.fossaHeight)
    KTV_RECORD_FIELD(double, FossaLocation, m_v.fossaLocation)
    KTV_RECORD_FIELD(double, LingualSlopeDepth, m_v.lingualSlopeDepth)
    KTV_RECORD_FIELD(double, FacialRoundness, m_v.facialRoundness)
    KTV_RECORD_FIELD(double, TopCut, m_v.topCut)
    KTV_RECORD_FIELD(double, Sharpness, m_v.sharpness)
    KTV_RECORD_FIELD(double, Incisaledge, m_v.incisaledge)
    KTV_RECORD_FIELD(double, Lineangle, m_v.lineangle)
    KTV_RECORD_FIELD(double, ContactSizeLeft, m_v.contactSizeLeft)
    KTV_RECORD_FIELD(double, ContactShapeLeft, m_v.contactShapeLeft)
    KTV_RECORD_FIELD(double, ContactAngleHorzLeft, m_v.contactAngleHorzLeft)
    KTV_RECORD_FIELD(double, ContactAngleVertLeft, m_v.contactAngleVertLeft)
    KTV_RECORD_FIELD(double, ContactSizeRight, m_v.contactSizeRight)
    KTV_RECORD_FIELD(double, ContactShapeRight, m_v.contactShapeRight)
    KTV_RECORD_FIELD(double, ContactAngleHorzRight, m_v.contactAngleHorzRight)
    KTV_RECORD_FIELD(double, ContactAngleVertRight, m_v.contactAngleVertRight)
    KTV_RECORD_FIELD(int, ModelMode, m_modelMode)
    KTV_RECORD_FIELD(int, ContactIndexLeft, m_contactIndexLeft)
    KTV_RECORD_FIELD(int, ContactIndexRight, m_contactIndexRight)
    KTV_RECORD_FIELD(double, BumpScale, m_bumpScale)
    KTV_RECORD_FIELD(std::string, Site, m_site)
    KTV_RECORD_FIELD(std::string, OperatorType, m_operatorType)

public:
    // Largest number of decompressed bytes a surface map may have; a larger map fails to read.
    static constexpr std::uint64_t kMaxSurfaceMapBytes = 64u * 1024u * 1024u;

    CrownParameters();
    CrownParameters(const CrownParameters& other);
    CrownParameters& operator=(const CrownParameters& other)
    {
        assign(other);
        return *this;
    }

    // The anterior or posterior defaults, assigned directly without marking; the vectors, maps,
    // bumpScale, site and operatorType stay (and lingualSlopeDepth for the posterior set).
    void initializeAnterior();
    void initializePosterior();

    // seq and caseToothId silently, version and operation marking, the scalars marking, the
    // coefficient and warp vectors and the bump map silently, the texture map marking when it
    // differs at all; site and operatorType are not copied.
    void assign(const CrownParameters& other);
    // Same version, the 38 shape doubles, the eight contact doubles and the two contact indices
    // within 1e-6, and the coefficient and warp vectors of equal length pairwise within 1e-6.
    // Maps, bumpScale, modelMode, identity and operation take no part.
    bool equals(const CrownParameters& other) const;
    bool operator!=(const CrownParameters& other) const { return !equals(other); }

    std::vector<double> getPcaCoef() const { return m_pcaCoef; }
    std::vector<double> getAcmCoef() const { return m_acmCoef; }
    std::vector<double> getAcmWarpPoints() const { return m_acmWarpPoints; }
    std::vector<double> getAcmWarpIndexedPoints() const { return m_acmWarpIndexedPoints; }
    std::vector<double> getTextureMap() const { return m_textureMap; }
    std::vector<Point3> getBumpMap() const { return m_bumpMap; }
    // Replace a vector, marking the record when it differs at all (exact comparison).
    void setPcaCoef(const std::vector<double>& values) { change(m_pcaCoef, values); }
    void setAcmCoef(const std::vector<double>& values) { change(m_acmCoef, values); }
    void setAcmWarpPoints(const std::vector<double>& values) { change(m_acmWarpPoints, values); }
    void setAcmWarpIndexedPoints(const std::vector<double>& values)
    {
        change(m_acmWarpIndexedPoints, values);
    }
    void setTextureMap(const std::vector<double>& values) { change(m_textureMap, values); }
    void setBumpMap(const std::vector<Point3>& points);

    // Coefficients with "%.3f" separated by blanks, then " t " and modelMode; empty for an empty
    // vector. Example: "0.500 -1.250 t 2".
    std::string getPcaCoefText() const;
    std::string getAcmCoefText() const;
    // Replace the vector from such a text: the word after a lone "t" becomes modelMode and ends
    // the list; a word that is no number gives 0. Does not mark.
    void setPcaCoefText(const std::string& text);
    void setAcmCoefText(const std::string& text);
    // Warp points in groups of four ("%.2f"), then ";" and the indexed points in groups of five
    // ("%.0f" then four "%.2f"); incomplete groups are not written.
    std::string getAcmWarpText() const;
    // Replaces both warp vectors from such a text (group sizes not checked). Does not mark.
    void setAcmWarpText(const std::string& text);

    // Adds delta to the four contact heights, the two cusp heights and the fossa height.
    void offsetHeights(double delta);
    // Multiply the vertical, facial-lingual or mesial-distal sizes by factor.
    void scaleFirstGroup(double factor);
    void scaleSecondGroup(double factor);
    void scaleThirdGroup(double factor);
    // The mesial-distal sizes (contact and cusp width) by factor, marking only on change.
    void scaleMesialDistal(double factor);

    // Surface maps. The texture map is stored as one signed 16-bit integer per value (steps of
    // 1/2048, values in [-16, 16)), the bump map as bumpScale (8-byte IEEE double) and one signed
    // byte per coordinate (steps of bumpScale / 127); both little-endian, zlib-compressed; the
    // text forms are Base64 of the compressed bytes. None of these marks the record.
    //
    // Writers throw std::domain_error naming the value when a texture value is NaN or does not
    // quantise into 16 bits (outside [-16, 16) after rounding), or when the bump map has points
    // and bumpScale is NaN, infinite or zero, or a coordinate is NaN or beyond |bumpScale|;
    // nothing is written then. Readers throw
    // std::runtime_error on corrupt data ("Error in zlib compressed data.") or on more than
    // kMaxSurfaceMapBytes decompressed bytes; the maps keep their previous contents then.
    std::vector<std::int16_t> quantizeTextureMap() const;
    void writeTextureMap(std::ostream& out) const;
    void readTextureMap(std::istream& in);
    void writeBumpMap(std::ostream& out) const;
    // True when a usable bump map was read. Fewer than 8 bytes: empty map, bumpScale -1, false.
    // A NaN scale: bumpScale 0, map unchanged, false.
    bool readBumpMap(std::istream& in);
    std::string getTextureMapData() const;
    std::string getBumpMapData() const;
    void setTextureMapData(const std::string& base64);
    void setBumpMapData(const std::string& base64);

private:
    friend struct CrownFieldTables;
    friend std::ostream& operator<<(std::ostream&, const CrownParameters&);
    friend std::istream& operator>>(std::istream&, CrownParameters&);

    struct Values
    {
        double facialLeftRound = 0.55;
        double facialRightRound = 0.55;
        double lingualLeftRound = 0.65;
        double lingualRightRound = 0.65;
        double cejDeltaHeight = 0.0;
        double cejWidthFl = 1.0;
        double cejWidthMd = 1.0;
        double contactHeightFacial = 8.7;
        double contactHeightLingual = 7.0;
        double contactHeightLeft = 12.0;
        double contactHeightRight = 12.0;
        double contactDepthLeft = 0.0;
        double contactDepthRight = 0.0;
        double facialExtent = 3.75;
        double lingualExtent = 3.75;
        double contactWidthMd = 8.0;
        double contactWidthFl = 7.5;
        double lingualContactArea = 1.0;
        double facialContactArea = 2.0;
        double leftContactArea = 3.0;
        double rightContactArea = 3.0;
        double cuspWidthFl = 1.0;
        double cuspWidthMd = 4.5;
        double cuspMiddleDip = 0.0;
        double cuspAngle = 0.0;
        double cuspLocFacial = 0.0;
        double cuspLocLingual = 0.0;
        double cuspHeightFacial = 15.0;
        double cuspHeightLingual = 0.0;
        double fossaWidth = 0.0;
        double fossaHeight = 0.0;
        double fossaLocation = 0.0;
        double lingualSlopeDepth = 0.1;
        double facialRoundness = 0.1;
        double topCut = 0.0;
        double sharpness = 0.0;
        double incisaledge = 0.0;
        double lineangle = 0.0;
        double contactSizeLeft = 0.0;
        double contactShapeLeft = 0.0;
        double contactAngleHorzLeft = 0.0;
        double contactAngleVertLeft = 0.0;
        double contactSizeRight = 0.0;
        double contactShapeRight = 0.0;
        double contactAngleHorzRight = 0.0;
        double contactAngleVertRight = 0.0;
    };

    int m_seq = -1;
    int m_caseToothId = -1;
    std::string m_version;
    std::string m_operation;
    Values m_v;
    std::vector<double> m_pcaCoef;
    std::vector<double> m_acmCoef;
    std::vector<double> m_acmWarpPoints;
    std::vector<double> m_acmWarpIndexedPoints;
    std::vector<double> m_textureMap;
    std::vector<Point3> m_bumpMap;
    int m_modelMode = 0;
    int m_contactIndexLeft = 0;
    int m_contactIndexRight = 0;
    double m_bumpScale = -1.0;
    std::string m_site;
    std::string m_operatorType;
};

// seq, caseToothId, version, 32 shape doubles, the pca, acm and warp texts (without brackets),
// facialRoundness, topCut, fossaLocation; one per line.
std::ostream& operator<<(std::ostream& out, const CrownParameters& crown);
// The dump's sequence; the three list texts must be enclosed in "[" and "]", otherwise they read
// as empty.
std::istream& operator>>(std::istream& in, CrownParameters& crown);

} // namespace KTV
