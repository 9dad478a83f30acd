#pragma once
// The application's error record and the exception that carries it to the
// error dialog. Creating a record-carrying AppException queues its record at
// once, whether or not the exception is then thrown or caught.

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

class AppError {
public:
    enum class Type : int32_t {
        RebootModal = 0,
        Reboot = 1,
        ResumeModal = 2,
        Resume = 3,
        AppDataKvs = 4,
    };

    AppError() = default;
    AppError(std::string code, std::string title, std::string message, Type behavior,
             std::vector<std::string> kvsTagNames = {});

    static AppError Copy(const AppError& error, std::string message);

    // The dialog's footnote for a behaviour type (empty when it has none,
    // which includes every value above AppDataKvs).
    static std::string GetFootnote(Type behavior);
    // The dialog's text: message, the code line and the footnote, in three
    // lines ("{0}\n（エラーコード：{1}）\n{2}").
    std::string DialogMessage() const;

    std::string code;
    std::string title;
    std::string message;
    Type behavior = Type::RebootModal;
    std::vector<std::string> kvsTagNames;

    bool operator==(const AppError& o) const {
        return code == o.code && title == o.title && message == o.message && behavior == o.behavior;
    }

    // Records defined by the error mechanism itself (value tree, SQLite layer, view lifecycle).
    static const AppError FE11100, FE11110, FE11111, FE11112, FE11113, FE11114;
    static const AppError FE11120, FE11121, FE11122, FE11130, FE11131;
    static const AppError FE11140, FE11141;
    static const AppError FE11200, FE11201, FE11202, FE11203, FE11204, FE11205;
};

class AppException : public std::exception {
public:
    // Carries no record and queues nothing.
    AppException();
    explicit AppException(const AppError& error);
    AppException(const AppError& error, const std::exception& inner);

    const AppError& appError() const { return error_; }
    bool hasAppError() const { return hasError_; }
    const std::string& innerMessage() const { return innerMessage_; }
    const char* what() const noexcept override { return error_.message.c_str(); }

    // Takes this exception's record off the queue (its first occurrence):
    // for callers that handle the failure themselves.
    void Remove() const;

    // The pending-error queue, in order of creation; main thread only.
    static std::vector<AppError>& GetAppErrorList();
    static void RemoveAppError(const AppError& error);
    static void ResetAppErrorAll();
    static void SetAppError(const AppError& error);

private:
    void Init(const AppError& error, const std::string& innerMessage);

    AppError error_;
    bool hasError_ = false;
    std::string innerMessage_;
};
