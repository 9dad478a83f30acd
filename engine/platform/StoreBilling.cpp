/*
 * Sells from a catalogue in memory: a purchase is checked, signed and saved, then answered later
 * through the listener. A listener is given to Initialize, receives the controller in
 * OnInitialized and buys through it; the answers to both calls wait in queue_ until Deliver runs
 * them in the engine's input phase. The unconfirmed purchases in open_ are loaded at construction
 * and written back on each change. They decide whether a product carries a receipt, and a product
 * with one is not sold again until ConfirmPendingPurchase removes its entry.
 */
#include "engine/platform/StoreBilling.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <simdjson.h>
#include <sstream>
#include <stdexcept>

#include "base/AppDebug.h"
#include "engine/core/JsonText.h"
#include "engine/frame/Engine.h"
#include "engine/platform/AppFile.h"

int64_t StoreDecimal::Truncated() const {
    int64_t v = mantissa;
    // One division per decimal place, each rounding towards zero: {-1999, 2} goes to -199 and then
    // to -19. A scale of zero or less leaves the mantissa as it is.
    for (int32_t i = 0; i < scale; ++i) v /= 10;
    return v;
}

std::string_view StorePurchaseFailureName(StorePurchaseFailure reason) {
    switch (reason) {
        case StorePurchaseFailure::PurchasingUnavailable: return "PurchasingUnavailable";
        case StorePurchaseFailure::ExistingPurchasePending: return "ExistingPurchasePending";
        case StorePurchaseFailure::ProductUnavailable: return "ProductUnavailable";
        case StorePurchaseFailure::SignatureInvalid: return "SignatureInvalid";
        case StorePurchaseFailure::UserCancelled: return "UserCancelled";
        case StorePurchaseFailure::PaymentDeclined: return "PaymentDeclined";
        case StorePurchaseFailure::DuplicateTransaction: return "DuplicateTransaction";
        case StorePurchaseFailure::Unknown: return "Unknown";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "Unknown";
}

namespace {

std::string Hex(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // Taken as unsigned so that bytes from 0x80 up do not become negative indexes. Byte 0x4a gives
    // '4' and then 'a'.
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

// Reads back what Hex writes: "4a" becomes 4 * 16 + 10 = 74. An odd length, an upper-case digit or
// any other character gives nullopt, while empty input gives an empty string.
std::optional<std::string> Unhex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>(hi * 16 + lo));
    }
    return out;
}

}  // namespace

// Checks the form only: the signature is read but not recomputed. Each get() answers with an error
// code, so a true condition means that the field is missing or not a string.
std::optional<StoreReceipt> StoreReceipt::Parse(std::string_view receipt) {
    simdjson::dom::parser parser;
    simdjson::dom::element doc;
    if (parser.parse(receipt.data(), receipt.size()).get(doc)) return std::nullopt;
    StoreReceipt r;
    std::string_view v;
    if (doc["productId"].get(v)) return std::nullopt;
    // The view points into memory the parser owns, so each field is copied before the parser goes
    // out of scope.
    r.productId = v;
    if (doc["orderId"].get(v)) return std::nullopt;
    r.orderId = v;
    if (doc["signedData"].get(v)) return std::nullopt;
    r.signedData = v;
    if (doc["signature"].get(v)) return std::nullopt;
    r.signature = v;
    if (r.productId.empty() || r.orderId.empty() || r.signedData.empty() || r.signature.empty()) return std::nullopt;
    return r;
}

std::string LocalStoreBilling::Sign(std::string_view key, std::string_view data) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
    unsigned int len = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
         data.size(), mac.data(), &len);
    // HMAC sets len to the digest's real size, 32 bytes for SHA-256, so the text is 64 characters
    // long although the buffer has room for larger digests.
    return Hex(std::string_view(reinterpret_cast<const char*>(mac.data()), len));
}

LocalStoreBilling::LocalStoreBilling(std::filesystem::path purchaseFile, std::string receiptKey)
    : file_(std::move(purchaseFile)), key_(std::move(receiptKey)) {
    Load();
}

LocalStoreBilling::~LocalStoreBilling() {
    // The handler captures this object and must not outlive it. The stored engine pointer is used
    // only while it is still the current engine, because a former one may be gone already.
    if (engine_ != nullptr && Engine::current() == engine_) engine_->RemovePhaseHandler(handler_);
}

void LocalStoreBilling::Initialize(IStoreListener& listener, std::vector<std::string> consumableIds) {
    calls_.push_back({Call::Kind::Initialize, consumableIds});
    listener_ = &listener;
    // The outcome is settled here, not at delivery, so later changes to the switches do not alter
    // a queued answer. Unavailability outranks a reason set by FailInitializeWith, and a missing
    // product counts only when neither applies. One id known to the catalogue is enough to
    // succeed.
    std::optional<StoreInitFailure> failure = initFailure_;
    if (unavailable_) failure = StoreInitFailure::PurchasingUnavailable;
    bool anyKnown = std::any_of(consumableIds.begin(), consumableIds.end(), [&](const std::string& id) {
        return std::any_of(catalogue_.begin(), catalogue_.end(),
                           [&](const StoreProduct& p) { return p.storeSpecificId == id; });
    });
    if (!failure && !anyKnown) failure = StoreInitFailure::NoProductsAvailable;
    IStoreListener* to = &listener;
    if (failure) {
        StoreInitFailure reason = *failure;
        Queue(initDelay_, [this, to, reason] {
            // Compared again at delivery: after Forget, or after another listener has taken over,
            // the answer is dropped.
            if (listener_ == to) to->OnInitializeFailed(reason);
        });
        return;
    }
    // Ids join those registered earlier, each once, and before the listener is told, so that
    // products() is already filled when OnInitialized uses the controller.
    Queue(initDelay_, [this, to, ids = std::move(consumableIds)] {
        for (const std::string& id : ids)
            if (std::find(registered_.begin(), registered_.end(), id) == registered_.end()) registered_.push_back(id);
        if (listener_ == to) to->OnInitialized(*this);
    });
}

void LocalStoreBilling::Forget(IStoreListener& listener) {
    // Only the current listener empties the slot; a late call from a replaced one must not cut off
    // its successor.
    if (listener_ == &listener) listener_ = nullptr;
}

void LocalStoreBilling::AddProduct(StoreProduct product) {
    // Receipts come from open_ alone, through WithReceipt, so one that arrives with the product is
    // dropped.
    product.hasReceipt = false;
    product.receipt.clear();
    for (StoreProduct& p : catalogue_)
        if (p.storeSpecificId == product.storeSpecificId) {
            p = std::move(product);
            return;
        }
    catalogue_.push_back(std::move(product));
}

std::vector<std::string> LocalStoreBilling::openPurchaseIds() const {
    std::vector<std::string> ids;
    for (const Open& o : open_) ids.push_back(o.productId);
    return ids;
}

StoreProduct LocalStoreBilling::WithReceipt(StoreProduct p) const {
    for (const Open& o : open_)
        if (o.productId == p.storeSpecificId) {
            p.hasReceipt = true;
            p.receipt = o.receipt;
        }
    return p;
}

std::vector<StoreProduct> LocalStoreBilling::products() const {
    std::vector<StoreProduct> out;
    // Follows the catalogue's order. A registered id without a catalogue entry is left out until
    // AddProduct supplies one.
    for (const StoreProduct& p : catalogue_)
        if (std::find(registered_.begin(), registered_.end(), p.storeSpecificId) != registered_.end())
            out.push_back(WithReceipt(p));
    return out;
}

std::optional<StoreProduct> LocalStoreBilling::WithId(const std::string& id) const {
    for (StoreProduct p : products())
        if (p.storeSpecificId == id) return p;
    return std::nullopt;
}

void LocalStoreBilling::InitiatePurchase(const std::string& id) {
    calls_.push_back({Call::Kind::InitiatePurchase, {id}});
    IStoreListener* to = listener_;
    std::optional<StoreProduct> product = WithId(id);
    // A refusal needs a product to report, so an unknown id gets a bare one that carries just the
    // id and is marked as not for sale.
    StoreProduct subject = product ? *product : StoreProduct{id, {}, {}, false, false, {}};
    std::optional<StorePurchaseFailure> failure;
    // The one-time failure comes first and is used up even if the purchase would have been refused
    // anyway.
    if (nextPurchaseFailure_) {
        failure = nextPurchaseFailure_;
        nextPurchaseFailure_.reset();
    } else if (unavailable_) {
        failure = StorePurchaseFailure::PurchasingUnavailable;
    } else if (!product || !product->availableToPurchase) {
        failure = StorePurchaseFailure::ProductUnavailable;
    } else if (product->hasReceipt) {
        // A consumable is sold again only once its last purchase is confirmed.
        failure = StorePurchaseFailure::ExistingPurchasePending;
    }
    if (failure) {
        StorePurchaseFailure reason = *failure;
        Queue(0, [this, to, subject, reason] {
            // Without the null test, a purchase made with no listener would match a listener_ that
            // is still null, and the call would go through a null pointer.
            if (to != nullptr && listener_ == to) to->OnPurchaseFailed(subject, reason);
        });
        return;
    }
    // The serial starts again with each instance, so the milliseconds tell apart orders from
    // different runs: the first is "LOCAL.1." followed by the time.
    std::string orderId = "LOCAL." + std::to_string(++orderSerial_) + "." +
                          std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::system_clock::now().time_since_epoch())
                                             .count());
    std::string signedData = "{\"orderId\":";
    JsonText::AppendString(signedData, orderId);
    signedData += ",\"productId\":";
    JsonText::AppendString(signedData, id);
    signedData += "}";
    std::string receipt = "{\"productId\":";
    JsonText::AppendString(receipt, id);
    receipt += ",\"orderId\":";
    JsonText::AppendString(receipt, orderId);
    receipt += ",\"signedData\":";
    // The signed JSON goes in as an escaped string, not as a nested object, so that parsing the
    // receipt returns exactly the bytes that were signed. Another spacing or field order would no
    // longer match the signature.
    JsonText::AppendString(receipt, signedData);
    receipt += ",\"signature\":";
    JsonText::AppendString(receipt, Sign(key_, signedData));
    receipt += "}";
    // Kept before it is delivered: a purchase the player paid for survives a
    // crash between here and the confirmation.
    open_.push_back({id, receipt});
    Save();
    Queue(0, [this, to, id] {
        // A purchase that finds its listener gone stays in open_, and products() keeps showing its
        // receipt.
        if (to == nullptr || listener_ != to) return;
        // Looked up afresh because the purchase may have been confirmed, or the catalogue entry
        // replaced, since the call.
        std::optional<StoreProduct> delivered = WithId(id);
        if (!delivered || !delivered->hasReceipt) return;
        // Pending leaves the purchase open until the listener confirms it through the controller.
        if (to->ProcessPurchase(*delivered) == StoreProcessResult::Complete) ConfirmPendingPurchase(id);
    });
}

void LocalStoreBilling::ConfirmPendingPurchase(const std::string& id) {
    calls_.push_back({Call::Kind::ConfirmPendingPurchase, {id}});
    auto it = std::find_if(open_.begin(), open_.end(), [&](const Open& o) { return o.productId == id; });
    // An id with no open purchase is recorded in calls_ but changes nothing else, so a second
    // confirmation does not write the file again.
    if (it == open_.end()) return;
    open_.erase(it);
    Save();
}

double LocalStoreBilling::Now() const { return Engine::currentTime().realtimeSinceStartup(); }

void LocalStoreBilling::Queue(double delay, std::function<void()> run) {
    // Even a delay of zero goes through the queue, which keeps callbacks out of the call that
    // caused them.
    queue_.push_back({Now() + delay, std::move(run)});
    Engine* engine = Engine::current();
    if (engine == nullptr) {
        AppDebug::LogError("[LocalStoreBilling] no engine runs: store answers wait for one", "Develop");
        return;
    }
    // One handler per engine is enough. When the current engine has changed, the new one gets its
    // own handler and also delivers answers queued earlier.
    if (engine_ == engine) return;
    engine_ = engine;
    handler_ = engine->AddPhaseHandler(FramePhase::Input, "LocalStoreBilling", [this] { Deliver(); });
}

void LocalStoreBilling::Deliver() {
    double now = Now();
    // Due answers leave the queue before any of them runs, because a callback may call Queue again
    // and invalidate the iterators. What it adds waits for the next Deliver. Answers due together
    // run in the order they were queued.
    std::vector<Answer> due;
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = queue_.erase(it);
        } else {
            ++it;
        }
    }
    for (Answer& a : due) a.run();
}

// The purchase file: one line per open purchase, the product id and the
// receipt in hex, so that no text of either can break the format.
void LocalStoreBilling::Load() {
    if (file_.empty() || !AppFile::FileExists(file_.string())) return;
    std::string text;
    try {
        text = AppFile::ReadAllText(file_.string());
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the local store's open purchases could not be read", e, AppDebug::LogType::File);
        return;
    }
    std::istringstream lines(text);
    std::string line;
    int bad = 0;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        // Hex text contains neither tab nor line break, so the first tab always ends the id. A
        // product id "ab" is stored as "6162".
        size_t tab = line.find('\t');
        std::optional<std::string> id = tab == std::string::npos ? std::nullopt : Unhex(line.substr(0, tab));
        std::optional<std::string> receipt = tab == std::string::npos ? std::nullopt : Unhex(line.substr(tab + 1));
        // A receipt must also parse, not just decode. One bad line is counted and skipped, and the
        // others still load.
        if (!id || !receipt || !StoreReceipt::Parse(*receipt)) {
            ++bad;
            continue;
        }
        open_.push_back({*id, *receipt});
    }
    if (bad > 0) {
        // Kept aside rather than lost: the lines may still be worth a look.
        std::error_code ec;
        // Save rewrites the file from open_, so the skipped lines would vanish with the next
        // purchase or confirmation. The error code keeps a failed copy from throwing out of the
        // constructor.
        std::filesystem::copy_file(file_, file_.string() + ".corrupt",
                                   std::filesystem::copy_options::overwrite_existing, ec);
        AppDebug::LogError("[LocalStoreBilling] " + std::to_string(bad) + " unreadable open purchase line(s) in " +
                               file_.string() + " (copied to .corrupt)",
                           "File");
    }
}

void LocalStoreBilling::Save() const {
    if (file_.empty()) return;
    std::string text;
    // The whole set is written each time; confirming the last purchase leaves an empty file, which
    // Load reads as no purchases.
    for (const Open& o : open_) text += Hex(o.productId) + "\t" + Hex(o.receipt) + "\n";
    try {
        AppFile::CreateDirectories(file_.parent_path().string());
        AppFile::WriteAtomicText(file_.string(), text);
    } catch (const std::exception& e) {
        // The purchases stay in open_ after a failed write, and the next Save tries them all
        // again.
        AppDebug::LogDropped("the local store's open purchases could not be written", e, AppDebug::LogType::File);
    }
}
