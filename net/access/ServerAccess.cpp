/*
 * Builds signed requests to the game server, sends them, reads the JSON answers and leads them
 * through a success or an error chain. GetWWW posts the body; CheckData fills resultData and
 * serverResult, which the later steps share. On success the master update comes first, then user
 * data, notices and finally the caller's callback, with callbacks between the steps so that a
 * notice or a follow-up request can come in between. On failure the server's status chooses the
 * dialog and whether the application must reboot. Lambdas that continue a chain hold a shared
 * pointer to the request, which keeps it alive meanwhile.
 */
#include "net/access/ServerAccess.h"

#include <algorithm>
#include <charconv>

#include "base/AppDebug.h"
#include "base/AppSecrets.h"
#include "base/DefineAppError.h"
#include "base/text/Format.h"
#include "base/util/UtilDevice.h"
#include "data/master/MasterDataPack.h"
#include "data/master/MstConfig.h"
#include "data/security/UtilSecurity.h"
#include "data/tree/AppJson.h"
#include "engine/web/WebRequest.h"
#include "frame/clock/AppDateTime.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/AppStackManager.h"
#include "net/access/DebugApi.h"
#include "net/access/DefineAppApi.h"

namespace {

// Gives null for a null parent, a node that is no map or an absent key, so calls can be nested
// without checks between them, as in Child(Child(data, "action"), "auth_key").
AppDataPtr Child(const AppDataPtr& node, std::string_view key) {
    if (!node || !node->isMap() || !node->ContainsKey(key)) return nullptr;
    return node->Item(key);
}

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// The button wiring every dialog of this layer shares: the modal is hidden
// before the button's action runs.
struct ModalHandle {
    // Show returns the id after the buttons have been made, so the buttons share this holder and
    // read the id when they are pressed.
    int32_t id = 0;
};

AccessModalButton Button(std::string label, bool doneSound, const std::shared_ptr<ModalHandle>& handle,
                         std::function<void()> action) {
    return AccessModalButton{std::move(label), doneSound, [handle, action] {
                                 if (auto& modals = NetServices::Get().modals) modals->Hide(handle->id);
                                 if (action) action();
                             }};
}

}  // namespace

// ---------------------------------------------------------------- envelope

void ServerAccess::ServerResult::Init() {
    // Assigning a fresh ServerResult puts the other fields back to their defaults. The link to the
    // owning request is carried over, since it does not come from the answer.
    auto keep = accees;
    *this = ServerResult{};
    accees = keep;
}

void ServerAccess::ServerResult::Set(const AppDataPtr& answer) {
    Init();
    data = answer;
    // This and the next two early returns leave isResponse at its default, and OnErrorCommon hands
    // an answer without isResponse to the base class instead of judging a status.
    if (!answer || answer->isNull()) {
        AppDebug::Log("api result is null", AppDebug::LogType::Async);
        return;
    }
    common = Child(answer, "common");
    if (!common) {
        AppDebug::Log("api result don't have common parameter!", AppDebug::LogType::Async);
        return;
    }
    if (!common->ContainsKey("status")) {
        AppDebug::Log("api result don't have common.status parameter!", AppDebug::LogType::Async);
        return;
    }
    // Applied before the status is judged, so an error answer can change this setting too. An
    // answer without an integer here leaves it as it was.
    if (common->IsInt("applying_flg")) MST_CONFIG::SetApplying(common->GetInt("applying_flg", 0) == 1);
    isResponse = true;
    status = common->GetInt("status", -1);
    if (common->ContainsKey("retry_flg")) isRetry = common->GetInt("retry_flg", 0) == 1;
    if (common->ContainsKey("message")) message = common->GetString("message").value_or("");
    if (common->ContainsKey("code")) {
        std::string text = common->GetString("code").value_or("");
        // An empty code keeps the default. Otherwise the whole text must be a number: "9000" gives
        // 9000, while "90a" stops at the letter and throws, which ReadResult turns into a failed
        // read.
        if (!text.empty()) {
            int32_t value = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (ec != std::errc() || end != text.data() + text.size())
                throw std::invalid_argument("common.code is not an integer");
            code = value;
        }
    }
    // Presence is kept apart from the value because SetErrorCommon treats an absent is_stay
    // differently from 0: absent changes nothing, 0 forces a reboot.
    containIsStay = common->ContainsKey("is_stay");
    if (containIsStay) isStay = common->GetInt("is_stay", 0) == 1;
    isOk = status == DEFINE_APP::ACCESS::SERVER_STATUS::SUCCESS;
}

// Pairs of a newer table name and its older one. SetUserTableData adds the older name as well when
// the newer one is asked for.
const std::vector<std::pair<std::string, std::string>>& ServerAccess::debugOldTableName() {
    static const std::vector<std::pair<std::string, std::string>> v = {
        {"user_story_main_episode", "user_episode"},
        {"user_story_chara_episode", "user_chara_episode"},
        {"user_story_event_episode", "user_event_episode"},
        {"user_story_extra_episode", "user_extra_episode"}};
    return v;
}

// ---------------------------------------------------------------- set-up

void ServerAccess::BaseSetting() {
    // The base class goes first, so the values below win over whatever it sets.
    Access::BaseSetting();
    retryCount = DEFINE_APP::ACCESS::RETRY_COUNT_API;
    timeOut = DEFINE_APP::ACCESS::TIME_OUT_API;
    errorCallback = &Access::ErrorModalTypeRetryCancel;
}

void ServerAccess::ApplyConstructorValues() {
    fileName = args_.apiName;
    requestParams = args_.argParams;
    accessSuccess = args_.accessSuccess;
    isShowNotice = args_.isShowNotice;
    giveupCallback = args_.giveupCallback;
    statusError = args_.statusError;
    isApplyUserParams = true;
    // Worked out last, because GetServerPath receives this request and can see the fields set
    // above. No path becomes an empty string.
    serverPath = DEFINE_APP::ACCESS::GetServerPath(*this).value_or("");
}

// Splits a comma-separated list and adds the names to those already there, without duplicates.
// "user_story_main_episode,user_item," adds user_episode, user_story_main_episode and user_item.
void ServerAccess::SetUserTableData(const std::string& tableNames) {
    size_t start = 0;
    // The end is reached when start becomes size + 1. With a trailing comma start first equals
    // size, where substr is still legal and gives an empty piece.
    while (start <= tableNames.size()) {
        size_t comma = tableNames.find(',', start);
        std::string piece = tableNames.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        start = comma == std::string::npos ? tableNames.size() + 1 : comma + 1;
        if (piece.empty()) continue;  // after a trailing or doubled comma
        for (const auto& [newer, older] : debugOldTableName())
            if (piece == newer && !Contains(userTableList, older)) userTableList.push_back(older);
        if (!Contains(userTableList, piece)) userTableList.push_back(piece);
    }
}

void ServerAccess::SetApplyUserParams(bool flag) {
    isApplyUserParams = flag;
    // Turning the user parameters off also turns the notices off; turning them on again does not
    // bring the notices back.
    if (!flag) isShowNotice = false;
}

// ---------------------------------------------------------------- form parameters

std::vector<std::string> ServerAccess::GetParamaeter(const AppValue& value, const std::string& name,
                                                     std::vector<std::string> list) {
    // Flattens a value into name=value pairs by recursion. A map with key a holding the list 1, 2
    // under the name p gives p[a][0]=1 and p[a][1]=2. A value of nothing gives "name=", while an
    // empty map or list adds no entry. The list is moved in and handed back, so the recursion does
    // not copy it.
    if (value.isNothing()) {
        list.push_back(name + "=");
    } else if (const AppMap* map = value.map()) {
        for (const auto& [key, child] : *map) list = GetParamaeter(child, name + "[" + key + "]", std::move(list));
    } else if (const AppList* items = value.list()) {
        for (size_t i = 0; i < items->size(); ++i)
            list = GetParamaeter((*items)[i], name + "[" + std::to_string(i) + "]", std::move(list));
    } else {
        list.push_back(name + "=" + WebForm::EscapeComponent(value.TextForm().value_or("")));
    }
    return list;
}

std::optional<std::vector<std::string>> ServerAccess::GetParameterMap(const AppValue& value, const std::string& name,
                                                                      std::vector<std::string> list) {
    const AppMap* map = value.map();
    // No value means that this is not a map; an empty map gives the list back unchanged.
    if (!map) return std::nullopt;
    for (const auto& [key, child] : *map) list = GetParamaeter(child, name + "[" + key + "]", std::move(list));
    return list;
}

std::optional<std::vector<std::string>> ServerAccess::GetParameterList(const AppValue& value, const std::string& name,
                                                                       std::vector<std::string> list) {
    const AppList* items = value.list();
    if (!items) return std::nullopt;
    // The outer items get a bare [], giving p[]=1 and p[]=2, whereas GetParamaeter numbers the
    // lists nested inside them.
    for (const AppValue& item : *items) list = GetParamaeter(item, name + "[]", std::move(list));
    return list;
}

// ---------------------------------------------------------------- request

std::vector<std::pair<std::string, std::string>> ServerAccess::CreateHeaderInfo() const {
    auto& svc = NetServices::Get();
    std::vector<std::pair<std::string, std::string>> headers;
    headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    std::string key = svc.user ? svc.user->authKey() : "";
    // Before a login there is no key yet, and the header is left out instead of being sent empty.
    if (!key.empty()) headers.emplace_back("X-AuthKey", key);
    headers.emplace_back("X-AppVersion", svc.device.appVersion);
    const auto& env = DEFINE_APP::ACCESS::serverPathSetting().debugDBEnvName;
    if (env && !env->empty()) headers.emplace_back("Env-Name", *env);
    return headers;
}

AppValue ServerAccess::MakeRequestParamsData() {
    auto& svc = NetServices::Get();
    // Kept in a member because UpdateData compares it with the step the user has after the answer.
    beforeTutorialStep = svc.user ? svc.user->tutorialStep() : 0;
    std::string ts = std::to_string(AppDateTime::GetUnixtime());
    // The hash covers the time text, the salt and the token, so the ts and token sent below must
    // be the very strings used here. Reading the clock again for ts could give a value that no
    // longer fits v.
    std::string v = UtilSecurity::GetMD5Value(ts + AppSecrets::Get().signatureSalt + token()).value_or("");

    AppValue common = AppValue::NewMap();
    AppMap& c = *common.map();
    c.set("token", token());
    c.set("device_kbn", UtilDevice::osTypeName);
    c.set("device_os", svc.device.deviceOs);
    c.set("device_name", svc.device.deviceName);
    c.set("device_model", svc.device.deviceModel);
    c.set("app_version", svc.device.appVersion);
    AppValue masters = AppValue::NewList();
    for (const std::string& name : AppStackManager::instance().updateTableNameList) masters.list()->push_back(name);
    c.set("update_masters", masters);
    c.set("info_version", SystemDataPack::instance().versionInfo);
    c.set("badge", AppStackManager::instance().GetReadBadgeList());
    c.set("ts", ts);
    c.set("v", v);
    // The key is left out altogether when no tables are asked for.
    if (!requestUserTableList.empty()) {
        AppValue tables = AppValue::NewList();
        for (const std::string& name : requestUserTableList) tables.list()->push_back(name);
        c.set("user_table", tables);
    }

    AppValue action = AppValue::NewMap();
    AppMap& a = *action.map();
    // Applies to a logged-in user whose step is below 9999; a first login therefore carries no
    // tutorial step from here.
    if (svc.user && svc.user->isLogined() && beforeTutorialStep < 9999 && svc.tutorial) {
        int32_t next = svc.tutorial->GetNextTutorialStep(fileName, beforeTutorialStep);
        svc.tutorial->EventTokenTutorial(beforeTutorialStep);
        AppDebug::Log("tutorial_step_id:" + std::to_string(beforeTutorialStep) + "⇨" + std::to_string(next),
                      AppDebug::LogType::Develop);
        // A step the caller passes in its own parameters takes precedence over the computed one,
        // and a computed step of 0 or less is not sent.
        bool callerHasIt = requestParams.map() && requestParams.map()->contains("tutorial_step_id");
        if (next > 0 && !callerHasIt) a.set("tutorial_step_id", next);
    }
    if (const AppMap* params = requestParams.map())
        for (const auto& [key, value] : *params) a.set(key, value);
    // Set after the caller's parameters, so that a parameter called cmd does not end up in place
    // of the api name.
    a.set("cmd", fileName);

    AppValue body = AppValue::NewMap();
    body.map()->set("common", common);
    body.map()->set("action", action);
    return body;
}

void ServerAccess::GetWWW(const std::string& url) {
    // A new envelope for the new send, so the status and flags of an earlier answer do not carry
    // over.
    serverResult = std::make_shared<ServerResult>();
    serverResult->accees = self();
    auto headers = CreateHeaderInfo();
    std::string json;
    // A body that cannot be built ends here with its own error code, before a request object is
    // made.
    try {
        json = AppJson::Serialize(MakeRequestParamsData());
    } catch (const std::exception& e) {
        throw AppException(DEFINE_APP::ERROR::FE21101, e);
    }
    www_ = WebRequest::Post(url, std::vector<uint8_t>(json.begin(), json.end()));
    // The headers must be on the request before Send starts it.
    for (const auto& [name, value] : headers) www_->SetRequestHeader(name, value);
    www_->Send(NetServices::Get().Web());
}

// ---------------------------------------------------------------- answer

bool ServerAccess::CheckData(WebRequest& www) {
    bool ok;
    // A canned answer takes the place of the received body. With resultData already set,
    // ReadResult does not parse, so the empty body passed to it is not looked at.
    if (AppDataPtr canned = DebugApi::GetDebugApiResultAll(fileName)) {
        resultData = canned;
        ok = ReadResult({});
    } else {
        // The body is read where the handler holds it (GetText would copy it).
        const auto body = www.downloadHandler() ? www.downloadHandler()->GetData() : std::span<const uint8_t>();
        // Must be cleared, because ReadResult parses the body when resultData is null and would
        // otherwise judge the previous answer again.
        resultData = nullptr;
        ok = ReadResult(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
    }
    if (!ok && serverResult && serverResult->code == DEFINE_APP::API::SILENT_END_CODE) {
        // Ends without a dialog or the default give-up (which would reboot);
        // a screen that set its own give-up still hears that the call ended.
        AppDebug::Log(Format("[{0}] ended by code 9000", fileName), AppDebug::LogType::Async);
        // The request is closed before the give-up callback runs, so the callback meets it in its
        // final state. The method still returns false.
        isAccessEnd = true;
        status = Status::Cancel;
        Dispose();
        if (giveupCallback) giveupCallback(shared_from_this());
    }
    return ok;
}

bool ServerAccess::CheckData(const AccessBytes& bytes, const std::optional<std::string>& text) {
    // A text that is present is used even when empty; the raw bytes are read when there is none.
    return ReadResult(text ? std::string_view(*text)
                           : std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool ServerAccess::ReadResult(std::string_view body) {
    // An exception from parsing or from Set, such as a bad code, becomes a false return with
    // ErrorSystem, so a malformed answer takes the same way as a failed one.
    try {
        // Normally GetWWW has made the envelope; this covers data that is checked without a send
        // before it.
        if (!serverResult) {
            serverResult = std::make_shared<ServerResult>();
            serverResult->accees = self();
        }
        if (!resultData) resultData = MiniJsonData::Deserialize(body);
        serverResult->Set(resultData);
        return serverResult->isOk;
    } catch (const std::exception& e) {
        AppDebug::Log(std::string("api result unreadable: ") + e.what(), AppDebug::LogType::Async);
        resultStatus = ResultStatus::ErrorSystem;
        return false;
    }
}

// ---------------------------------------------------------------- success chain

void ServerAccess::OnSuccess() {
    auto& svc = NetServices::Get();
    AppDataPtr common = Child(resultData, "common");
    if (svc.fileStore) svc.fileStore->SetVersion(common);
    // A login request counts as enabled by itself, because its auth key is stored in the success
    // callback, which runs at the very end of this chain.
    bool enabled = isLoginAccess() || (svc.user && svc.user->isLogined());
    auto s = self();
    auto next = [s](std::optional<AppError> error) {
        // A failed update ends the chain here: the user data is not applied and accessSuccess is
        // not called.
        if (error) {
            // The record is queued for the error dialog as it is created.
            AppException raised(*error);
            AppDebug::LogError(Format("[{0}] master update failed: {1}", s->fileName, raised.what()),
                               AppDebug::LogType::Async);
            return;
        }
        s->SuccessStep2();
    };
    if (svc.fileStore) svc.fileStore->UpdateDatabase(next, enabled, loaderType, needResourceNames);
    else next(std::nullopt);
}

void ServerAccess::SuccessStep2() {
    auto s = self();
    UpdateData([s] { s->SuccessStep4(); });
}

void ServerAccess::UpdateData(std::function<void()> next) {
    auto& svc = NetServices::Get();
    AppDataPtr common = Child(resultData, "common");
    // With no common block there is nothing to apply, but next must still be called or the chain
    // would stop here.
    if (!common) {
        next();
        return;
    }
    MasterDataPack& mst = MasterDataPack::instance();
    // Versions are taken over when the answer carries them as integers; otherwise the ones already
    // held stay.
    if (common->IsInt("terms_version")) mst.SetTermsVersion(common->GetInt("terms_version", 0));
    if (common->IsInt("policy_version")) mst.SetPolicyVersion(common->GetInt("policy_version", 0));
    if (AppDataPtr badge = Child(common, "badge"); badge && svc.badge) svc.badge->SetServerBadge(badge);
    std::vector<std::string> toFetch;
    if (svc.user) {
        if (AppDataPtr userData = Child(common, "user_data")) svc.user->UpdateUserData(userData, isApplyUserParams);
        for (const std::string& name : requestUserTableList) svc.user->UpdateUserTableDic(name);
        // The full tables go in before the inserts and updates, so that these land on top of them.
        // The three calls share toFetch, which collects the names of tables to ask for afterwards.
        if (AppDataPtr full = Child(common, "user_table_data")) svc.user->UpdateUserTableData(full, true, toFetch);
        if (AppDataPtr ins = Child(common, "user_table_data_insert"))
            svc.user->UpdateUserTableData(ins, false, toFetch);
        if (AppDataPtr upd = Child(common, "user_table_data_update"))
            svc.user->UpdateUserTableData(upd, false, toFetch);
        if (AppDataPtr events = Child(common, "entry_events")) svc.user->UpdateEntryEventId(events);
    }
    // For the apis on the ignore list the server time is passed over and the clock keeps running
    // as it was.
    if (common->ContainsKey("server_date_time") && !Contains(DEFINE_APP::API::IGNORE_SERVER_TIME_API(), fileName)) {
        if (auto text = common->GetString("server_date_time")) AppDateTime::ResetAppDateTime(*text);
    }
    if (svc.user && svc.tutorial) {
        // Read after the user data has been applied, so this is the new step. Going from 1200 to
        // 1300 reports both numbers; an unchanged step, a start at 1000 or below, or a new step of
        // 9999 or more reports nothing.
        int32_t step = svc.user->tutorialStep();
        if (beforeTutorialStep > 1000 && step < 9999 && step != beforeTutorialStep)
            svc.tutorial->UpdateTutorialStep(beforeTutorialStep, step);
    }
    std::vector<std::string> unique;
    // Drops empty and repeated names and keeps the order of first appearance: a, "", a, b becomes
    // a, b.
    for (const std::string& t : toFetch)
        if (!t.empty() && !Contains(unique, t)) unique.push_back(t);
    if (unique.empty()) {
        next();
        return;
    }
    AccessMonoManager* queue = AccessMonoManager::Current();
    // The missing queue costs the follow-up tables, not the call itself: the chain goes on with
    // the data it has.
    if (!queue) {
        AppDebug::LogError("no request queue for the user-table follow-up", AppDebug::LogType::Async);
        next();
        return;
    }
    std::string joined;
    for (const std::string& t : unique) joined += (joined.empty() ? "" : ",") + t;
    // next is the follow-up's success callback, so this chain waits until the second request has
    // gone through its own success chain. The tables are thus in place before the first caller is
    // told.
    auto follow = ApiAccess::Create(DEFINE_APP::API::USER, AppValue(),
                                    [next](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) { next(); });
    follow->SetUserTableData(joined);
    queue->AccessSet(follow, loaderType, true);
}

void ServerAccess::SuccessStep4() {
    auto& svc = NetServices::Get();
    auto s = self();
    if (svc.notice) {
        // Notices are handed over even when this request does not show them.
        if (AppDataPtr notice = Child(Child(resultData, "common"), "notice")) svc.notice->AddServerNotice(notice);
        if (isShowNotice) {
            // The chain pauses here until ShowNotice calls back, so the caller's callback comes
            // after the notice.
            svc.notice->ShowNotice([s] { s->SuccessStep5(); });
            return;
        }
        svc.notice->StopNotice();
    }
    SuccessStep5();
}

void ServerAccess::SuccessStep5() {
    // Reset comes before the caller's callback, so it cannot undo what the callback puts on the
    // stack for the next request.
    AppStackManager::instance().Reset();
    if (!accessSuccess) return;
    auto s = self();
    try {
        accessSuccess(s, resultData);
    } catch (const AppException& e) {
        AppDebug::Log(Format("[{0}] {1}", fileName, e.what()), AppDebug::LogType::Develop);
    } catch (const std::exception& e) {
        // Other exceptions are raised again as an AppException. The code tells the two cases
        // apart: FE21110 when the give-up callback has been told first, FE21111 when there is
        // none.
        if (giveupCallback) {
            giveupCallback(s);
            throw AppException(DEFINE_APP::ERROR::FE21110, e);
        }
        throw AppException(DEFINE_APP::ERROR::FE21111, e);
    }
}

// ---------------------------------------------------------------- error chain

void ServerAccess::OnErrorCommon() {
    auto r = serverResult;
    // Without a status from the server there is nothing to choose by, so the base class deals with
    // the failure.
    if (!r || !r->isResponse) {
        Access::OnErrorCommon();
        return;
    }
    using ST = DEFINE_APP::ACCESS::SERVER_STATUS;
    // Version and maintenance end here, before notices, the caller's statusError and the reboot
    // flag come into play.
    if (r->status == ST::VERSION) {
        ShowVersionDialog();
        return;
    }
    if (r->status == ST::MAINTENANCE) {
        ShowMaintenanceDialog();
        return;
    }
    // A warning leaves the application running. BAN and NO_CREATE_UUID force a reboot except
    // during a login, and the remaining statuses force one in both cases. SetErrorCommon may still
    // change this by is_stay.
    if (r->status == ST::WARNING) r->isForceReboot = false;
    else if (r->status == ST::BAN || r->status == ST::NO_CREATE_UUID) r->isForceReboot = !isLoginAccess();
    else r->isForceReboot = true;
    auto& notice = NetServices::Get().notice;
    if (isShowNotice && notice) {
        auto s = self();
        // The error dialog waits until the notice calls back, so the two do not compete for the
        // screen.
        notice->ShowNotice([s] { s->SetErrorCommon(); });
    } else {
        SetErrorCommon();
    }
}

void ServerAccess::SetErrorCommon() {
    auto r = serverResult;
    if (!r) return;
    // A code of -1 shows the bare message. With code 123 the text gets a second line ending in
    // 123, and an empty message is replaced by the general text without a code.
    if (r->message.empty()) errMsg_ = "通信エラーが発生しました。";
    else if (r->code == -1) errMsg_ = r->message;
    else errMsg_ = Format("{0}\n（エラーコード：{1}）", r->message, r->code);
    auto s = self();
    // is_stay has a say over the status: 0 forces a reboot even after a mere warning. With 1 and
    // no statusError a cancel dialog ends it here; with 1 and a statusError the checks below go
    // on.
    if (r->containIsStay) {
        if (!r->isStay) {
            r->isForceReboot = true;
        } else if (!statusError) {
            r->isRetry = false;
            ErrorModalTypeCancel(s, nullptr, false);
            return;
        }
    }
    // A forced reboot comes before statusError, so the caller's handler is not called then.
    // Clearing isRetry takes away the server's offer to retry.
    if (r->isForceReboot) {
        r->isRetry = false;
        ErrorModalTypeCancel(s, nullptr, true);
        return;
    }
    if (statusError) {
        statusError(s, resultData);
        return;
    }
    DoneStatusErrorDefault(s);
}

void ServerAccess::DoneStatusErrorDefault(const std::shared_ptr<ServerAccess>& s) {
    auto r = s ? s->serverResult : nullptr;
    if (!r) return;
    // A retry is offered when the server allows it and the code is not on the cancel-only list.
    // Otherwise the user gets the dialog with cancel alone.
    if (r->isRetry &&
        std::find(DEFINE_APP::ACCESS::ONLY_CANCEL_ERROR_CODE.begin(), DEFINE_APP::ACCESS::ONLY_CANCEL_ERROR_CODE.end(),
                  r->code) == DEFINE_APP::ACCESS::ONLY_CANCEL_ERROR_CODE.end()) {
        ErrorModalTypeRetryCancel(s);
    } else {
        ErrorModalTypeCancel(s, nullptr, true);
    }
}

void ServerAccess::OnCancel() {
    // A forced reboot passes over the caller's give-up callback. Without a force the callback
    // decides, and where none was set the default is to reboot.
    bool force = serverResult && serverResult->isForceReboot;
    auto s = shared_from_this();
    if (force || !giveupCallback) GiveupReboot(s);
    else giveupCallback(s);
}

void ServerAccess::ShowVersionDialog() {
    auto& modals = NetServices::Get().modals;
    if (!modals) return;
    auto handle = std::make_shared<ModalHandle>();
    auto s = self();
    AccessModalSpec modalSpec;
    modalSpec.templatePath = "Prefabs/Modal/Common/OneBtnModal";
    modalSpec.buttonType = 1;
    modalSpec.message = serverResult ? serverResult->message : "";
    std::string url;
    if (serverResult && serverResult->common) url = serverResult->common->GetString("url").value_or("");
    // Pressing the button opens the address and shows the dialog again with a new handle, so there
    // is no way past it. The address is copied, so the action does not need the envelope later.
    modalSpec.cancel = Button("閉じる", false, handle, [s, url] {
        if (auto& app = NetServices::Get().app) app->OpenURL(url);
        s->ShowVersionDialog();  // the application cannot go on
    });
    handle->id = modals->Show(modalSpec);
}

void ServerAccess::ShowMaintenanceDialog() {
    auto& modals = NetServices::Get().modals;
    if (!modals) return;
    auto handle = std::make_shared<ModalHandle>();
    auto s = self();
    // The server's text goes to the maintenance page, while the dialog itself has a fixed message.
    // It is copied here so that the action does not rely on serverResult after the cancel.
    std::string message = serverResult ? serverResult->message : "";
    AccessModalSpec modalSpec;
    modalSpec.templatePath = "Prefabs/Modal/Common/OneBtnModal";
    modalSpec.buttonType = 1;
    modalSpec.title = "メンテナンス中";
    modalSpec.message = "只今、メンテナンス中です。\nタイトルにもどります。";
    auto act = [s, message] {
        // The request is cancelled before the page loads, so it is no longer running when the
        // scene changes.
        s->AccessCancel(false);
        if (auto& app = NetServices::Get().app) app->LoadMaintenancePage(message);
    };
    modalSpec.cancel = Button("キャンセル", false, handle, act);
    // A press outside the dialog does the same as the button. Both share one handle and so hide
    // the same dialog.
    modalSpec.curtain = Button("キャンセル", false, handle, act);
    handle->id = modals->Show(modalSpec);
}

// ---------------------------------------------------------------- kinds

void ApiAccess::BaseSetting() {
    ServerAccess::BaseSetting();
    timeOut = DEFINE_APP::ACCESS::TIME_OUT_API;
    // Set after the base class step, so the api path replaces a path set there.
    serverPath = DEFINE_APP::ACCESS::PATH_API_BASE();
}

// The overloads differ in which Args they fill; callbacks left as {} stay empty. Without a give-up
// callback OnCancel reboots, and without a statusError the default dialogs are used.
std::shared_ptr<ApiAccess> ApiAccess::Create(std::string apiName, AppValue argParams, ServerCallback accessSuccess) {
    return Access::Make<ApiAccess>(
        Args{std::move(apiName), std::move(argParams), std::move(accessSuccess), true, {}, {}});
}
// Takes as many arguments as the give-up overload below, but the last one is the status handler;
// giving up still means a reboot here.
std::shared_ptr<ApiAccess> ApiAccess::CreateWithStatusError(std::string apiName, AppValue argParams,
                                                            ServerCallback accessSuccess, ServerCallback statusError) {
    return Access::Make<ApiAccess>(
        Args{std::move(apiName), std::move(argParams), std::move(accessSuccess), true, {}, std::move(statusError)});
}
std::shared_ptr<ApiAccess> ApiAccess::Create(std::string apiName, AppValue argParams, ServerCallback accessSuccess,
                                             Callback giveupCallback) {
    return Access::Make<ApiAccess>(
        Args{std::move(apiName), std::move(argParams), std::move(accessSuccess), true, std::move(giveupCallback), {}});
}
std::shared_ptr<ApiAccess> ApiAccess::Create(std::string apiName, AppValue argParams, ServerCallback accessSuccess,
                                             Callback giveupCallback, ServerCallback statusError) {
    return Access::Make<ApiAccess>(Args{std::move(apiName), std::move(argParams), std::move(accessSuccess), true,
                                        std::move(giveupCallback), std::move(statusError)});
}
std::shared_ptr<ApiAccess> ApiAccess::Create(std::string apiName, AppValue argParams, ServerCallback accessSuccess,
                                             bool isShowNotice, Callback giveupCallback, ServerCallback statusError) {
    // The one ApiAccess overload that leaves isShowNotice to the caller; the others pass true.
    return Access::Make<ApiAccess>(Args{std::move(apiName), std::move(argParams), std::move(accessSuccess),
                                        isShowNotice, std::move(giveupCallback), std::move(statusError)});
}

void LoginAccess::BaseSetting() {
    ServerAccess::BaseSetting();
    timeOut = DEFINE_APP::ACCESS::TIME_OUT_API;
}

std::shared_ptr<LoginAccess> LoginAccess::Create(std::string apiName, AppValue argParams, ServerCallback accessSuccess,
                                                 Callback giveupCallback, ServerCallback statusError) {
    return Access::Make<LoginAccess>(Args{std::move(apiName), std::move(argParams), std::move(accessSuccess), true,
                                          std::move(giveupCallback), std::move(statusError)});
}

// Builds the login without queueing it, which PreLogin and Login do. The callback gets true once
// the auth key is stored and false when the answer has none; a pre-login also reports false when
// it is given up.
std::shared_ptr<LoginAccess> LoginAccess::GetLoginAccess(std::function<void(bool)> callback, bool isPre) {
    auto& svc = NetServices::Get();
    AppValue params = AppValue::NewMap();
    // The uuid first: on the first start reading it creates it and sets the flag.
    params.map()->set("uuid", svc.user ? svc.user->GetUuid() : std::string());
    params.map()->set("new_uuid_flg", svc.user ? svc.user->newUuidFlg() : 0);
    params.map()->set("manufacturer", svc.device.manufacturer);
    auto success = [callback](const std::shared_ptr<ServerAccess>& access, const AppDataPtr& data) {
        auto& s = NetServices::Get();
        AppDataPtr key = Child(Child(data, "action"), "auth_key");
        std::optional<std::string> text = key ? key->String() : std::nullopt;
        // The server can report success and still send no key. That counts as a failed login, and
        // the stored key is left untouched.
        if (!text || text->empty()) {
            AppDebug::LogError(Format("[{0}] the answer carries no auth_key", access->fileName),
                               AppDebug::LogType::Async);
            if (callback) callback(false);
            return;
        }
        // The key is stored before the tutorial and the callback run, so requests they start
        // already carry it in their header.
        if (s.user) s.user->SetAuthKey(*text);
        if (s.tutorial) s.tutorial->Logined(s.user && s.user->newUuidFlg() == 1);
        if (callback) callback(true);
    };
    auto login = Create(DEFINE_APP::API::AUTH_LOGIN, params, success, nullptr, nullptr);
    // Just the pre-login gets a give-up callback, so it can fail quietly with false unless a
    // reboot is forced. A normal login that is given up goes to the default reboot.
    if (isPre)
        login->giveupCallback = [callback](const std::shared_ptr<Access>&) {
            if (callback) callback(false);
        };
    login->isPre = isPre;
    // Handed to the file store in OnSuccess, so it has to be set before the request is queued.
    login->needResourceNames = DEFINE_APP::API::FIRST_NEED_MASTER_TABLES();
    return login;
}

std::shared_ptr<LoginAccess> LoginAccess::PreLogin(std::function<void(bool)> callback) {
    auto login = GetLoginAccess(std::move(callback), true);
    // Without a queue the login is returned unsent, and the callback is not called from here.
    if (AccessMonoManager* queue = AccessMonoManager::Current())
        queue->AccessSet(login, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    else AppDebug::LogError("no request queue for the login", AppDebug::LogType::Async);
    return login;
}

std::shared_ptr<LoginAccess> LoginAccess::Login(std::function<void(bool)> callback,
                                                DEFINE_APP::ACCESS::LOADER_TYPE loaderType) {
    // Differs from PreLogin in that giving up reboots and the caller chooses the loader.
    auto login = GetLoginAccess(std::move(callback), false);
    if (AccessMonoManager* queue = AccessMonoManager::Current()) queue->AccessSet(login, loaderType, false);
    else AppDebug::LogError("no request queue for the login", AppDebug::LogType::Async);
    return login;
}
