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
Unit::Unit(const std::string& name, int tooth)
    : brandel::ZPRComponent(name, tooth), m_logger(std::make_shared<Logger>("unit"))
{
    KTV_PENDING();
}
void Unit::handleEvent(Command& command)
{
    Part::handleEvent(command);
    KTV_PENDING();
}
std::vector<Unit*> createUnits(const brandel::CaseId& caseId, int count)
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
