#pragma once
// The customer order of a case.

#include "data/orders/CastItem.h"
#include "data/records/DataObject.h"

#include <string>
#include <utility>
#include <vector>

namespace KTV
{

// One order header as the order back ends read and write it (SQL Server, DB2, order files,
// workflow server). The payment card fields ("Uf_CreditCard1", "Uf_ExpirationDate1") are held for
// the order system only: describe() leaves them out, and storedFields gives them only to an
// enciphered store, so they never reach a log or a plain order file. Held by shared ownership.
class Co : public DataObject
{
public:
    Co();
    ~Co() override;

    KTV_RECORD_FIELD(std::string, Type, m_type)
    KTV_RECORD_FIELD(std::string, CoNum, m_coNum)
    KTV_RECORD_FIELD(std::string, OrderByNum, m_orderByNum)
    KTV_RECORD_FIELD(std::string, CustNum, m_custNum)
    KTV_RECORD_FIELD(int, CustSeq, m_custSeq)
    KTV_RECORD_FIELD(bool, ZimmerProduct, m_zimmerProduct)
    KTV_RECORD_FIELD(std::string, Contact, m_contact)
    KTV_RECORD_FIELD(std::string, Phone, m_phone)
    KTV_RECORD_FIELD(std::string, GPCoNum, m_gpCoNum)
    KTV_RECORD_FIELD(std::string, Stat, m_stat)
    KTV_RECORD_FIELD(std::string, TermsCode, m_termsCode)
    KTV_RECORD_FIELD(std::string, ShipCode, m_shipCode)
    KTV_RECORD_FIELD(std::string, Charfld1, m_charfld1)
    KTV_RECORD_FIELD(std::string, Charfld2, m_charfld2)
    KTV_RECORD_FIELD(std::string, Datefld, m_datefld)
    KTV_RECORD_FIELD(CastItem, UpperCastItems, m_upper)
    KTV_RECORD_FIELD(CastItem, LowerCastItems, m_lower)
    KTV_RECORD_FIELD(int, Articulator, m_articulator)
    KTV_RECORD_FIELD(int, BiteReg, m_biteReg)
    KTV_RECORD_FIELD(std::string, IncomingNotes, m_incomingNotes)
    KTV_RECORD_FIELD(int, Matrix, m_matrix)
    KTV_RECORD_FIELD(int, Photos, m_photos)
    KTV_RECORD_FIELD(std::string, Email, m_email)
    KTV_RECORD_FIELD(std::string, CreditCompany, m_creditCompany)
    KTV_RECORD_FIELD(std::string, CreditName, m_creditName)
    KTV_RECORD_FIELD(std::string, CreditCard, m_creditCard)
    KTV_RECORD_FIELD(std::string, ExpirationDate, m_expirationDate)
    KTV_RECORD_FIELD(std::string, Slsman, m_slsman)
    KTV_RECORD_FIELD(std::string, Pricecode, m_pricecode)
    KTV_RECORD_FIELD(std::string, ConfigDate, m_configDate)
    KTV_RECORD_FIELD(std::string, ShipNotice, m_shipNotice)
    KTV_RECORD_FIELD(std::string, CustPo, m_custPo)
    KTV_RECORD_FIELD(int, HoldNotVisibleToCustomer, m_holdNotVisibleToCustomer)
    KTV_RECORD_FIELD(std::string, HeldDate, m_heldDate)
    KTV_RECORD_FIELD(int, WorkflowOrderId, m_workflowOrderId)

public:
    // Whether a column holds payment card data.
    static bool isPaymentCardColumn(const std::string& column);

    // Column and text of every stored field, in declaration order (cast items as their
    // "Uf_Upper..." and "Uf_Lower..." columns, Booleans "true"/"false", numbers in decimal).
    // The payment card columns are included only for an enciphered store.
    std::vector<std::pair<std::string, std::string>> storedFields(bool enciphered) const;

    // One line naming the order's fields for logs; never holds payment card data.
    std::string describe() const;

private:
    std::string m_type;
    std::string m_coNum;
    std::string m_orderByNum;
    std::string m_custNum;
    int m_custSeq = -1;
    bool m_zimmerProduct = false;
    std::string m_contact;
    std::string m_phone;
    std::string m_gpCoNum;
    std::string m_stat;
    std::string m_termsCode;
    std::string m_shipCode;
    std::string m_charfld1;
    std::string m_charfld2;
    std::string m_datefld;
    CastItem m_upper;
    CastItem m_lower;
    int m_articulator = -1;
    int m_biteReg = -1;
    std::string m_incomingNotes;
    int m_matrix = -1;
    int m_photos = -1;
    std::string m_email;
    std::string m_creditCompany;
    std::string m_creditName;
    std::string m_creditCard;
    std::string m_expirationDate;
    std::string m_slsman;
    std::string m_pricecode;
    std::string m_configDate;
    std::string m_shipNotice;
    std::string m_custPo;
    int m_holdNotVisibleToCustomer = 0;
    std::string m_heldDate;
    int m_workflowOrderId = -1;
};

} // namespace KTV
