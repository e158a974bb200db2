#pragma once
// All cast features of one case, read from and written to the case's cast-feature file.

#include "design/features/Feature.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KTV
{

class Logger;

// Per cast (0 upper, 1 lower) its features and its gaps (each gap: tooth numbers, the two
// neighbouring tooth numbers and the gap's features), plus the extra features. Owns every
// feature. Lookup failures throw std::runtime_error with the message quoted at each member.
// Used from one thread at a time.
class Dfd2Features
{
public:
    using FeatureList = std::vector<std::unique_ptr<Feature>>;

    explicit Dfd2Features(int caseId);
    virtual ~Dfd2Features();
    Dfd2Features(const Dfd2Features&) = delete;
    Dfd2Features& operator=(const Dfd2Features&) = delete;

    // Frees every feature of the gaps, casts and extras (teeth and neighbour lists stay).
    void deleteFeatures();
    void addCastFeature(int cast, std::unique_ptr<Feature> feature);
    // gap == number of gaps opens a new gap; beyond that (or negative): "illegal gap number in
    // Dfd2Features::addGapFeature".
    void addGapFeature(int cast, int gap, std::unique_ptr<Feature> feature);
    // First feature of the cast with that name, null when none; cast other than 0 or 1:
    // "illegam cast number in Dfd2Features::getCastFeature".
    Feature* getCastFeature(int cast, const std::string& featureName) const;
    // "illegal gap number in Dfd2Features::getGapFeature" for a gap outside the cast's gaps,
    // "exception occurred in Dfd2Features::getGapFeature" when the gap has no such feature.
    Feature* getGapFeature(int cast, int gap, const std::string& featureName) const;
    // The gap of the tooth's cast (lower above 16) that holds the tooth; null when none.
    Feature* findGapFeature(int tooth, const std::string& featureName) const;
    int getGapCount(int cast) const;
    // Refuses features that hold nothing for any of the case's teeth (universal numbers 1-32): no
    // gap of either cast lists one of them, so neither the design nor the inspection finds a
    // feature of the case. Throws std::runtime_error "holds no features for tooth 8: no <gap>
    // lists it" ("for teeth 8, 19 or 30: no <gap> lists any of them" for several). Nothing for an
    // empty list, nor when a gap lists one of the teeth: a tooth no gap lists is not inspected.
    void requireFeaturesOfAnyTooth(const std::vector<int>& teeth) const;

    // With "DebugTools" "EnableDFDLoadAndSave" on: empties the container, then reads the
    // case's file (models/N/N-dfd2.xml, or QUORVANE_DATA_DIR/N-dfd2.xml with "Pelko"
    // "LoadDFDFromPelko" on). False when switched off or the read failed (logged).
    bool load();
    // With the setting on: writes models/N/N-dfd2.xml through a temporary file. False when
    // switched off or any step failed; the old file then stays as it was.
    bool save();

    // Appends the file's features (nothing is emptied first). Throws std::runtime_error:
    // "Error initializing Xerces: ...", or "Error parsing dfd2 xml file: " followed by the
    // failure ("Couldn't open dfd2 xml file: ", "Couldn't parse dfd2 xml file: ", "Not a
    // valid dfd2 xml file", a failed conversion, ...). Features read before a failure stay.
    void readXml(const std::string& path);
    // Same as readXml from a text held in memory (parse failures name sourceName).
    void readXmlText(const std::string& text, const std::string& sourceName);
    // The file's text.
    std::string toXml() const;
    // Writes toXml through a temporary file renamed over path. False (ERROR "Failed to write
    // to xml file: " path) when that fails; throws when the text cannot be built ("format
    // mismatch detected while writing dfd output."). The old file stays on any failure.
    bool writeXml(const std::string& path) const;

    std::string modelsFilePath() const;

    std::shared_ptr<Logger> logger;
    int caseId;
    int currentCast;
    int currentGap;
    // 0 cast features, 1 gap features, 2 extra features.
    int mode;
    FeatureList castFeatures[2];
    std::vector<FeatureList> gaps[2];
    std::vector<std::vector<int>> gapTeeth[2];
    std::vector<std::pair<int, int>> gapNeighbours[2];
    FeatureList extraFeatures;
};

// Teeth 3, 14, 19 and 30.
bool isFirstMolar(int tooth);

} // namespace KTV
