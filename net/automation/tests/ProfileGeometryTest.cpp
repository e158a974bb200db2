// Implant profiles: reading the XML form, arc points, generatrices and revolved meshes.
#include "net/automation/ProfileGeometry.h"

#include "data/files/XmlPlatform.h"
#include "kvtmesh/SimplexMesh.h"
#include "kvtmesh/SurfaceOfRevolution.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/util/SecurityManager.hpp>

#include <Eigen/Geometry>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

// A parsed `segments` document, released with the holder.
class SegmentsDocument
{
public:
    explicit SegmentsDocument(const std::string& xml)
    {
        using namespace XERCES_CPP_NAMESPACE;
        startXmlPlatform();
        DOMImplementation* implementation = DOMImplementationRegistry::getDOMImplementation(u"LS");
        m_parser = implementation->createLSParser(DOMImplementationLS::MODE_SYNCHRONOUS, nullptr);
        configureSafeXmlParser(*m_parser->getDomConfig(), m_security);
        m_parser->getDomConfig()->setParameter(XMLUni::fgXercesUserAdoptsDOMDocument, true);
        MemBufInputSource source(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(), "segments", false);
        Wrapper4InputSource input(&source, false);
        m_document = m_parser->parse(&input);
    }
    ~SegmentsDocument()
    {
        if (m_document)
            m_document->release();
        m_parser->release();
    }
    const XERCES_CPP_NAMESPACE::DOMElement& root() const { return *m_document->getDocumentElement(); }

private:
    XERCES_CPP_NAMESPACE::SecurityManager m_security;
    XERCES_CPP_NAMESPACE::DOMLSParser* m_parser = nullptr;
    XERCES_CPP_NAMESPACE::DOMDocument* m_document = nullptr;
};

ProfileSegment profilePoint(double x, double y, double r = 0.0)
{
    ProfileSegment point;
    point.x = x;
    point.y = y;
    point.r = r;
    return point;
}

double meshVolume(const kvt::SimplexMesh<2, 3, float>& mesh)
{
    double volume = 0.0;
    for (const auto& t : mesh.GetTriangles())
    {
        const Eigen::Vector3d a = mesh.GetVertices()[t[0]].cast<double>();
        const Eigen::Vector3d b = mesh.GetVertices()[t[1]].cast<double>();
        const Eigen::Vector3d c = mesh.GetVertices()[t[2]].cast<double>();
        volume += a.dot(b.cross(c)) / 6.0;
    }
    return volume;
}

TEST(ProfileSegment, IndexesItsThreeCoordinatesAndRefusesOthers)
{
    ProfileSegment point;
    EXPECT_EQ(point.x, 0.0);
    EXPECT_EQ(point.y, 0.0);
    EXPECT_EQ(point.r, 0.0);
    point[0] = 1.5;
    point[1] = 2.5;
    point[2] = -3.0;
    EXPECT_EQ(point.x, 1.5);
    EXPECT_EQ(point.y, 2.5);
    EXPECT_EQ(point.r, -3.0);
    for (int bad : {3, -1, 100})
    {
        try
        {
            point[bad];
            ADD_FAILURE() << bad;
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_STREQ(e.what(), "ProfileSegment has only 3 coordinates");
        }
    }
}

TEST(ReadProfileSegments, ReadsEitherKeyCaseAndStopsOnAMissingKey)
{
    struct Case
    {
        std::string xml;
        std::vector<ProfileSegment> expected;
        std::string console;
    };
    const std::vector<Case> cases = {
        {"<segments><segment><x>1.5</x><y> 2</y><r>-0.25</r></segment>"
         "<segment><X>3</X><Y>4</Y><R>0</R></segment></segments>",
         {profilePoint(1.5, 2, -0.25), profilePoint(3, 4, 0)},
         ""},
        {"<segments><segment><x>7</x><X>9</X><y>abc</y><r/></segment></segments>",
         {profilePoint(7, 0, 0)},
         ""},
        {"<segments><segment><x>1</x><y>1</y><r>0</r></segment><segment><y>2</y><r>0</r></segment></"
         "segments>",
         {},
         "ERROR: Profile contains broken segments. Missing key: X \"\". Unable to read profile.\n"},
        {"<segments><segment><x>1</x><y>1</y></segment></segments>",
         {},
         "ERROR: Profile contains broken segments. Missing key: R \"\". Unable to read profile.\n"},
    };
    for (const Case& c : cases)
    {
        SegmentsDocument document(c.xml);
        std::vector<ProfileSegment> profile = {profilePoint(-1, -1)};
        if (!c.expected.empty())
            profile.clear();
        testing::internal::CaptureStdout();
        readProfileSegments(document.root(), profile);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.console) << c.xml;
        ASSERT_EQ(profile.size(), c.expected.size()) << c.xml;
        for (std::size_t i = 0; i < profile.size(); ++i)
        {
            EXPECT_EQ(profile[i].x, c.expected[i].x);
            EXPECT_EQ(profile[i].y, c.expected[i].y);
            EXPECT_EQ(profile[i].r, c.expected[i].r);
        }
    }
}

TEST(ArcPoints, LieOnTheirCircleOnTheSideTheSignChooses)
{
    struct Case
    {
        float radius;
        std::size_t count;
        Eigen::Vector2f centre;
        float ySign;
    };
    const float h = std::sqrt(3.0f);
    const Case cases[] = {{2.0f, 9, {1.0f, h}, -1.0f},
                          {-2.0f, 9, {1.0f, -h}, 1.0f},
                          {5.0f, 9, {1.0f, std::sqrt(24.0f)}, -1.0f}};
    for (const Case& c : cases)
    {
        testing::internal::CaptureStdout();
        const std::vector<Eigen::Vector2f> points = arcPoints({0.0f, 0.0f}, {2.0f, 0.0f}, c.radius, 10);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        ASSERT_EQ(points.size(), c.count) << c.radius;
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            EXPECT_NEAR((points[i] - c.centre).norm(), std::abs(c.radius), 1e-5f) << c.radius;
            EXPECT_GT(points[i].y() * c.ySign, 0.0f) << c.radius;
            if (i > 0)
            {
                EXPECT_GT(points[i].x(), points[i - 1].x());
            }
        }
    }
    // The minor arc's middle point is the arc's sagitta away from the chord.
    const std::vector<Eigen::Vector2f> arc = arcPoints({0.0f, 0.0f}, {2.0f, 0.0f}, 2.0f, 10);
    EXPECT_NEAR(arc[4].x(), 1.0f, 1e-5f);
    EXPECT_NEAR(arc[4].y(), -(2.0f - h), 1e-5f);
}

TEST(ArcPoints, ImpossibleRadiusGivesNoPointsAndItsLine)
{
    testing::internal::CaptureStdout();
    EXPECT_TRUE(arcPoints({0.0f, 0.0f}, {2.0f, 0.0f}, 1.0f, 10).empty());
    EXPECT_TRUE(arcPoints({0.0f, 0.0f}, {0.0f, 3.0f}, -0.5f, 10).empty());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERROR: segment bulge error: invalid radius: 1 distance: 2\n"
              "ERROR: segment bulge error: invalid radius: 0.5 distance: 3\n");
}

TEST(ProfileGeneratrix, SwapsReversesAndInsertsArcs)
{
    testing::internal::CaptureStdout();
    const std::vector<Eigen::Vector2f> straight =
        detail::profileGeneratrix({profilePoint(1, 2), profilePoint(3, 4)});
    ASSERT_EQ(straight.size(), 2u);
    EXPECT_EQ(straight[0], Eigen::Vector2f(4, 3));
    EXPECT_EQ(straight[1], Eigen::Vector2f(2, 1));

    const std::vector<Eigen::Vector2f> firstBulge =
        detail::profileGeneratrix({profilePoint(0, 1, 3), profilePoint(2, 1, 2)});
    EXPECT_EQ(firstBulge.size(), 2u + 9u);
    EXPECT_EQ(firstBulge.front(), Eigen::Vector2f(1, 2));
    EXPECT_EQ(firstBulge.back(), Eigen::Vector2f(1, 0));

    const std::vector<Eigen::Vector2f> negative =
        detail::profileGeneratrix({profilePoint(0, -1), profilePoint(1, 1)});
    EXPECT_EQ(negative.back(), Eigen::Vector2f(-1, 0));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERROR: Segment bulge error: invalid index: 0\nERROR: segment error: x < 0\n");
}

// Pappus: 2 pi times the generatrix polygon's area times its centroid's radius.
double generatrixPappusVolume(const std::vector<Eigen::Vector2f>& polygon)
{
    double moment = 0.0;
    for (std::size_t i = 0; i < polygon.size(); ++i)
    {
        const Eigen::Vector2d p = polygon[i].cast<double>();
        const Eigen::Vector2d q = polygon[(i + 1) % polygon.size()].cast<double>();
        moment += (p.x() + q.x()) * (p.x() * q.y() - q.x() * p.y()) / 6.0;
    }
    return 2.0 * M_PI * std::abs(moment);
}

TEST(RevolveProfile, ClosedOutlinesHaveTheirPappusVolume)
{
    struct Case
    {
        std::string name;
        std::vector<ProfileSegment> outline;
        double volume;
    };
    // A ball of radius 1 cut at |x| = 0.8: pi * (1.6 - 2 * 0.8^3 / 3).
    const double cutBall = M_PI * (1.6 - 2.0 * 0.512 / 3.0);
    const std::vector<Case> cases = {
        {"cylinder",
         {profilePoint(0, 0), profilePoint(0, 2), profilePoint(5, 2), profilePoint(5, 0), profilePoint(0, 0)},
         M_PI * 4.0 * 5.0},
        {"cut ball",
         {profilePoint(-0.8, 0), profilePoint(-0.8, 0.6), profilePoint(0.8, 0.6, -1.0), profilePoint(0.8, 0),
          profilePoint(-0.8, 0)},
         cutBall},
        {"tube",
         {profilePoint(0, 1), profilePoint(4, 1), profilePoint(4, 2), profilePoint(0, 2), profilePoint(0, 1)},
         M_PI * (4.0 - 1.0) * 4.0},
    };
    for (const Case& c : cases)
    {
        const auto mesh = revolveProfile(c.outline);
        ASSERT_TRUE(mesh) << c.name;
        const double pappus = generatrixPappusVolume(detail::profileGeneratrix(c.outline));
        EXPECT_NEAR(meshVolume(*mesh), pappus, 0.01 * pappus) << c.name;
        // The arcs' chords cut a little off the exact solid.
        EXPECT_NEAR(meshVolume(*mesh), c.volume, 0.02 * c.volume) << c.name;
        for (const auto& v : mesh->GetVertices())
            EXPECT_LE(std::hypot(v.x(), v.z()), 2.0f + 1e-5f) << c.name;
    }
}

TEST(RevolveProfile, RefusedNegativeRadiusGivesAnEmptyMesh)
{
    testing::internal::CaptureStdout();
    const auto mesh =
        revolveProfile({profilePoint(0, 0), profilePoint(0, -1), profilePoint(2, 1), profilePoint(0, 0)});
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERROR: segment error: x < 0\nThe generatrix can't have points with x < 0.\n");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->GetNumberOfTriangles(), 0u);
    EXPECT_EQ(revolveProfile({})->GetNumberOfVertices(), 0u);
}

TEST(ProfileRotation, TurnsRightHandedAndAgreesWithTheMeshLibrary)
{
    EXPECT_EQ(rotationAboutAxis(Eigen::Vector3d(0, 0, 1), 0.0), Eigen::Matrix3d::Identity());
    EXPECT_EQ(rotationAboutAxis(Eigen::Vector3d::Zero(), 1.0), Eigen::Matrix3d::Identity());
    const Eigen::Vector3d turned =
        rotationAboutAxis(Eigen::Vector3d(0, 0, 2), M_PI / 2.0) * Eigen::Vector3d::UnitX();
    EXPECT_TRUE(turned.isApprox(Eigen::Vector3d::UnitY(), 1e-12));
    const Eigen::Vector3d axis = Eigen::Vector3d(1, 2, -2) / 3.0;
    const Eigen::Matrix3d rotation = rotationAboutAxis(axis, 2.1);
    const Eigen::Matrix4d affine = kvt::RotationAboutAxis(axis.x(), axis.y(), axis.z(), 2.1).GetMatrix();
    EXPECT_TRUE(rotation.isApprox(affine.topLeftCorner<3, 3>(), 1e-12));
    EXPECT_TRUE(rotatePoint(rotation, axis).isApprox(axis, 1e-12));
    const Eigen::Vector3d p(0.1, 0.2, 0.3);
    EXPECT_EQ(rotatePoint(Eigen::Matrix3d::Identity(), p), p);
    EXPECT_TRUE(rotatePoint(rotation, p).isApprox(rotation * p, 1e-15));
}

} // namespace
} // namespace KTV::test
