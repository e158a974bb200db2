/*
 * Asks a web service for a tooth's parameter values and stores them by name. Data from loadCasts
 * and setPreference must be in place before estimate, which samples both casts into one occupancy
 * grid, run-length encodes it, and posts it with the tooth, the parameter names and a preference
 * vector. The answer is a plain list of numbers, matched to the names by position alone. Failures
 * inside estimate are logged and rethrown as std::runtime_error.
 */
#include "design/setup/MLClient.h"

#include "data/design/TransformParametersDAOFactory.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/MLParameters.h"
#include "design/crowninit/ImplantLoader.h"
#include "design/features/CObj3D.h"
#include "design/features/CastLoader.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/transforms/XForm.h"
#include "http/HttpPostRequest.h"
#include "http/Url.h"
#include "services/Config.h"
#include "services/ConsoleLine.h"
#include "services/Logger.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace KTV
{

namespace detail
{

// The numbers 1, 16, 17 and 32 are sent as their neighbours 2, 15, 18 and 31; other numbers go out
// unchanged. Only the "tooth" form field is mapped this way: buildPreferenceVector flags the
// original number.
std::string mlToothText(int tooth)
{
    switch (tooth)
    {
    case 1:
        return "2";
    case 16:
        return "15";
    case 17:
        return "18";
    case 32:
        return "31";
    default:
        return std::to_string(tooth);
    }
}

// Reads the first count numbers separated by '&', ignoring blanks around each and anything after
// the last one needed. With count 2, "1.5& 2&x" gives 1.5 and 2. On false, values may hold the
// pieces read so far, so callers must not use it.
bool parseMLAnswer(const std::string& body, std::size_t count, std::vector<double>& values)
{
    values.clear();
    std::size_t start = 0;
    while (values.size() < count)
    {
        if (start > body.size())
            return false;
        // When no further '&' exists, find returns npos, and the minimum turns that into the
        // body's end so that the last piece is still read.
        const std::size_t end = std::min(body.find('&', start), body.size());
        std::string piece = body.substr(start, end - start);
        const std::size_t first = piece.find_first_not_of(" \t\r\n");
        const std::size_t last = piece.find_last_not_of(" \t\r\n");
        if (first == std::string::npos)
            return false;
        piece = piece.substr(first, last - first + 1);
        char* stop = nullptr;
        const double value = std::strtod(piece.c_str(), &stop);
        // The whole piece must be the number, and a finite one.
        if (stop != piece.c_str() + piece.size() || !std::isfinite(value))
            return false;
        values.push_back(value);
        // After the final piece this is body.size() + 1, which the check at the top of the loop
        // catches if more numbers are still due.
        start = end + 1;
    }
    return true;
}

// Writes signed run lengths, positive for occupied cells and negative for empty ones: 0,0,0,1,1,0
// becomes "-3,2,-1". The receiver can rebuild the grid only if it uses the cell order of
// markOccupancy, with z running fastest and x slowest.
std::string encodeOccupancy(const std::vector<unsigned char>& cells)
{
    std::string out;
    std::size_t k = 0;
    while (k < cells.size())
    {
        std::size_t end = k;
        while (end < cells.size() && cells[end] == cells[k])
            ++end;
        const long long run = static_cast<long long>(end - k);
        if (!out.empty())
            out += ",";
        out += std::to_string(cells[k] ? run : -run);
        k = end;
    }
    return out;
}

// Sets the cell under each cast vertex and never clears one, so several casts can share a grid.
// Only vertices count, not the surface between them. The caller must size cells to n * n * n.
void markOccupancy(const CObj3D& cast, const XForm& toUnitCube, std::vector<unsigned char>& cells)
{
    const int n = kOccupancyCells;
    for (const Point3& v : cast.points)
    {
        const Point3 p = toUnitCube.transformPoint(v);
        // Phrased as "not inside" so that a NaN coordinate is dropped too. Points outside the open
        // cube would otherwise give indices beyond the grid.
        if (!(p.x > -1.0 && p.x < 1.0 && p.y > -1.0 && p.y < 1.0 && p.z > -1.0 && p.z < 1.0))
            continue;
        // Cells are 0.025 wide, counted from -1: x = 0.51 gives 1.51 / 0.025 = 60.4, hence index
        // 60. The minimum keeps a coordinate just below 1 in the last cell should the division
        // round up.
        const int ix = std::min(n - 1, static_cast<int>(std::floor((p.x + 1.0) / 0.025)));
        const int iy = std::min(n - 1, static_cast<int>(std::floor((p.y + 1.0) / 0.025)));
        const int iz = std::min(n - 1, static_cast<int>(std::floor((p.z + 1.0) / 0.025)));
        cells[(static_cast<std::size_t>(ix) * n + static_cast<std::size_t>(iy)) * n +
              static_cast<std::size_t>(iz)] = 1;
    }
}

// Accepts https with any host, but plain http only for the three loopback spellings compared here;
// everything else throws.
void checkServiceUrl(const std::string& url)
{
    const Url parsed(url);
    if (parsed.getScheme() == "https")
        return;
    if (parsed.getScheme() == "http" && parsed.hasHost())
    {
        const std::string host = parsed.getHost();
        if (host == "127.0.0.1" || host == "localhost" || host == "[::1]")
            return;
    }
    throw std::runtime_error("the setting \"ML\" \"ParamsAPIURL\" must name an https URL (plain http only to "
                             "loopback): " +
                             url);
}

} // namespace detail

MLClient::MLClient(int caseNumber, int toothNumber)
    : m_caseNumber(caseNumber), m_toothNumber(toothNumber),
      m_logger(std::make_shared<Logger>("morvane.utils.mlclient"))
{
}

MLClient::~MLClient() = default;

void MLClient::setPreference(const Preference& preference)
{
    m_preference = preference;
}

void MLClient::loadCasts()
{
    ImplantLoader implants;
    implants.load(m_caseNumber, false);
    const CastLoader casts(m_caseNumber, nullptr);
    m_upperCast = casts.load(101, implants.upperTransform, false, false);
    m_lowerCast = casts.load(102, implants.lowerTransform, false, false);
}

// The name order fixed here serves both the request and the reading of the answer. Values are
// written only after the whole answer has parsed, so a bad status or a malformed body leaves
// parameters as they were.
void MLClient::estimate(const InterfaceParameters& interfaceParameters, MLParameters& parameters)
{
    try
    {
        const std::string url = Config::getString("ML", "ParamsAPIURL");
        writeConsoleLine("api url: " + url);
        // Must stay ahead of the request, so that no case data goes to a refused address.
        detail::checkServiceUrl(url);
        HttpPostRequest request(url);
        const std::string image = sampleOccupancy();
        if (image.empty())
            throw std::runtime_error("failed to generate input data.");
        const std::vector<std::string> names = parameters.getNames();
        std::string joined;
        for (const std::string& name : names)
            joined += (joined.empty() ? "" : "&") + name;
        request.setFormField("image", image);
        request.setFormField("tooth", detail::mlToothText(m_toothNumber));
        request.setFormField("params", joined);
        request.setFormField("pref", buildPreferenceVector(interfaceParameters, true));

        const std::unique_ptr<HttpResponse> response = request.send(30000);
        writeConsoleLine("response->data: " + response->body);
        m_logger->info("response status code: " + std::to_string(response->status));
        if (response->status != 200)
        {
            m_logger->info(response->body);
            throw std::runtime_error("returned prediction data is invalid.");
        }
        std::vector<double> values;
        if (!detail::parseMLAnswer(response->body, names.size(), values))
            throw std::runtime_error("returned prediction data is invalid.");
        for (std::size_t i = 0; i < names.size(); ++i)
        {
            parameters.values()[names[i]] = values[i];
            std::ostringstream line;
            line << names[i] << ": " << values[i];
            writeConsoleLine(line.str());
        }
    }
    catch (const std::exception& e)
    {
        const std::string message = std::string("ML rotation estimation error: ") + e.what();
        m_logger->error(message);
        throw std::runtime_error(message);
    }
}

// Builds a positional list, so order and field count are part of the contract with the service: 32
// tooth flags, 2 optional blended-core flags, 4 margin width, 3 emergence, 4 depths and 13
// interface dimensions, 58 fields in all or 56 without the core pair.
std::string MLClient::buildPreferenceVector(const InterfaceParameters& ip, bool withBlendedCore)
{
    if (m_toothNumber < 1 || m_toothNumber > 32)
        throw std::runtime_error("Unsupported tooth number");
    std::ostringstream out;
    for (int t = 1; t <= 32; ++t)
        out << (t == m_toothNumber ? "1," : "0,");
    if (withBlendedCore)
        out << (m_preference.getBlendedCore() ? "1,0," : "0,1,");
    // One-hot group: option 1 gives "0,1,0,0,", and any value other than 0 to 2 lands in the
    // fourth slot. The emergence group below likewise sends unlisted values to its last slot.
    switch (m_preference.getMarginWidthOption())
    {
    case 0:
        out << "1,0,0,0,";
        break;
    case 1:
        out << "0,1,0,0,";
        break;
    case 2:
        out << "0,0,1,0,";
        break;
    default:
        out << "0,0,0,1,";
    }
    switch (m_preference.getEmergenceShape())
    {
    case 0:
        out << "1,0,0,";
        break;
    case 1:
        out << "0,1,0,";
        break;
    default:
        out << "0,0,1,";
    }
    // Margin height has no field in the vector, so any choice but 0 is refused instead of being
    // silently dropped.
    if (m_preference.getMarginHeightOption() != 0)
        throw std::runtime_error("Unsupported margin height option");
    out << m_preference.getFacialDepth() << "," << m_preference.getLingualDepth() << ","
        << m_preference.getMesialDepth() << "," << m_preference.getDistalDepth() << ",";
    const double dims[13] = {ip.interfaceDia,    ip.koDia,          ip.koDia2nd,     ip.koHeight,
                             ip.koHeight2nd,     ip.leadinDia,      ip.leadinDia2nd, ip.leadinHeight,
                             ip.leadinHeight2nd, ip.epsStartHeight, ip.cboreDia,     ip.cboreHeight,
                             ip.thruBoreDia};
    // Earlier groups each end in a comma, so the first dimension gets none in front and the list
    // ends without one.
    for (int k = 0; k < 13; ++k)
        out << (k ? "," : "") << dims[k];
    return out.str();
}

// Both casts mark the same grid, so the result does not tell upper from lower. A cast that is null
// is reported and skipped, adding no cells.
std::string MLClient::sampleOccupancy()
{
    writeConsoleLine("sampling ML data for case " + std::to_string(m_caseNumber) + "...");
    const std::size_t n = detail::kOccupancyCells;
    std::vector<unsigned char> cells(n * n * n, 0);
    const std::pair<const CObj3D*, const char*> casts[] = {{m_upperCast.get(), "upper"},
                                                           {m_lowerCast.get(), "lower"}};
    for (const auto& [cast, type] : casts)
    {
        if (!cast)
        {
            writeConsoleLine(std::string("failed to load cast scan with type: ") + type);
            continue;
        }
        const std::unique_ptr<TransformParametersDAO> parametersDao(
            TransformParametersDAOFactory::getDAO(""));
        const std::unique_ptr<TransformerDAO> transformerDao(TransformerDAOFactory::getDAO(""));
        if (!parametersDao || !transformerDao)
            throw std::runtime_error("Can't access database.");
        std::ostringstream rotation;
        // The hex rotation is read for the console line only and does not affect the sampling.
        rotation << "rotation: " << parametersDao->read(m_caseNumber, m_toothNumber).getHexRotation();
        writeConsoleLine(rotation.str());
        XForm placement(transformerDao->read(m_caseNumber, m_toothNumber));
        // Only the translation column is scaled, 12.7 becoming 0.5, while the 3x3 part stays as
        // read. This has to precede the use of !placement below, which is formed from the scaled
        // matrix.
        for (unsigned r = 0; r < 3; ++r)
            placement(r, 3) /= 25.4;
        detail::markOccupancy(*cast, XForm(!placement), cells);
    }
    return detail::encodeOccupancy(cells);
}

} // namespace KTV
