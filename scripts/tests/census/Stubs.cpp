/*
 * Gives bodies to functions and classes in two namespaces, each ending in KTV_PENDING(), which
 * stands both as a returned value (int, bool, vector) and as a plain statement in void methods and
 * constructors, so it has to compile in both positions.
 */
namespace KTV
{
int Crown::fit(int a) const
{
    return KTV_PENDING();
}
void Crown::reset()
{
    KTV_PENDING();
}
std::vector<std::pair<int, int>> Model<3>::pairs(std::map<int, int> m)
{
    return KTV_PENDING();
}
bool brandel::CaseModel::load()
{
    return KTV_PENDING();
}
CrownView::CrownView(const std::string& name, Component* component)
    : ExportView(name, component), m_logger(makeLogger("view"))
{
    KTV_PENDING();
}
} // namespace KTV

namespace brandel
{
class Panel
{
public:
    int width() const { return KTV_PENDING(); }
};
} // namespace brandel

namespace KTV
{
Margin::Margin(int tooth) : ModelBase(tooth, KTV::Point3(0, 0, 0)), m_points(32)
{
    KTV_PENDING();
}
std::vector<int> resampleMargin(const std::vector<int>& points)
{
    return KTV_PENDING();
}
Rule::Rule(int mode) : Base("Rule", mode)
{
    logger = std::make_shared<Logger>("rule");
    // Only a positive mode sets the single weight 1.0; zero and negative modes leave weights as
    // constructed.
    if (mode > 0)
    {
        weights = std::vector<double>{1.0};
    }
    KTV_PENDING();
}
} // namespace KTV
