#pragma once
// The answer elements each query reads into its records. Used inside net/tqd only.

#include "tqd/TqdClientOrderItem.h"
#include "tqd/TqdClientOrderRecords.h"
#include "tqd/TqdQueryFrame.h"

namespace KTV
{
namespace tqd
{

const std::vector<Field<TqdClientOrderItem>>& orderItemFieldsOfOrderItems();
const std::vector<Field<TqdClientOrderItem>>& orderItemFieldsOfAbutmentData();
const std::vector<Field<TqdClientOrderItem>>& orderItemFieldsOfAttributeModel();
// The item-level elements of the versioned form; its sub-items are read by the query.
const std::vector<Field<TqdClientOrderItem>>& orderItemFieldsOfVersionedAttributeModel();
const std::vector<Field<TqdClientOrderInfo>>& orderInfoFields();
const std::vector<Field<TqdClientOrderInfo>>& orderInfoFieldsOfAbutmentData();
const std::vector<Field<TqdClientManufacturingEvent>>& manufacturingEventFields();
const std::vector<Field<TqdClientCustomerMaterial>>& customerMaterialFields();

} // namespace tqd
} // namespace KTV
