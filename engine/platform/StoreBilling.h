#pragma once
// The device's store billing service, as the shop uses it: consumable
// products registered by id, an initialisation answered through a listener,
// purchases delivered to the listener (and kept open until confirmed) or
// refused with a reason, and confirmation of a delivered purchase.
//
// The desktop build has no store, so LocalStoreBilling stands in its place:
// it sells from a catalogue it is given, signs each receipt with a test key
// (HMAC-SHA256) so that a server can check it, keeps unconfirmed purchases in
// a file across restarts, records every call, and can be told to fail each
// way, to answer late or to be unavailable. Every answer is delivered from a
// frame phase of the current engine, on the main thread, never inside the
// call that caused it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Engine;

// A price as the store gives it: mantissa * 10^-scale (1200.00 is {120000, 2}).
struct StoreDecimal {
    int64_t mantissa = 0;
    int32_t scale = 0;
    // The whole number, fraction dropped (towards zero).
    int64_t Truncated() const;
};

enum class StoreInitFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class StorePurchaseFailure {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
// The reason's name as the billing library spells it ("UserCancelled").
std::string_view StorePurchaseFailureName(StorePurchaseFailure reason);

enum class StoreProcessResult { Complete, Pending };

struct StoreProduct {
    std::string storeSpecificId;
    StoreDecimal localizedPrice;
    std::string localizedTitle;
    bool availableToPurchase = true;
    bool hasReceipt = false;
    std::string receipt;  // the store's record of an open purchase; empty without one
};

// What a receipt carries for a server to verify it.
struct StoreReceipt {
    std::string productId;
    std::string orderId;
    std::string signedData;  // the JSON text that was signed
    std::string signature;   // lower-case hex HMAC-SHA256 of signedData
    // Reads a receipt text; nullopt when it is not one (malformed, missing a field).
    static std::optional<StoreReceipt> Parse(std::string_view receipt);
};

class IStoreController {
public:
    virtual ~IStoreController() = default;
    virtual std::vector<StoreProduct> products() const = 0;
    virtual std::optional<StoreProduct> WithId(const std::string& storeSpecificId) const = 0;
    virtual void InitiatePurchase(const std::string& storeSpecificId) = 0;
    virtual void ConfirmPendingPurchase(const std::string& storeSpecificId) = 0;
};

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitializeFailed(StoreInitFailure reason) = 0;
    virtual StoreProcessResult ProcessPurchase(const StoreProduct& purchased) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, StorePurchaseFailure reason) = 0;
    virtual void OnInitialized(IStoreController& controller) = 0;
};

class IStoreBilling {
public:
    virtual ~IStoreBilling() = default;
    // Starts the store for these consumable product ids. The answer goes to
    // `listener` later: OnInitialized or OnInitializeFailed.
    virtual void Initialize(IStoreListener& listener, std::vector<std::string> consumableIds) = 0;
    // The listener is going away: nothing more is delivered to it.
    virtual void Forget(IStoreListener& listener) = 0;
};

class LocalStoreBilling final : public IStoreBilling, private IStoreController {
public:
    // `purchaseFile`: where unconfirmed purchases are kept (empty: memory only).
    // `receiptKey`: the test key receipts are signed with.
    LocalStoreBilling(std::filesystem::path purchaseFile, std::string receiptKey);
    ~LocalStoreBilling() override;
    LocalStoreBilling(const LocalStoreBilling&) = delete;
    LocalStoreBilling& operator=(const LocalStoreBilling&) = delete;

    void Initialize(IStoreListener& listener, std::vector<std::string> consumableIds) override;
    void Forget(IStoreListener& listener) override;
    const std::filesystem::path& purchaseFile() const { return file_; }

    // ---- what the store sells and how it behaves ----
    void AddProduct(StoreProduct product);  // replaces one of the same id
    void SetUnavailable(bool unavailable) { unavailable_ = unavailable; }
    void FailInitializeWith(std::optional<StoreInitFailure> reason) { initFailure_ = reason; }
    // Seconds of real time before the initialisation answer (0: the next frame).
    void SetInitializeDelay(double seconds) { initDelay_ = seconds; }
    // The next purchase is refused with this reason (once).
    void FailNextPurchaseWith(StorePurchaseFailure reason) { nextPurchaseFailure_ = reason; }

    // ---- what was asked ----
    struct Call {
        enum class Kind { Initialize, InitiatePurchase, ConfirmPendingPurchase } kind;
        std::vector<std::string> productIds;
    };
    const std::vector<Call>& calls() const { return calls_; }
    // Delivered purchases not yet confirmed, by product id, in purchase order.
    std::vector<std::string> openPurchaseIds() const;
    // Answers queued and not yet delivered.
    bool HasQueuedAnswers() const { return !queue_.empty(); }
    // Signs `data` with a key (lower-case hex HMAC-SHA256); servers verify with it.
    static std::string Sign(std::string_view key, std::string_view data);

private:
    struct Open {
        std::string productId;
        std::string receipt;
    };
    struct Answer {
        double due = 0;
        std::function<void()> run;
    };

    std::vector<StoreProduct> products() const override;
    std::optional<StoreProduct> WithId(const std::string& id) const override;
    void InitiatePurchase(const std::string& id) override;
    void ConfirmPendingPurchase(const std::string& id) override;

    StoreProduct WithReceipt(StoreProduct p) const;
    void Queue(double delay, std::function<void()> run);
    void Deliver();
    void Load();
    void Save() const;
    double Now() const;

    std::filesystem::path file_;
    std::string key_;
    std::vector<StoreProduct> catalogue_;
    std::vector<std::string> registered_;  // ids of the last successful initialisation
    std::vector<Open> open_;
    std::vector<Call> calls_;
    std::vector<Answer> queue_;
    IStoreListener* listener_ = nullptr;
    bool unavailable_ = false;
    std::optional<StoreInitFailure> initFailure_;
    std::optional<StorePurchaseFailure> nextPurchaseFailure_;
    double initDelay_ = 0;
    int64_t orderSerial_ = 0;
    Engine* engine_ = nullptr;  // the engine whose phase delivers the answers
    uint64_t handler_ = 0;
};
