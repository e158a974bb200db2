// The mock access objects of the preference and interface catalogue families.
#include "data/catalogues/InterfaceParametersDAOs.h"
#include "data/settings/PreferenceDAOs.h"

namespace KTV
{

// The interface destructors are defined out of line here, so the other access classes of both
// families need this object file to link, even where no mock is used.
PreferenceDAO::~PreferenceDAO() = default;
InterfaceParametersDAO::~InterfaceParametersDAO() = default;

MockPreferenceDAO::MockPreferenceDAO(const std::string& poolName) : PreferenceDAO(poolName) {}

MockPreferenceDAO::~MockPreferenceDAO() = default;

bool MockPreferenceDAO::create(const std::vector<Preference>&)
{
    return false;
}

// Hands the record straight back; the case and tooth numbers are ignored and a later read will not
// find it.
Preference MockPreferenceDAO::create(int, int, const Preference& preference)
{
    return preference;
}

Preference MockPreferenceDAO::read(const std::string& key, int)
{
    Preference preference;
    preference.setPrefKey(key);
    return preference;
}

Preference MockPreferenceDAO::read(int caseNumber, int)
{
    Preference preference;
    // Case 1234 gives the key "1234", with no padding or prefix.
    preference.setPrefKey(std::to_string(caseNumber));
    return preference;
}

int MockPreferenceDAO::destroy(const std::string&)
{
    return 0;
}

MockInterfaceParametersDAO::MockInterfaceParametersDAO() : InterfaceParametersDAO(std::string()) {}

MockInterfaceParametersDAO::~MockInterfaceParametersDAO() = default;

// The single record both reads share. Its interface and implant ids are both 4, so either lookup
// finds it with 4.
InterfaceParameters MockInterfaceParametersDAO::fixedRecord()
{
    InterfaceParameters r;
    r.interfaceId = 4;
    r.implantId = 4;
    r.name = "TITANIUM";
    r.interfaceDia = 4.056;
    r.hexSize = 2.724;
    r.hexDepth = 0.75;
    r.cboreDia = 2.59;
    r.cboreHeight = 1.65;
    r.thruBoreDia = 2.1;
    r.koHeight = 1.15;
    r.koDia = 3.545404;
    r.koHeight2nd = 1.15;
    r.koDia2nd = 3.545404;
    r.leadinHeight = 0.0;
    r.leadinDia = 4.056;
    r.capAngle = 5.0;
    r.capDia = 3.24504;
    return r;
}

InterfaceParameters MockInterfaceParametersDAO::read(int interfaceId)
{
    return interfaceId == 4 ? fixedRecord() : InterfaceParameters();
}

// Selects by implant id alone; the second argument has no effect. Any id but 4 gives a default
// record.
InterfaceParameters MockInterfaceParametersDAO::read(int implantId, int)
{
    return implantId == 4 ? fixedRecord() : InterfaceParameters();
}

} // namespace KTV
