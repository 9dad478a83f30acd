#pragma once
// The four operations the purchase flow asks of the store. Every answer
// arrives later on the main thread (or at once where the adapter can tell
// without the store).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "gacha/shop/AppProductInfo.h"

using AppProductRef = std::shared_ptr<AppProductInfo>;
using AppProductList = std::vector<AppProductRef>;

class PurchaseBase : public Component {
public:
    using InitAnswer = std::function<void(bool, AppProductList)>;
    using ListAnswer = std::function<void(AppProductList)>;
    using ProductAnswer = std::function<void(AppProductRef)>;
    using FailureAnswer = std::function<void(AppProductRef, std::string)>;

    // Makes the products known to the store; answers success with every
    // registered product, or failure.
    virtual void InitPurchase(AppProductList allProducts, InitAnswer initSuccessed) = 0;
    // Fills in the receipt of each product the store still holds open and
    // answers with the same list (`failed` is never used).
    virtual void CheckItemConsumed(AppProductList allProducts, ListAnswer successed,
                                   std::function<void(std::string)> failed) = 0;
    // Buys one unit; the failure carries the store's reason name or the
    // adapter's own text.
    virtual void PurchaseItem(AppProductRef product, ProductAnswer successed, FailureAnswer failed) = 0;
    // Confirms the product's open purchase once the server has granted it.
    virtual void ConsumeItem(AppProductRef product, std::function<void()> successed, std::function<void()> failed) = 0;
};
