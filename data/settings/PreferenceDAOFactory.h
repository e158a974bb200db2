#pragma once
// Chooses the back end of the Preference data access objects by pool.

#include "data/access/DAOFactoryRule.h"
#include "data/settings/PreferenceDAO.h"

#include <string>

namespace KTV
{

// getDAO follows the factory rule on the business manager for
// preferences: kind 1 on DB2, 2 XML, 3 qmf, 4 workflow server, 5 the mock object below.
// Other products, kinds without a class and missing pools give null. The back-end classes
// register themselves in backEnds().
class PreferenceDAOFactory : public DAOFactory<PreferenceDAOFactory, PreferenceDAO>
{
public:
    static constexpr DAOFactoryRule familyRule{DAOFactoryRule::Side::Business, false, false};
    static DAOBackEnds<PreferenceDAO> initialBackEnds();
};

} // namespace KTV
