#pragma once
// The stand-in abutment of a tooth unit without a real abutment.

#include "components/abutments/AbutmentComp.h"

#include <string>

// The implants library lives outside the KTV namespace.
class ImplantsLibrary;

namespace KTV
{

// Created by the tooth unit itself; type identifier 9268. Loads only the preference and, for an
// implant or abutment connector, the interface records and the connector library; its base surface
// is the only model it configures. Never re-validates.
class NullAbutmentComp : public AbutmentComp
{
public:
    NullAbutmentComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    // Frees the library.
    ~NullAbutmentComp() override;

    int getId() const override;
    void handleEvent(Command& command) override;
    // Preference, connector records and library, then setAbutmentModels; a preference data access
    // failure is logged.
    void dbselect(Command& command) override;
    // Nothing.
    void revalidate() override;
    bool isA(int typeId) const override;
    int getTypeId() const override;
    // The base surface only, with a fixed lead-in.
    void setAbutmentModels() override;

    ::ImplantsLibrary* getConnectorLibrary() const { return m_connectorLibrary; }
    const std::string& getConnectorItem() const { return m_connectorItem; }
    // The library text of a suprastructure bridge position, until a load reads it again.
    void setConnectorItem(const std::string& item) { m_connectorItem = item; }

private:
    ::ImplantsLibrary* m_connectorLibrary = nullptr; // owned; none until loaded
    std::string m_connectorItem;
};

} // namespace KTV
