#pragma once
// Error classes of the data access families, one per record.

#include <exception>
#include <string>

namespace KTV
{

// A database error of a data access operation ("SQLException: " and the driver's text), or a
// failure to get a connection where a family raises one. Each family has its own class, named
// after its record, so that callers catch their family by name.
class DAOSysException : public std::exception
{
public:
    explicit DAOSysException(std::string message) : m_message(std::move(message)) {}
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

#define KTV_DAO_SYS_EXCEPTION(Name)                                                                          \
    class Name : public DAOSysException                                                                      \
    {                                                                                                        \
    public:                                                                                                  \
        using DAOSysException::DAOSysException;                                                              \
    };

KTV_DAO_SYS_EXCEPTION(AbutmentParametersDAOSysException)
KTV_DAO_SYS_EXCEPTION(ArchParametersDAOSysException)
KTV_DAO_SYS_EXCEPTION(AutomationCPPDAOSysException)
KTV_DAO_SYS_EXCEPTION(BlankDAOSysException)
KTV_DAO_SYS_EXCEPTION(CaseItemDAOSysException)
KTV_DAO_SYS_EXCEPTION(CaseScheduleDAOSysException)
KTV_DAO_SYS_EXCEPTION(CaseToothIndexDAOSysException)
KTV_DAO_SYS_EXCEPTION(CoDAOSysException)
KTV_DAO_SYS_EXCEPTION(CoItemDAOSysException)
KTV_DAO_SYS_EXCEPTION(CoOptionDAOSysException)
KTV_DAO_SYS_EXCEPTION(ConusAbutmentParametersDAOSysException)
KTV_DAO_SYS_EXCEPTION(CrownBottomParametersDAOSysException)
KTV_DAO_SYS_EXCEPTION(CrownOffsetParametersDAOSysException)
KTV_DAO_SYS_EXCEPTION(CrownParametersDAOSysException)
KTV_DAO_SYS_EXCEPTION(ExportValueDAOSysException)
KTV_DAO_SYS_EXCEPTION(TavishDAOSysException)
KTV_DAO_SYS_EXCEPTION(ImplantDataDAOSysException)
KTV_DAO_SYS_EXCEPTION(InterfaceMaterialXrefDAOSysException)
KTV_DAO_SYS_EXCEPTION(InterfaceParametersDAOSysException)
KTV_DAO_SYS_EXCEPTION(InterfaceScrewXrefDAOSysException)
KTV_DAO_SYS_EXCEPTION(MarginParametersDAOSysException)
KTV_DAO_SYS_EXCEPTION(MarginTemplatesDAOSysException)
KTV_DAO_SYS_EXCEPTION(ModelValuesDAOSysException)
KTV_DAO_SYS_EXCEPTION(PreferenceDAOSysException)
KTV_DAO_SYS_EXCEPTION(ProcessTimingDAOSysException)
KTV_DAO_SYS_EXCEPTION(RestorationDAOSysException)
KTV_DAO_SYS_EXCEPTION(ScrewDataDAOSysException)
KTV_DAO_SYS_EXCEPTION(SettingDAOSysException)
KTV_DAO_SYS_EXCEPTION(ToothDataDAOSysException)
KTV_DAO_SYS_EXCEPTION(TransformParametersDAOSysException)
KTV_DAO_SYS_EXCEPTION(TransformerDAOSysException)

#undef KTV_DAO_SYS_EXCEPTION

} // namespace KTV
