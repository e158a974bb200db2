/*
 * Holds the detected features of one case, grouped by cast (0 upper, 1 lower) and by gap within
 * the cast, and exchanges them with an XML file. Features are added and looked up by name;
 * gapTeeth and gapNeighbours run parallel to gaps and link a tooth number to its gap. load empties
 * everything before reading, and save renders the whole set with toXml before writeXml touches the
 * disk. Both do nothing and return false unless the debug setting is on.
 */
#include "design/features/Dfd2Features.h"

#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Environment.h"
#include "services/Logger.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace KTV
{

namespace
{

void checkCast(int cast, const char* message)
{
    if (cast != 0 && cast != 1)
        throw std::runtime_error(message);
}

} // namespace

Dfd2Features::Dfd2Features(int id)
    : logger(std::make_shared<Logger>("morvane.lib.featuredetector.dfd2features")), caseId(id),
      currentCast(0), currentGap(-1), mode(0)
{
}

Dfd2Features::~Dfd2Features()
{
    deleteFeatures();
}

void Dfd2Features::deleteFeatures()
{
    for (int cast = 0; cast < 2; ++cast)
    {
        gaps[cast].clear();
        castFeatures[cast].clear();
    }
    extraFeatures.clear();
}

void Dfd2Features::addCastFeature(int cast, std::unique_ptr<Feature> feature)
{
    checkCast(cast, "illegal cast number in Dfd2Features::addCastFeature");
    castFeatures[cast].push_back(std::move(feature));
}

void Dfd2Features::addGapFeature(int cast, int gap, std::unique_ptr<Feature> feature)
{
    checkCast(cast, "illegal gap number in Dfd2Features::addGapFeature");
    const int n = static_cast<int>(gaps[cast].size());
    if (gap < 0 || gap > n)
        throw std::runtime_error("illegal gap number in Dfd2Features::addGapFeature");
    // Gaps can only grow by one at a time: with two gaps present, 2 opens the third and 3 throws.
    if (gap == n)
        gaps[cast].emplace_back();
    gaps[cast][static_cast<std::size_t>(gap)].push_back(std::move(feature));
}

Feature* Dfd2Features::getCastFeature(int cast, const std::string& featureName) const
{
    checkCast(cast, "illegam cast number in Dfd2Features::getCastFeature");
    for (const auto& feature : castFeatures[cast])
        if (feature->name == featureName)
            return feature.get();
    return nullptr;
}

// Unlike getCastFeature, a missing name throws here instead of giving null. The object keeps
// ownership, so the pointer dies with deleteFeatures or load.
Feature* Dfd2Features::getGapFeature(int cast, int gap, const std::string& featureName) const
{
    checkCast(cast, "illegal gap number in Dfd2Features::getGapFeature");
    if (gap < 0 || gap >= static_cast<int>(gaps[cast].size()))
        throw std::runtime_error("illegal gap number in Dfd2Features::getGapFeature");
    for (const auto& feature : gaps[cast][static_cast<std::size_t>(gap)])
        if (feature->name == featureName)
            return feature.get();
    throw std::runtime_error("exception occurred in Dfd2Features::getGapFeature");
}

// Teeth 1 to 16 are looked up in the upper cast and 17 onwards in the lower. Null means that no
// gap lists the tooth; a listed tooth whose gap lacks the feature throws from getGapFeature.
Feature* Dfd2Features::findGapFeature(int tooth, const std::string& featureName) const
{
    const int cast = tooth > 16 ? 1 : 0;
    const auto& teeth = gapTeeth[cast];
    for (std::size_t gap = 0; gap < teeth.size(); ++gap)
        if (std::find(teeth[gap].begin(), teeth[gap].end(), tooth) != teeth[gap].end())
            return getGapFeature(cast, static_cast<int>(gap), featureName);
    return nullptr;
}

int Dfd2Features::getGapCount(int cast) const
{
    checkCast(cast, "illegal cast number in Dfd2Features::getGapCount");
    return static_cast<int>(gaps[cast].size());
}

void Dfd2Features::requireFeaturesOfAnyTooth(const std::vector<int>& teeth) const
{
    for (const int tooth : teeth)
        for (const auto& cast : gapTeeth)
            for (const std::vector<int>& listed : cast)
                if (std::find(listed.begin(), listed.end(), tooth) != listed.end())
                    return;
    if (teeth.empty())
        return;
    // Teeth 3, 14 and 19 are joined as "3, 14 or 19".
    std::string named;
    for (std::size_t k = 0; k < teeth.size(); ++k)
        named += (k == 0 ? "" : k + 1 == teeth.size() ? " or " : ", ") + std::to_string(teeth[k]);
    throw std::runtime_error(teeth.size() == 1
                                 ? "holds no features for tooth " + named + ": no <gap> lists it"
                                 : "holds no features for teeth " + named + ": no <gap> lists any of them");
}

std::string Dfd2Features::modelsFilePath() const
{
    const std::string id = std::to_string(caseId);
    return (std::filesystem::path(DataPaths::models("")) / id / (id + "-dfd2.xml")).string();
}

bool Dfd2Features::load()
{
    if (!Config::getBool("DebugTools", "EnableDFDLoadAndSave"))
        return false;
    std::string path;
    // Only loading has this choice of place; save writes to modelsFilePath() whatever the setting.
    if (Config::getBool("Pelko", "LoadDFDFromPelko"))
        path = (std::filesystem::path(getEnv("QUORVANE_DATA_DIR")) / (std::to_string(caseId) + "-dfd2.xml"))
                   .string();
    else
        path = modelsFilePath();
    logger->info("loading dfd2 from xml file...");
    // The old features go before the file is opened, so a failed read does not bring them back.
    // deleteFeatures leaves the tooth and neighbour lists alone, hence the loop that clears them.
    deleteFeatures();
    for (int cast = 0; cast < 2; ++cast)
    {
        gapTeeth[cast].clear();
        gapNeighbours[cast].clear();
    }
    try
    {
        readXml(path);
    }
    catch (const std::exception& e)
    {
        logger->warn(e.what());
        return false;
    }
    return true;
}

bool Dfd2Features::save()
{
    if (!Config::getBool("DebugTools", "EnableDFDLoadAndSave"))
        return false;
    logger->info("saving dfd2 into xml file...");
    try
    {
        return writeXml(modelsFilePath());
    }
    catch (const std::exception& e)
    {
        logger->info(e.what());
        return false;
    }
}

std::string Dfd2Features::toXml() const
{
    std::ostringstream out;
    // A global locale with digit grouping could otherwise write case 12345 as 12,345.
    out.imbue(std::locale::classic());
    out << "<?xml version=\"1.0\" ?>\n";
    out << "<dfd2 case=\"" << caseId << "\" version=\"2.10\">\n";
    for (int cast = 0; cast < 2; ++cast)
    {
        out << "<cast type=\"" << (cast == 0 ? "upper" : "lower") << "\" gaps=\"" << gaps[cast].size()
            << "\">\n";
        for (const auto& feature : castFeatures[cast])
            feature->write(out);
        for (std::size_t gap = 0; gap < gaps[cast].size(); ++gap)
        {
            out << "<gap teeth=\"";
            // addGapFeature extends gaps but not gapTeeth or gapNeighbours, so either may be
            // shorter. Such a gap is written with an empty teeth list and the neighbours "0 0".
            if (gap < gapTeeth[cast].size())
                for (int tooth : gapTeeth[cast][gap])
                    out << tooth << ' ';
            out << "\" neighbors=\"";
            const std::pair<int, int> pair =
                gap < gapNeighbours[cast].size() ? gapNeighbours[cast][gap] : std::make_pair(0, 0);
            out << pair.first << ' ' << pair.second << "\">\n";
            for (const auto& feature : gaps[cast][gap])
                feature->write(out);
            out << "</gap>\n";
        }
        out << "</cast>\n";
    }
    out << "<extra>\n";
    for (const auto& feature : extraFeatures)
        feature->write(out);
    out << "</extra>\n";
    out << "</dfd2>\n";
    return out.str();
}

bool Dfd2Features::writeXml(const std::string& path) const
{
    const std::string text = toXml();
    // The temporary file sits beside the target so that the rename stays on one file system and
    // replaces the old file in one step; readers see the old or the new text, not a partial one.
    // mkstemp creates it for the owner only, so the mode is widened afterwards.
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(&temporary[0]);
    bool written = false;
    if (fd >= 0)
    {
        ::fchmod(fd, 0644);
        FILE* file = ::fdopen(fd, "wb");
        if (file)
        {
            written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
            // Each call stands before "&& written" so that it runs even after an earlier failure;
            // otherwise a short write would skip fclose and leak the descriptor. The fsync puts
            // the data on disk before the rename exposes it.
            written = std::fflush(file) == 0 && written;
            written = ::fsync(::fileno(file)) == 0 && written;
            written = std::fclose(file) == 0 && written;
        }
        else
        {
            ::close(fd);
        }
        std::error_code error;
        if (written)
        {
            std::filesystem::rename(temporary, path, error);
            written = !error;
        }
        // Reached for a failed write as well as a failed rename, so no temporary file is left
        // behind; the error_code overload keeps the removal from throwing.
        if (!written)
            std::filesystem::remove(temporary, error);
    }
    if (!written)
        logger->error("Failed to write to xml file: " + path);
    return written;
}

// Universal tooth numbering, 1 to 32: 3 and 14 are the upper first molars, 19 and 30 the lower, in
// line with the split after 16 in findGapFeature.
bool isFirstMolar(int tooth)
{
    return tooth == 3 || tooth == 14 || tooth == 19 || tooth == 30;
}

} // namespace KTV
