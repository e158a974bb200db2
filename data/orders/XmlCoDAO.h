#pragma once
// Orders in the orders file ("orders.xml") of a data folder.

#include "data/files/XmlCaseMixin.h"
#include "data/orders/CoDAO.h"

#include <memory>

namespace KTV
{

class Logger;
class XmlDAO;

// TABLE "orders", one RECORD per order keyed by "id" (the plain decimal number). Reads an order's
// type, status, patient, contact, old number, hold flag, articulator, bite registration, outside
// product flag and cast counts; update rewrites the type, status, contact, patient, old number and
// hold flag (nothing else is stored). create and destroy are not supported.
class XmlCoDAO : public CoDAO, public XmlCaseMixin
{
public:
    explicit XmlCoDAO(const std::string& directory);
    ~XmlCoDAO() override;

    bool create(CoPtr order) override;
    // The first record of the number; a new order of status "C" when there is none.
    CoPtr read(const std::string& orderNumber) override;
    void read(const std::string& status, std::vector<int>& caseNumbers) override;
    CoPtr read(int caseNumber) override;
    // Replaces the one record of the number (blanks around it ignored); false when not exactly one
    // matched or the file was not saved.
    bool update(CoPtr order) override;
    bool destroy(CoPtr order) override;

    std::string ordersFilePath() const;

private:
    XmlDAO* loadedFile() const;

    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
