#include "data/orders/Co.h"

#include "services/Conversions.h"

namespace KTV
{

Co::Co() = default;
Co::~Co() = default;

bool Co::isPaymentCardColumn(const std::string& column)
{
    return column == "Uf_CreditCard1" || column == "Uf_ExpirationDate1";
}

std::vector<std::pair<std::string, std::string>> Co::storedFields(bool enciphered) const
{
    std::vector<std::pair<std::string, std::string>> fields = {
        {"type", m_type},
        {"co_num", m_coNum},
        {"Uf_OrderByNum", m_orderByNum},
        {"cust_num", m_custNum},
        {"cust_seq", intToString(m_custSeq)},
        {"Uf_ZimmerProduct", boolToString(m_zimmerProduct)},
        {"contact", m_contact},
        {"phone", m_phone},
        {"Uf_GPCoNum", m_gpCoNum},
        {"stat", m_stat},
        {"terms_code", m_termsCode},
        {"ship_code", m_shipCode},
        {"charfld1", m_charfld1},
        {"charfld2", m_charfld2},
        {"datefld", m_datefld},
    };
    for (std::size_t i = 0; i < CastItem::kCount; ++i)
        fields.emplace_back(std::string("Uf_Upper") + CastItem::kColumnSuffixes[i],
                            intToString(m_upper.get(i)));
    for (std::size_t i = 0; i < CastItem::kCount; ++i)
        fields.emplace_back(std::string("Uf_Lower") + CastItem::kColumnSuffixes[i],
                            intToString(m_lower.get(i)));
    const std::pair<std::string, std::string> rest[] = {
        {"Uf_Articulator", intToString(m_articulator)},
        {"Uf_BiteReg", intToString(m_biteReg)},
        {"Uf_IncomingNotes", m_incomingNotes},
        {"Uf_Matrix", intToString(m_matrix)},
        {"Uf_Photos", intToString(m_photos)},
        {"Uf_Email", m_email},
        {"Uf_CreditCompany1", m_creditCompany},
        {"Uf_CreditName1", m_creditName},
        {"Uf_CreditCard1", m_creditCard},
        {"Uf_ExpirationDate1", m_expirationDate},
        {"slsman", m_slsman},
        {"pricecode", m_pricecode},
        {"Uf_ConfigDate", m_configDate},
        {"Uf_ship_notice", m_shipNotice},
        {"cust_po", m_custPo},
        {"Uf_hold_not_visible_to_customer", intToString(m_holdNotVisibleToCustomer)},
        {"Uf_helddate", m_heldDate},
    };
    for (const auto& field : rest)
        if (enciphered || !isPaymentCardColumn(field.first))
            fields.push_back(field);
    return fields;
}

std::string Co::describe() const
{
    std::string text;
    for (const auto& [column, value] : storedFields(false))
        text += (text.empty() ? "" : ", ") + column + "=" + value;
    return text + ", workflow order id=" + intToString(m_workflowOrderId);
}

} // namespace KTV
