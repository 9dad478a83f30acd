#pragma once
// One product of the paid shop as the store adapter, the purchase flow and
// the shop list share it.

#include <cstdint>
#include <string>
#include <vector>

struct AppProductInfo {
    AppProductInfo(std::string productId_, std::string productSub)
        : productId(std::move(productId_)), transactionId(std::move(productSub)) {}

    std::string productId;  // the store's product id (m_shop product_id)
    int32_t price = 0;      // the store's localised price, fraction dropped (set when the store is ready)
    int32_t priority = 0;   // m_shop priority
    std::string itemName;   // the store's localised title, then the m_shop name
    std::string itemDescription;
    std::string imageUrl;
    std::string transactionId;
    // The store's record of a delivered purchase not yet confirmed; empty otherwise.
    // It is proof of payment: never logged.
    std::string receipt;
    std::vector<int32_t> bonusIdList;  // shop_bonus_id of the product's open bonus rows
};
