/*
 * Carries one request through its tries: a stored copy is used where allowed, otherwise a web
 * request is sent and polled, and the answer is decoded, stored if wanted and passed to the kind's
 * last step. AccessStart opens a try, isDoing moves it forward on each poll, and AccessEnd picks
 * the success, error or cancel callback. status tells callers where the try stands, while phase_
 * tracks the steps behind Status::SetResult. Decode callbacks leave their bytes in the handoff
 * members, from which AdvanceResult takes them.
 */
#include "net/access/Access.h"

#include "base/AppDebug.h"
#include "base/AppSecrets.h"
#include "base/text/DateTime.h"
#include "base/text/Format.h"
#include "base/text/NumberText.h"
#include "data/define/AppConfig.h"
#include "data/security/UtilSecurity.h"
#include "engine/web/WebRequest.h"
#include "net/access/AccessMonoManager.h"

Access::~Access() = default;

// BaseSetting nulls giveupCallback, so the constructor's callback has to be applied second or it
// would be lost. The constructor cannot do this itself, as a virtual call there does not reach the
// derived kind.
void Access::Setup() {
    BaseSetting();
    ApplyConstructorValues();
}

void Access::ApplyConstructorValues() {
    if (ctorGiveup_) giveupCallback = ctorGiveup_;
}

void Access::SetResult(AccessBytes bytes) {
    result_ = std::move(bytes);
    if (isMemoryCash && !result_.empty()) {
        if (auto& store = NetServices::Get().localStore) store->AddPreLoadResource(fileName, result_);
    }
}

std::string Access::serverUrl() const { return serverPath + "/" + fileName; }

void Access::BaseSetting() {
    timeOut = 0;
    status = Status::Standby;
    tryCount = 0;
    retryCount = 0;
    isCash = false;
    isMemoryCash = false;
    isDeleteCash = false;
    isInLocal = false;
    isOnlyDownLoad = false;
    codeType = CODE_TYPE::NONE;
    errorCallback = nullptr;
    giveupCallback = nullptr;
    isReadFileBackground = true;
    localPath.clear();
}

// Leaving Standby is the signal the queue line waits for; an override that needs more time can
// stay in Standby and change it later.
void Access::AccessBefore() { status = Status::IsReady; }

std::string Access::GetWWWUrl() {
    // Seconds from 0001-01-01 to the device's local time, general format.
    double seconds = static_cast<double>(DateTime::Now().Ticks()) / 1e7;
    debugLogUrl = Format("{0}?t={1}&format=json", serverUrl(), DoubleToText(seconds));
    return debugLogUrl;
}

void Access::GetWWW(const std::string& url) {
    www_ = WebRequest::Get(url);
    www_->Send(NetServices::Get().Web());
}

void Access::SetResultVirtual() {
    status = Status::Success;
    resultStatus = ResultStatus::Success;
}

// Fills the memory cache from the stored file ahead of use. The file is read on the calling
// thread; only an AES decode can move to the worker.
void Access::ReadFileBackground() {
    if (!isMemoryCash || CheckPreLoadData()) return;
    auto& store = NetServices::Get().localStore;
    std::optional<AccessBytes> bytes = store ? store->LocalFileRead(localPath, fileName) : std::nullopt;
    if (!bytes) return;
    // Both flags are set before GetBytes because its callback can run inside that call; clearing
    // backgroundReady_ afterwards would lose the finished bytes.
    isReadFileBackgroundDoing = true;
    backgroundReady_ = false;
    std::weak_ptr<Access> weak = weak_from_this();
    GetBytes(
        std::move(*bytes),
        [weak](std::optional<AccessBytes> decoded) {
            auto self = weak.lock();
            if (!self) return;
            {
                std::lock_guard<std::mutex> lock(self->handoffMutex_);
                self->backgroundBytes_ = std::move(decoded);
            }
            self->backgroundReady_ = true;
        },
        true);
    IsReadFileBackgroundDoing();
}

bool Access::IsReadFileBackgroundDoing() {
    if (isReadFileBackgroundDoing && backgroundReady_) {
        // The memory cache belongs to the main thread: the bytes decoded on
        // the worker are put there here.
        std::optional<AccessBytes> bytes;
        {
            std::lock_guard<std::mutex> lock(handoffMutex_);
            bytes = std::move(backgroundBytes_);
            backgroundBytes_.reset();
        }
        // A failed decode arrives as an empty optional: the cache stays as it was, and the flag
        // still drops so that nobody keeps waiting.
        if (bytes) SetResult(std::move(*bytes));
        isReadFileBackgroundDoing = false;
    }
    return isReadFileBackgroundDoing;
}

bool Access::CheckPreLoadData() {
    auto& store = NetServices::Get().localStore;
    if (!store) return false;
    std::optional<AccessBytes> bytes = store->GetPreLoadResource(fileName);
    if (!bytes) return false;
    result_ = std::move(*bytes);
    return true;
}

// The base accepts any answer. A false from an override becomes ErrorResult for a web answer and
// sends a stored copy back to the network.
bool Access::CheckData(WebRequest&) { return true; }
bool Access::CheckData(const AccessBytes&, const std::optional<std::string>&) { return true; }

void Access::OnCancel() {
    if (giveupCallback) giveupCallback(shared_from_this());
}

void Access::OnErrorCommon() {
    if (errorCallback) errorCallback(shared_from_this());
}

std::string Access::errMsg() const {
    if (!errMsg_.empty()) return errMsg_;
    if (resultStatus == ResultStatus::ErrorTimeOut) return "通信がタイムアウトしました。";
    return "通信エラーが発生しました。";
}

// Also serves as the retry: clearing isAccessEnd lets AccessEnd report again. tryCount rises on
// each start, even one met from the local store, and the error dialogs compare it with retryCount.
void Access::AccessStart() {
    isAccessEnd = false;
    ++tryCount;
    status = Status::Doing;
    phase_ = ResultPhase::None;
    // A stored copy that IsInLocal finds but ReadLocalFile cannot use falls through to the web
    // request.
    if (IsInLocal() && ReadLocalFile()) return;
    startTime = NetServices::Get().Now();
    std::string url = GetWWWUrl();
    GetWWW(url);
    // The URL carries the command and a time count only, never a secret.
    AppDebug::ForceLog(Format("[AccessStart] {0}", url), AppDebug::LogType::Async);
}

// More than a test: a hit already sets Success and may fill result_. AccessKeeper::AddAccess
// relies on this to end a stored download without starting it.
bool Access::IsInLocal() {
    if (!isCash || isDeleteCash) {
        isInLocal = false;
        return false;
    }
    auto& store = NetServices::Get().localStore;
    if (CheckPreLoadData() || (store && store->LocalFileIsIn(localPath, fileName))) {
        isInLocal = true;
        status = Status::Success;
        resultStatus = ResultStatus::Success;
        return true;
    }
    isInLocal = false;
    return false;
}

bool Access::ReadLocalFile() {
    if (!result_.empty()) return true;
    auto& store = NetServices::Get().localStore;
    std::optional<AccessBytes> bytes = store ? store->LocalFileRead(localPath, fileName) : std::nullopt;
    // IsInLocal has already reported Success, so an unusable file must put the state back to Doing
    // before the web request is sent.
    if (!bytes || !CheckData(*bytes, std::nullopt)) {
        isInLocal = false;
        status = Status::Doing;
        resultStatus = ResultStatus::None;
        return false;
    }
    // Replaces the early Success while decoding runs, so isDoing keeps polling instead of
    // reporting the end.
    status = Status::SetResult;
    phase_ = ResultPhase::LocalDecode;
    handoffReady_ = false;
    std::weak_ptr<Access> weak = weak_from_this();
    bool useThread = !isDecodeOnMainThread();
    GetBytes(
        std::move(*bytes),
        [weak](std::optional<AccessBytes> decoded) {
            auto self = weak.lock();
            if (!self) return;
            {
                std::lock_guard<std::mutex> lock(self->handoffMutex_);
                self->handoffFailed_ = !decoded;
                if (decoded) self->handoffBytes_ = std::move(*decoded);
            }
            self->handoffReady_ = true;
        },
        useThread);
    AdvanceResult();
    return true;
}

void Access::GetBytes(AccessBytes bytes, std::function<void(std::optional<AccessBytes>)> callback, bool useThread) {
    // A download without memory cache skips decoding even for AES, so its result_ holds the bytes
    // as they came.
    if ((isOnlyDownLoad && !isMemoryCash) || codeType != CODE_TYPE::AES) {
        callback(std::move(bytes));
        return;
    }
    auto shared = std::make_shared<AccessBytes>(std::move(bytes));
    auto out = std::make_shared<std::optional<AccessBytes>>();
    auto action = [shared, out] {
        // An exception leaves out empty and done still runs, so the callback learns of the failure
        // instead of the access waiting without end.
        try {
            RijndaelSettings settings = UtilSecurity::MakeRijindaelManaged(CipherMode::ECB, APP_CONFIG::SECURITY::SIZE,
                                                                           AppSecrets::Get().fileKey, "");
            *out = UtilSecurity::DecryptionBytes(std::move(*shared), settings);
        } catch (const std::exception& e) {
            AppDebug::LogError(std::string("decryption failed: ") + e.what(), AppDebug::LogType::Async);
        }
    };
    auto done = [out, callback] { callback(std::move(*out)); };
    const AccessWorker& worker = NetServices::Get().worker;
    if (!useThread || !APP_CONFIG::IS_USE_THREAD || !worker) {
        action();
        done();
    } else {
        worker(action, done);
    }
}

// Polling drives the work: a call may advance decoding, raise a timeout or take in the answer.
// False covers success, cancel and error alike, so callers must look at status.
bool Access::isDoing() {
    if (status == Status::Standby) return true;
    if (status == Status::SetResult) {
        AdvanceResult();
        return status == Status::SetResult;
    }
    if (status != Status::Doing) return false;
    // The limit is tested before completion: with timeOut 10 and 10.5 elapsed, the try fails as
    // ErrorTimeOut even if the answer has just arrived.
    if (timeOut != 0 && isTimeOut()) {
        SetErrorResultStatus(ResultStatus::ErrorTimeOut, DoubleToText(doingTime()));
        return false;
    }
    if (!www_) return false;
    if (!www_->isDone()) return true;
    StartResult();
    return status == Status::SetResult;
}

void Access::StartResult() {
    status = Status::SetResult;
    WebRequest& w = *www_;
    // Command, status and timing only: headers and bodies may carry keys.
    if (AppDebug::IsLog(AppDebug::LogType::Async, AppDebug::LogLevel::Log))
        AppDebug::Log(Format("[SetResult] {0} http:{1} time:{2} {3}", fileName, static_cast<int64_t>(w.responseCode()),
                             DoubleToText(doingTime()), w.error()),
                      AppDebug::LogType::Async);
    if (w.isError()) {
        std::string error = w.error();
        // This call frees the request, so w must not be used after it.
        SetErrorResultStatus(ResultStatus::ErrorWww, error);
        return;
    }
    if (!CheckData(w)) {
        if (status == Status::Cancel) return;  // a kind ended it silently
        result_.clear();
        SetErrorResultStatus(ResultStatus::ErrorResult, "");
        return;
    }
    auto span = w.downloadHandler() ? w.downloadHandler()->GetData() : std::span<const uint8_t>();
    // Keeps the bytes undecoded, because these are what the store is given; ReadLocalFile decodes
    // them again on a later read. Without a download handler the answer is zero bytes.
    received_.assign(span.begin(), span.end());
    phase_ = ResultPhase::Decode;
    handoffReady_ = false;
    std::weak_ptr<Access> weak = weak_from_this();
    // With useThread off the callback has already run when AdvanceResult is called below.
    GetBytes(
        received_,
        [weak](std::optional<AccessBytes> decoded) {
            auto self = weak.lock();
            if (!self) return;
            std::lock_guard<std::mutex> lock(self->handoffMutex_);
            self->handoffFailed_ = !decoded;
            if (decoded) self->handoffBytes_ = std::move(*decoded);
            self->handoffReady_ = true;
        },
        false);
    AdvanceResult();
}

// Goes from LocalDecode to Success, or through Decode, Write and Virtual. The blocks follow each
// other without else, so an access without isCash gets from Decode to the kind's last step in one
// call, while a cached one can stop at Write until the store calls back.
void Access::AdvanceResult() {
    if (phase_ == ResultPhase::LocalDecode || phase_ == ResultPhase::Decode) {
        if (!handoffReady_) return;
        std::optional<AccessBytes> bytes;
        bool failed;
        {
            std::lock_guard<std::mutex> lock(handoffMutex_);
            failed = handoffFailed_;
            bytes = std::move(handoffBytes_);
            handoffBytes_.reset();
        }
        if (failed || !bytes) {
            phase_ = ResultPhase::None;
            SetErrorResultStatus(ResultStatus::ErrorSystem, "the data could not be decoded");
            return;
        }
        SetResult(std::move(*bytes));
        if (phase_ == ResultPhase::LocalDecode) {
            phase_ = ResultPhase::None;
            status = Status::Success;
            resultStatus = ResultStatus::Success;
            isInLocal = true;
            return;
        }
        phase_ = ResultPhase::Write;
        // Set before the write is requested, since a reset after it could wipe out a callback that
        // came at once.
        writeDone_ = !isCash;
        if (isCash) {
            auto& store = NetServices::Get().localStore;
            std::weak_ptr<Access> weak = weak_from_this();
            if (store)
                store->LocalFileWrite(localPath, fileName, received_, [weak] {
                    if (auto self = weak.lock()) self->writeDone_ = true;
                });
            else writeDone_ = true;
        }
    }
    if (phase_ == ResultPhase::Write) {
        if (!writeDone_) return;
        received_.clear();
        // The phase moves on first, so later polls do nothing and SetResultVirtual runs once per
        // answer, even if the kind stays at SetResult for many frames.
        phase_ = ResultPhase::Virtual;
        SetResultVirtual();
        return;
    }
    // ResultPhase::Virtual: the kind sets Success when it is done.
}

void Access::SetErrorResultStatus(ResultStatus result, const std::string& detail) {
    errMsgResultStauts = Format("[{0}]\t{1}\n{2}", EnumName(result), fileName, detail);
    AppDebug::LogError(errMsgResultStauts, AppDebug::LogType::Async);
    // Both status fields must be set before AccessEnd, which chooses its callback by them.
    status = Status::Errror;
    resultStatus = result;
    Dispose();
    AccessEnd();
}

bool Access::SetIsInLocal(bool flag) {
    isInLocal = flag;
    if (flag) {
        status = Status::Success;
        resultStatus = ResultStatus::Success;
    }
    return flag;
}

void Access::AccessEnd() {
    Dispose();
    if (isAccessEnd) return;
    isAccessEnd = true;
    // A callback may drop the last outside reference; self keeps the object alive until the method
    // returns.
    auto self = shared_from_this();
    // Without an errorCallback a failure turns into a cancel and runs giveupCallback. An access
    // that was already cancelled leaves AccessCancel at its first line, so no second callback
    // follows.
    if (resultStatus == ResultStatus::Success) {
        OnSuccess();
    } else if (status != Status::Cancel && errorCallback) {
        OnErrorCommon();
    } else {
        AccessCancel(true);
    }
    // result_ is emptied after the callbacks, so they must take what they need during the call.
    ResetMemory();
}

void Access::AccessCancel(bool isKickCallback) {
    if (status == Status::Cancel) return;
    auto self = shared_from_this();
    // Marked before the callback, so a second cancel from inside OnCancel returns at the top.
    status = Status::Cancel;
    if (isKickCallback) OnCancel();
    // Lets the line release this access and start its next one now, not on the next frame.
    if (AccessMonoManager* queue = AccessMonoManager::Current()) queue->CheckEndAccess(loaderType);
}

float Access::progress() const {
    if (!www_ || isAccessEnd || www_->isDone()) return 0.0f;
    return www_->downloadProgress();
}

void Access::ResetMemory() {
    result_.clear();
    result_.shrink_to_fit();
    if (auto& app = NetServices::Get().app) app->MemoryGCCollect();
}

void Access::Dispose() { www_.reset(); }

double Access::doingTime() const { return NetServices::Get().Now() - startTime; }

// An elapsed time equal to timeOut still passes, and zero switches the limit off.
bool Access::isTimeOut() const { return timeOut != 0 && doingTime() > timeOut; }

const std::string& Access::token() {
    // AccessStart does not clear token_, so a retry of the same access reads the same token.
    if (!token_) token_ = UtilSecurity::CreateToken(32);
    return *token_;
}
