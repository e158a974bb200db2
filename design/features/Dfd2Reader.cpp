// The reading half of the cast-feature file: DOM parse and the walk over its elements.
#include "design/features/Dfd2Features.h"

#include "design/features/FeatureAdjacentTeeth.h"
#include "design/features/FeatureArch.h"
#include "design/features/FeatureBox.h"
#include "design/features/FeatureContralateralTeeth.h"
#include "design/features/FeatureEnvironment.h"
#include "design/features/FeatureOpposingOcclusalPlane.h"
#include "design/features/FeatureOpposingTeeth.h"
#include "design/features/FeaturePlane.h"
#include "design/features/FeaturePreppedTeeth.h"
#include "design/features/FeatureRestoration.h"
#include "design/features/FeatureSegmentation.h"
#include "design/features/FeatureSoftTissue.h"
#include "design/features/FeatureXForm.h"
#include "design/features/NumberText.h"

#include "data/files/XmlPlatform.h"
#include "data/files/XmlText.h"
#include "services/Conversions.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

// Turns the text of a dfd2 document into features owned by a Dfd2Features container. The bytes are
// loaded, parsed into a Xerces DOM, and the elements are then visited in document order. The walk
// is a small state machine: cast, gap and extra elements set the container's currentCast,
// currentGap and mode, and a later feature element is read according to that state, not according
// to its parent. Parents therefore have to be handled before their children. Helpers report bad
// numbers or grid sizes by throwing, which ends the walk, and features added up to then stay in
// the container.
XERCES_CPP_NAMESPACE_USE

namespace KTV
{

namespace
{

// Most points one grid may hold.
constexpr long long maxGridPoints = 1LL << 22;

// Widens each char to one UTF-16 unit, which is right for ASCII only; the callers here pass
// literal attribute keys.
std::u16string toXml(const std::string& ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

// A missing attribute and an empty one both come back as an empty string, because DOM's
// getAttribute does not tell them apart.
std::string attributeOf(const DOMElement& element, const char* key)
{
    return detail::fromXmlText(element.getAttribute(toXml(key).c_str()));
}

// The element for messages: its tag and, when it has one, its name or type.
std::string describe(const DOMElement& element)
{
    std::string text = detail::fromXmlText(element.getTagName());
    // The name wins over the type, so a plane feature reads as: feature "plane". With neither
    // attribute the tag stands alone.
    for (const char* key : {"name", "type"})
    {
        const std::string value = attributeOf(element, key);
        if (!value.empty())
            return text + " \"" + value + "\"";
    }
    return text;
}

// Numbers of the element's first child text.
std::vector<double> numbersOf(const DOMElement& element)
{
    std::vector<double> values;
    // Only the first child counts: an element that is empty or begins with a child element gives
    // an empty list, and text behind that child is ignored.
    const DOMNode* child = element.getFirstChild();
    if (!child ||
        (child->getNodeType() != DOMNode::TEXT_NODE && child->getNodeType() != DOMNode::CDATA_SECTION_NODE))
        return values;
    const XMLCh* text = child->getNodeValue();
    try
    {
        if (text)
            detail::readNumbers(text, text + XMLString::stringLen(text), values);
    }
    catch (const std::runtime_error& e)
    {
        // The number reader does not know the element it works for, so its message is rethrown
        // with the element in front.
        throw std::runtime_error(describe(element) + ": " + e.what());
    }
    return values;
}

// Groups the numbers into x, y, z triples; one or two numbers left over at the end are dropped.
std::vector<Point3> pointsOf(const DOMElement& element)
{
    const std::vector<double> values = numbersOf(element);
    std::vector<Point3> points;
    points.reserve(values.size() / 3);
    // Comparing i + 2 with the size, rather than i with size - 2, keeps the unsigned arithmetic
    // from wrapping on lists shorter than three. With 7 numbers, i = 0 and 3 give two points, and
    // i = 6 stops because 8 is not below 7.
    for (std::size_t i = 0; i + 2 < values.size(); i += 3)
        points.emplace_back(values[i], values[i + 1], values[i + 2]);
    return points;
}

// rows and cols of the element, refused when negative, too many points or more points than the
// element holds (so a grid never costs more memory than its text).
void gridSize(const DOMElement& element, std::size_t held, unsigned& rows, unsigned& cols)
{
    const int r = detail::strictInt(attributeOf(element, "rows"));
    const int c = detail::strictInt(attributeOf(element, "cols"));
    if (r < 0 || c < 0)
        throw std::runtime_error("negative grid size in dfd2 xml file");
    // Widened before multiplying: 65536 x 65536 would overflow an int, while the 64-bit product
    // reaches the limit check below intact.
    const long long declared = static_cast<long long>(r) * c;
    if (declared > maxGridPoints)
        throw std::runtime_error("grid too large in dfd2 xml file");
    // Surplus points are accepted and only a shortage is refused: a 3 x 4 grid needs at least 12
    // points. The size of one grid is compared, even where the element feeds two.
    if (static_cast<unsigned long long>(declared) > held)
        throw std::runtime_error(describe(element) + " declares a grid of " + std::to_string(r) + " x " +
                                 std::to_string(c) + " points but holds " + std::to_string(held) + " points");
    // Assigned only after every check has passed, so a refused size leaves the caller's values
    // unchanged.
    rows = static_cast<unsigned>(r);
    cols = static_cast<unsigned>(c);
}

// Fills the grids in turn from the points, row by row; points the text lacks stay zero.
void fillGrids(const std::vector<Point3>& points, unsigned rows, unsigned cols,
               std::initializer_list<PointMatrix*> grids)
{
    // Shared by all grids, so the second continues where the first ended. With two 2 x 3 grids and
    // 12 points, points 0 to 5 go to the first and 6 to 11 to the second.
    std::size_t next = 0;
    for (PointMatrix* grid : grids)
    {
        grid->clear();
        grid->resize(rows, cols);
        for (unsigned r = 0; r < rows; ++r)
            for (unsigned c = 0; c < cols; ++c)
                if (next < points.size())
                    grid->getPoint(r, c) = points[next++];
                else
                    ++next;
    }
}

// colour, size and grid(s) of an environment element.
void readEnvironment(const DOMElement& element, FeatureEnvironment& feature, PointMatrix* second)
{
    hexToColor(attributeOf(element, "color"), feature.color[0], feature.color[1], feature.color[2]);
    // The colour attribute fills the first three components only, so the fourth is set here.
    feature.color[3] = 1.0;
    feature.size = detail::strictDouble(attributeOf(element, "size"));
    // Read before the grid size, because gridSize checks the declared size against the number of
    // points held.
    const std::vector<Point3> points = pointsOf(element);
    unsigned rows = 0, cols = 0;
    gridSize(element, points.size(), rows, cols);
    // The text holds the second grid's points directly after the first's. A 2 x 3 element with
    // just 6 points passes the size check, fills mesh and leaves the second grid at zero.
    if (second)
        fillGrids(points, rows, cols, {&feature.mesh, second});
    else
        fillGrids(points, rows, cols, {&feature.mesh});
}

// The features a gap element creates, in their order.
struct GapFeatures
{
    // These pointers do not own anything: the container holds the features. openGap sets all seven
    // before it switches to gap mode, so gapFeature can use them without null checks.
    FeatureBox* box = nullptr;
    FeatureSoftTissue* softTissue = nullptr;
    FeatureAdjacentTeeth* adjacentTeeth = nullptr;
    FeaturePreppedTeeth* preppedTeeth = nullptr;
    FeatureContralateralTeeth* contralateralTeeth = nullptr;
    FeatureOpposingTeeth* opposingTeeth = nullptr;
    FeatureRestoration* restoration = nullptr;
};

// The whitespace-separated whole numbers of the element's attribute; any other word throws
// naming the element and the attribute.
std::vector<int> integersOf(const DOMElement& element, const char* key)
{
    const std::string text = attributeOf(element, key);
    std::istringstream in(text);
    std::vector<int> values;
    std::string word;
    // An empty or missing attribute yields no words and so an empty list, not an error.
    while (in >> word)
    {
        try
        {
            values.push_back(detail::strictInt(word));
        }
        catch (const std::runtime_error&)
        {
            // Replaces the converter's own message, so that the reader sees the whole attribute as
            // well as the offending word.
            throw std::runtime_error(describe(element) + ": " + key + " \"" + text + "\" holds \"" + word +
                                     "\", not a tooth number");
        }
    }
    return values;
}

// Keeps its position in the container's currentCast, currentGap and mode, plus m_gap for the gap
// being read. These must be reset before walk, as readXmlText does, and the container must outlive
// the walker because only a reference is held.
class Dfd2Walker
{
public:
    explicit Dfd2Walker(Dfd2Features& features) : m_features(features) {}

    // Every element below node in document order, each before its children. Iterative, so
    // that the nesting depth of a file cannot exhaust the stack.
    void walk(const DOMNode& node)
    {
        // Used as a stack: the back is the next element to visit.
        std::vector<const DOMNode*> pending;
        auto pushChildren = [&pending](const DOMNode& parent)
        {
            const std::size_t mark = pending.size();
            for (const DOMNode* child = parent.getFirstChild(); child; child = child->getNextSibling())
                if (child->getNodeType() == DOMNode::ELEMENT_NODE)
                    pending.push_back(child);
            // The children were pushed first to last, so their section is reversed to put the
            // first child on top. If a root has children a and b, and a has child a1, the stack
            // goes from [b, a] to [b, a1], and the visits run a, a1, b.
            std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(mark), pending.end());
        };
        // Starts with the children, so the node passed in is not visited itself.
        pushChildren(node);
        while (!pending.empty())
        {
            // The cast is valid because pushChildren stores element nodes only.
            const auto& element = static_cast<const DOMElement&>(*pending.back());
            pending.pop_back();
            visit(element);
            pushChildren(element);
        }
    }

private:
    void visit(const DOMElement& element)
    {
        const std::string tag = detail::fromXmlText(element.getTagName());
        Dfd2Features& f = m_features;
        if (tag == "cast")
        {
            // Any type other than "upper", including a missing one, selects the lower cast.
            f.currentCast = attributeOf(element, "type") == "upper" ? 0 : 1;
            // openGap increments before use, so the first gap after this gets index 0.
            f.currentGap = -1;
            f.mode = 0;
        }
        else if (tag == "gap")
        {
            openGap(element);
        }
        else if (tag == "segmentation")
        {
            auto segmentation = std::make_unique<FeatureSegmentation>();
            segmentation->useRestoration = attributeOf(element, "useRestoration") == "true";
            segmentation->halfCast = attributeOf(element, "halfCast") == "true";
            // Added before the walk reaches the children, so that the segment elements below can
            // find it in the container by name.
            f.addCastFeature(f.currentCast, std::move(segmentation));
        }
        else if (tag == "extra")
        {
            f.mode = 2;
        }
        else if (tag == "feature")
        {
            // The mode changes when a cast, gap or extra element opens and is not restored when
            // one closes. A feature that follows a closed gap is therefore still read as a gap
            // feature until the next such element.
            if (f.mode == 0)
                castFeature(element);
            else if (f.mode == 1)
                gapFeature(element);
            else
                extraFeature(element);
        }
        else if (tag == "segment")
        {
            // The result is null both when the cast has no such feature and when the one found has
            // another type; either way the segment has nowhere to go.
            auto* segmentation =
                dynamic_cast<FeatureSegmentation*>(f.getCastFeature(f.currentCast, "segmentation"));
            if (!segmentation)
                throw std::runtime_error("segment element outside a segmentation in dfd2 xml file");
            FeatureInterstice segment;
            segment.points = pointsOf(element);
            segmentation->addSegment(segment, detail::strictInt(attributeOf(element, "tooth")));
        }
    }

    // Starts a gap: records its tooth numbers and neighbours, then creates its full set of
    // features at once, so that later feature elements fill existing objects.
    void openGap(const DOMElement& element)
    {
        Dfd2Features& f = m_features;
        const int cast = f.currentCast;
        f.currentGap += 1;
        // Both attributes are converted before either list grows, so a bad word cannot leave
        // gapTeeth and gapNeighbours with different lengths.
        std::vector<int> teeth = integersOf(element, "teeth");
        const std::vector<int> pair = integersOf(element, "neighbors");
        f.gapTeeth[cast].push_back(std::move(teeth));
        // Exactly two numbers are needed: "7 9" is stored as (7, 9), while one number, three
        // numbers or none is stored as (0, 0).
        f.gapNeighbours[cast].push_back(pair.size() == 2 ? std::make_pair(pair[0], pair[1])
                                                         : std::make_pair(0, 0));
        m_gap = GapFeatures();
        m_gap.box = add(std::make_unique<FeatureBox>());
        m_gap.softTissue = add(std::make_unique<FeatureSoftTissue>());
        m_gap.adjacentTeeth = add(std::make_unique<FeatureAdjacentTeeth>(0));
        m_gap.preppedTeeth = add(std::make_unique<FeaturePreppedTeeth>(0));
        m_gap.contralateralTeeth = add(std::make_unique<FeatureContralateralTeeth>(0));
        m_gap.opposingTeeth = add(std::make_unique<FeatureOpposingTeeth>());
        m_gap.restoration = add(std::make_unique<FeatureRestoration>());
        f.mode = 1;
    }

    template <typename T> T* add(std::unique_ptr<T> feature)
    {
        // Taken before the move, which leaves the unique_ptr null. The object itself does not move
        // in memory, so the pointer stays valid while the container keeps the feature.
        T* raw = feature.get();
        m_features.addGapFeature(m_features.currentCast, m_features.currentGap, std::move(feature));
        return raw;
    }

    // Creates a new feature of the current cast, chosen by the name attribute. A name that matches
    // no branch is skipped without an error.
    void castFeature(const DOMElement& element)
    {
        Dfd2Features& f = m_features;
        const std::string featureName = attributeOf(element, "name");
        if (featureName == "ccs")
        {
            auto frame = std::make_unique<FeatureXForm>(featureName + ":");
            const std::vector<double> values = numbersOf(element);
            // Values are in row order: k = 6 goes to row 1, column 2. Numbers past the sixteenth
            // are ignored, and with fewer the remaining cells keep what the constructor gave them.
            for (unsigned k = 0; k < 16 && k < values.size(); ++k)
                frame->xform(k / 4, k % 4) = values[k];
            f.addCastFeature(f.currentCast, std::move(frame));
        }
        else if (featureName == "plane")
        {
            auto plane = std::make_unique<FeaturePlane>();
            plane->halfCast = attributeOf(element, "halfCast") == "true";
            plane->status = parseGrade(attributeOf(element, "status"));
            plane->points = pointsOf(element);
            f.addCastFeature(f.currentCast, std::move(plane));
        }
        else if (featureName == "occlusal plane")
        {
            auto plane = std::make_unique<FeatureOcclusalPlane>();
            plane->points = pointsOf(element);
            f.addCastFeature(f.currentCast, std::move(plane));
        }
        else if (featureName == "opposing occlusal plane")
        {
            auto plane = std::make_unique<FeatureOpposingOcclusalPlane>();
            plane->points = pointsOf(element);
            f.addCastFeature(f.currentCast, std::move(plane));
        }
        else if (featureName == "arch")
        {
            f.addCastFeature(f.currentCast,
                             std::make_unique<FeatureArch>(FeatureArch::fromFilePoints(pointsOf(element))));
        }
        else if (featureName == "restoration")
        {
            auto restoration = std::make_unique<FeatureRestoration>();
            readEnvironment(element, *restoration, &restoration->secondMesh);
            // Emptiness is derived from the size just read, so this must follow readEnvironment.
            // setEmpty then normalises the size to 0 or 1: a size of 2.5 ends up as 1.
            restoration->setEmpty(restoration->size == 0.0);
            f.addCastFeature(f.currentCast, std::move(restoration));
        }
    }

    // Fills the features openGap created for the current gap. Single-valued parts are overwritten
    // when a name repeats, while margins, sulci and member teeth are appended. Unknown names are
    // skipped.
    void gapFeature(const DOMElement& element)
    {
        const std::string featureName = attributeOf(element, "name");
        FeatureBox& box = *m_gap.box;
        // Accepted on every feature element of the gap, whatever its name, and stored in the box;
        // the last non-empty value wins.
        const std::string pseudo = attributeOf(element, "pseudo");
        if (!pseudo.empty())
            box.pseudo = toInt(pseudo);
        // The box maps the name to one of its own point lists and gives null for other names,
        // which lets the chain go on to the later branches.
        if (std::vector<Point3>* list = box.pointList(featureName))
        {
            *list = pointsOf(element);
        }
        else if (featureName == "box")
        {
            box.points = pointsOf(element);
        }
        else if (PointMatrix* grid = box.grid(featureName))
        {
            const std::vector<Point3> points = pointsOf(element);
            unsigned rows = 0, cols = 0;
            gridSize(element, points.size(), rows, cols);
            fillGrids(points, rows, cols, {grid});
        }
        else if (featureName == "gingival margin")
        {
            box.gingivalMargins.emplace_back(pointsOf(element));
        }
        else if (featureName == "gingival sulcus" || featureName == "gingival sulcus extended")
        {
            // Both sulcus names share one format and differ only in the list that receives the
            // grid.
            const std::vector<Point3> points = pointsOf(element);
            unsigned rows = 0, cols = 0;
            gridSize(element, points.size(), rows, cols);
            PointMatrix grid;
            fillGrids(points, rows, cols, {&grid});
            (featureName == "gingival sulcus" ? box.gingivalSulci : box.gingivalSulciExtended)
                .push_back(grid);
        }
        else if (featureName == "soft tissue")
        {
            readEnvironment(element, *m_gap.softTissue, nullptr);
        }
        else if (featureName == "adjacent tooth")
        {
            // Read into a local first and appended afterwards, so a failed conversion leaves no
            // half-read tooth in the list.
            FeatureAdjacentTooth tooth;
            readEnvironment(element, tooth, &tooth.secondMesh);
            m_gap.adjacentTeeth->teeth.push_back(tooth);
        }
        else if (featureName == "prepped tooth")
        {
            FeaturePreppedTooth tooth(0);
            // The number from the file replaces the 0 given to the constructor.
            tooth.tooth = detail::strictInt(attributeOf(element, "tooth"));
            readEnvironment(element, tooth, nullptr);
            m_gap.preppedTeeth->teeth.push_back(tooth);
        }
        else if (featureName == "contralateral teeth")
        {
            // The plural name fills the group's own two grids; the singular name below appends a
            // member tooth.
            readEnvironment(element, *m_gap.contralateralTeeth, &m_gap.contralateralTeeth->secondMesh);
        }
        else if (featureName == "contralateral tooth")
        {
            FeatureContralateralTooth tooth;
            readEnvironment(element, tooth, &tooth.secondMesh);
            m_gap.contralateralTeeth->teeth.push_back(tooth);
        }
        else if (featureName == "opposing teeth")
        {
            readEnvironment(element, *m_gap.opposingTeeth, &m_gap.opposingTeeth->secondMesh);
        }
        else if (featureName == "restoration")
        {
            readEnvironment(element, *m_gap.restoration, &m_gap.restoration->secondMesh);
            m_gap.restoration->setEmpty(m_gap.restoration->size == 0.0);
        }
    }

    // Extra features belong to no cast or gap and take their id from the type attribute instead of
    // name.
    void extraFeature(const DOMElement& element)
    {
        auto feature = std::make_unique<FeatureEnvironment>();
        feature->id = attributeOf(element, "type");
        readEnvironment(element, *feature, nullptr);
        m_features.extraFeatures.push_back(std::move(feature));
    }

    Dfd2Features& m_features;
    // Refers to the most recently opened gap; openGap replaces it as a whole.
    GapFeatures m_gap;
};

// Keeps the first fatal message of the parser and stops the parse there.
class FirstError : public DOMErrorHandler
{
public:
    bool handleError(const DOMError& error) override
    {
        // Returning true tells the parser to go on, so warnings are neither kept nor stop the
        // parse; ordinary errors are treated like fatal ones.
        if (error.getSeverity() == DOMError::DOM_SEVERITY_WARNING)
            return true;
        if (message.empty())
            message = detail::fromXmlText(error.getMessage());
        return false;
    }
    std::string message;
};

// Frees the Xerces objects on every way out, exceptions included. They have to be given back
// through release() rather than delete, and either pointer may still be null when setup fails
// early.
struct ParserHolder
{
    DOMLSParser* parser = nullptr;
    DOMDocument* document = nullptr;
    ~ParserHolder()
    {
        if (document)
            document->release();
        if (parser)
            parser->release();
    }
};

} // namespace

void Dfd2Features::readXml(const std::string& path)
{
    // Outside the try block, so a failure to start Xerces keeps its own message without the
    // parsing prefix.
    startXmlPlatform();
    std::string text;
    try
    {
        // Binary mode keeps the byte count equal to the measured size and leaves line ends and
        // encoding to the parser.
        std::ifstream in(path, std::ios::binary);
        if (!in)
            throw std::runtime_error("Couldn't open dfd2 xml file: " + path);
        in.seekg(0, std::ios::end);
        const std::streamoff size = in.tellg();
        in.seekg(0, std::ios::beg);
        // Covers an empty file and a failed tellg, which gives -1. The text then stays empty and
        // the parser rejects it for having no root element.
        if (size > 0)
        {
            text.resize(static_cast<std::size_t>(size));
            in.read(&text[0], size);
            // Cut to the bytes really read, in case the read came up short.
            text.resize(static_cast<std::size_t>(in.gcount()));
        }
    }
    catch (const std::exception& e)
    {
        throw std::runtime_error(std::string("Error parsing dfd2 xml file: ") + e.what());
    }
    // Called outside the try block because readXmlText adds the same prefix itself; inside, the
    // message would carry it twice.
    readXmlText(text, path);
}

void Dfd2Features::readXmlText(const std::string& text, const std::string& sourceName)
{
    // Repeated here because this method can also be called directly, without readXml.
    startXmlPlatform();
    try
    {
        DOMImplementation* implementation = DOMImplementationRegistry::getDOMImplementation(u"LS");
        if (!implementation)
            throw std::runtime_error("Couldn't parse dfd2 xml file: " + sourceName);
        ParserHolder holder;
        holder.parser = implementation->createLSParser(DOMImplementationLS::MODE_SYNCHRONOUS, nullptr);
        DOMConfiguration* config = holder.parser->getDomConfig();
        config->setParameter(XMLUni::fgDOMNamespaces, false);
        config->setParameter(XMLUni::fgXercesSchema, false);
        // Lives in the same block as the parse call, as do errors and the input objects below,
        // because the parser works with them until parse returns.
        SecurityManager security;
        configureSafeXmlParser(*config, security);
        FirstError errors;
        config->setParameter(XMLUni::fgDOMErrorHandler, static_cast<DOMErrorHandler*>(&errors));
        // Makes the caller the owner of the parsed document, which is why ParserHolder releases it
        // separately from the parser.
        config->setParameter(XMLUni::fgXercesUserAdoptsDOMDocument, true);
        // The final false means the bytes are neither copied nor adopted, so text must stay
        // unchanged during the parse. The wrapper below likewise does not adopt source.
        MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), text.size(),
                                 sourceName.c_str(), false);
        Wrapper4InputSource input(&source, false);
        try
        {
            holder.document = holder.parser->parse(&input);
        }
        catch (const DOMLSException&)
        {
            holder.document = nullptr;
        }
        // Both conditions matter: a stopped parse may still hand back a partly built document, and
        // a thrown DOMLSException may leave no message.
        if (!holder.document || !errors.message.empty())
            throw std::runtime_error("Couldn't parse dfd2 xml file: " + sourceName +
                                     (errors.message.empty() ? std::string() : " (" + errors.message + ")"));
        const DOMElement* root = holder.document->getDocumentElement();
        if (!root || detail::fromXmlText(root->getTagName()) != "dfd2")
            throw std::runtime_error("Not a valid dfd2 xml file");
        // Resets only the reading position, not the features already held. A feature that comes
        // before any cast element therefore goes to the upper cast.
        currentCast = 0;
        currentGap = -1;
        mode = 0;
        Dfd2Walker walker(*this);
        walker.walk(*root);
    }
    catch (const std::exception& e)
    {
        // Catches the errors thrown by the walk and the converters. The Xerces exception types do
        // not derive from std::exception and need the handlers that follow.
        throw std::runtime_error(std::string("Error parsing dfd2 xml file: ") + e.what());
    }
    catch (const XMLException& e)
    {
        throw std::runtime_error("Error parsing dfd2 xml file: " + detail::fromXmlText(e.getMessage()));
    }
    catch (const DOMException& e)
    {
        throw std::runtime_error("Error parsing dfd2 xml file: " + detail::fromXmlText(e.getMessage()));
    }
    catch (...)
    {
        // Reached by whatever fits none of the handlers above, such as Xerces'
        // OutOfMemoryException, so callers see nothing but std::runtime_error from this block.
        throw std::runtime_error("Unknown exception parsing dfd2 xml file");
    }
}

} // namespace KTV
