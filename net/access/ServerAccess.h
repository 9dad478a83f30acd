#pragma once
// The access that talks to the game server: one signed POST of a JSON
// envelope, the response envelope, its status rules, and the fixed order in
// which a good answer is applied before the screen's callback runs.
// ApiAccess is the ordinary call and LoginAccess the login.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tree/AppData.h"
#include "data/tree/AppValue.h"
#include "net/access/Access.h"

class ServerAccess : public Access {
public:
    using ServerCallback = std::function<void(const std::shared_ptr<ServerAccess>&, const AppDataPtr&)>;

    struct ServerResult {
        AppDataPtr data;
        AppDataPtr common;
        bool isOk = false;
        bool isResponse = false;
        bool isRetry = true;
        bool isForceReboot = false;
        std::string message;
        int32_t status = -1;
        int32_t code = -1;
        bool isStay = false;
        bool containIsStay = false;
        std::weak_ptr<ServerAccess> accees;

        void Init();
        // Reads the envelope of a parsed answer (may be null).
        void Set(const AppDataPtr& answer);
    };

    // The constructor arguments, in the order of the longest form.
    struct Args {
        std::string apiName;
        AppValue argParams;  // a map, or nothing
        ServerCallback accessSuccess;
        bool isShowNotice = true;
        Callback giveupCallback;
        ServerCallback statusError;
    };

    ServerCallback accessSuccess;
    ServerCallback statusError;
    AppDataPtr resultData;
    AppValue requestParams;  // ordered map of the action parameters, or nothing
    bool isShowNotice = true;
    bool isApplyUserParams = true;
    std::vector<std::string> userTableList;
    std::vector<std::string> requestUserTableList;
    std::optional<std::vector<std::string>> needResourceNames;
    int32_t beforeTutorialStep = 0;
    std::shared_ptr<ServerResult> serverResult;

    static const std::vector<std::pair<std::string, std::string>>& debugOldTableName();

    void BaseSetting() override;
    void GetWWW(const std::string& url) override;
    bool CheckData(WebRequest& www) override;
    bool CheckData(const AccessBytes& bytes, const std::optional<std::string>& text) override;
    void OnSuccess() override;
    void OnCancel() override;
    void OnErrorCommon() override;
    ServerPathKind serverPathKind() const override { return ServerPathKind::Api; }
    // The login call: its success chain updates master tables before the
    // player counts as logged in, and 230/240 from it do not force a reboot.
    virtual bool isLoginAccess() const { return false; }

    // Splits on commas; each non-empty piece not yet listed is added, after
    // its older name when it has one.
    void SetUserTableData(const std::string& tableNames);
    void SetRequestUserTableList(std::vector<std::string> list) { requestUserTableList = std::move(list); }
    void SetApplyUserParams(bool flag);

    // The request body as sent: {"common": ..., "action": ...}. Builds a new
    // time stamp and signature each time.
    AppValue MakeRequestParamsData();
    // The headers as sent, in order (the auth key is among them: never log).
    std::vector<std::pair<std::string, std::string>> CreateHeaderInfo() const;

    // The answer's application, step by step (public for the queue's
    // "util/user" follow-up and for tests).
    void UpdateData(std::function<void()> next);
    void SetErrorCommon();
    // What a status error without a handler of its own gets: the retry
    // dialog, or the cancel dialog (and a reboot) for codes that cannot retry.
    static void DoneStatusErrorDefault(const std::shared_ptr<ServerAccess>& access);

    // Form-style flattening of a value (no request uses it: the envelope is
    // JSON). Nothing gives name + "="; a map recurses with name[key]; a list
    // with name[index]; a scalar gives name=escaped text.
    static std::vector<std::string> GetParamaeter(const AppValue& value, const std::string& name,
                                                  std::vector<std::string> list = {});
    // The typed forms: none when the value is not a map (a list); a list's
    // elements all go under name[].
    static std::optional<std::vector<std::string>> GetParameterMap(const AppValue& value, const std::string& name,
                                                                   std::vector<std::string> list = {});
    static std::optional<std::vector<std::string>> GetParameterList(const AppValue& value, const std::string& name,
                                                                    std::vector<std::string> list = {});

    // The command path of the call.
    const std::string& command() const { return fileName; }

protected:
    struct DeferSetup {};
    ServerAccess(Args args, DeferSetup) : args_(std::move(args)) {}
    void ApplyConstructorValues() override;
    std::shared_ptr<ServerAccess> self() { return std::static_pointer_cast<ServerAccess>(shared_from_this()); }

private:
    friend class Access;
    explicit ServerAccess(Args args) : args_(std::move(args)) {}
    // Reads the answer from body (unless one is set already) and checks it.
    bool ReadResult(std::string_view body);
    void SuccessStep2();
    void SuccessStep4();
    void SuccessStep5();
    void ShowVersionDialog();
    void ShowMaintenanceDialog();
    Args args_;
};

class ApiAccess : public ServerAccess {
public:
    void BaseSetting() override;

    // The five constructor forms, as factories.
    static std::shared_ptr<ApiAccess> Create(std::string apiName, AppValue argParams, ServerCallback accessSuccess);
    static std::shared_ptr<ApiAccess> CreateWithStatusError(std::string apiName, AppValue argParams,
                                                            ServerCallback accessSuccess, ServerCallback statusError);
    static std::shared_ptr<ApiAccess> Create(std::string apiName, AppValue argParams, ServerCallback accessSuccess,
                                             Callback giveupCallback);
    static std::shared_ptr<ApiAccess> Create(std::string apiName, AppValue argParams, ServerCallback accessSuccess,
                                             Callback giveupCallback, ServerCallback statusError);
    static std::shared_ptr<ApiAccess> Create(std::string apiName, AppValue argParams, ServerCallback accessSuccess,
                                             bool isShowNotice, Callback giveupCallback, ServerCallback statusError);

protected:
    // For kinds of request that add to every call (the room's requests).
    explicit ApiAccess(Args args) : ServerAccess(std::move(args), DeferSetup{}) {}

private:
    friend class Access;
};

class LoginAccess : public ServerAccess {
public:
    bool isPre = false;

    void BaseSetting() override;
    bool isLoginAccess() const override { return true; }

    static std::shared_ptr<LoginAccess> Create(std::string apiName, AppValue argParams, ServerCallback accessSuccess,
                                               Callback giveupCallback, ServerCallback statusError);
    // Builds the login request without queueing it.
    static std::shared_ptr<LoginAccess> GetLoginAccess(std::function<void(bool)> callback, bool isPre);
    // From the title screen: queued on Normal, not forced.
    static std::shared_ptr<LoginAccess> PreLogin(std::function<void(bool)> callback);
    static std::shared_ptr<LoginAccess> Login(std::function<void(bool)> callback,
                                              DEFINE_APP::ACCESS::LOADER_TYPE loaderType);

private:
    friend class Access;
    explicit LoginAccess(Args args) : ServerAccess(std::move(args), DeferSetup{}) {}
};
