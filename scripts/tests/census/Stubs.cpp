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
} // namespace KTV

namespace brandel
{
class Panel
{
public:
    int width() const { return KTV_PENDING(); }
};
} // namespace brandel
