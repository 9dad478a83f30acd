/*
 * Defines the error records shown in dialogs and the exception that carries one. Building an
 * exception from an error sends its code to the console and adds the error to a process-wide list,
 * where it stays until Remove, RemoveAppError or ResetAppErrorAll takes it out. Catching or
 * destroying the exception does not run any of these by itself here, so the handler has to call
 * Remove.
 */
#include "base/AppError.h"

#include "base/AppDebug.h"
#include "base/text/Format.h"

#include <algorithm>
#include <utility>

namespace {
const char* const kSystemTitle = "システムエラー";
const char* const kSystemMessage = "システムエラーが発生しました。";
// Errors made here differ in their code alone; RebootModal gives their dialog the footnote about
// restarting the game.
AppError SystemError(const char* code) {
    return AppError(code, kSystemTitle, kSystemMessage, AppError::Type::RebootModal);
}
}  // namespace

AppError::AppError(std::string code_, std::string title_, std::string message_, Type behavior_,
                   std::vector<std::string> kvsTagNames_)
    : code(std::move(code_)),
      title(std::move(title_)),
      message(std::move(message_)),
      behavior(behavior_),
      kvsTagNames(std::move(kvsTagNames_)) {}

AppError AppError::Copy(const AppError& error, std::string message) {
    return AppError(error.code, error.title, std::move(message), error.behavior);
}

// A behavior without a footnote gives an empty text, and DialogMessage then ends in a line break.
std::string AppError::GetFootnote(Type behavior) {
    switch (behavior) {
        case Type::RebootModal: return "※タップでゲームを再起動します。";
        case Type::ResumeModal: return "※タップでゲーム画面に戻ります。";
        case Type::AppDataKvs: return "エラーが続く場合、中断情報を削除して下さい";
        default: return "";
    }
}

std::string AppError::DialogMessage() const {
    return Format("{0}\n（エラーコード：{1}）\n{2}", message, code, GetFootnote(behavior));
}

// These are built during static initialization, so static initializers in other source files
// cannot rely on them being ready.
const AppError AppError::FE11100 = SystemError("FE11100");
const AppError AppError::FE11110 = SystemError("FE11110");
const AppError AppError::FE11111 = SystemError("FE11111");
const AppError AppError::FE11112 = SystemError("FE11112");
const AppError AppError::FE11113 = SystemError("FE11113");
const AppError AppError::FE11114 = SystemError("FE11114");
const AppError AppError::FE11120 = SystemError("FE11120");
const AppError AppError::FE11121 = SystemError("FE11121");
const AppError AppError::FE11122 = SystemError("FE11122");
const AppError AppError::FE11130 = SystemError("FE11130");
const AppError AppError::FE11131 = SystemError("FE11131");
const AppError AppError::FE11140 = SystemError("FE11140");
const AppError AppError::FE11141 = SystemError("FE11141");
const AppError AppError::FE11200 = SystemError("FE11200");
const AppError AppError::FE11201 = SystemError("FE11201");
const AppError AppError::FE11202 = SystemError("FE11202");
const AppError AppError::FE11203 = SystemError("FE11203");
const AppError AppError::FE11204 = SystemError("FE11204");
const AppError AppError::FE11205 = SystemError("FE11205");

AppException::AppException() = default;

AppException::AppException(const AppError& error) { Init(error, ""); }

// Takes the inner exception's text at once, as its what() pointer may not outlive that exception.
AppException::AppException(const AppError& error, const std::exception& inner) { Init(error, inner.what()); }

void AppException::Init(const AppError& error, const std::string& innerMessage) {
    SetAppError(error);
    error_ = error;
    hasError_ = true;
    innerMessage_ = innerMessage;
    // Checked first so that release runs skip building the long text; the code has already gone to
    // the console through SetAppError.
    if (AppDebug::IsLog(AppDebug::LogType::Develop, AppDebug::LogLevel::Log)) {
        // No stack trace is available in this build; its slot stays empty.
        AppDebug::Log(Format("[AppError]{0}:{1}:{2}\n\n[InnerException]\n{3}\n\n[StackTrace]{4}", error.code,
                             error.title, error.message, innerMessage, ""),
                      AppDebug::LogType::Develop);
    }
}

void AppException::Remove() const {
    // A default-constructed exception put nothing in the list, so there is nothing to take out.
    if (hasError_) RemoveAppError(error_);
}

std::vector<AppError>& AppException::GetAppErrorList() {
    // A function-local static, so an exception thrown before main still finds a constructed list.
    static std::vector<AppError> list;
    return list;
}

void AppException::RemoveAppError(const AppError& error) {
    auto& list = GetAppErrorList();
    // Erases the first equal entry only: an error raised twice is listed twice and needs two
    // removals. An error no longer listed, for example after ResetAppErrorAll, is ignored.
    auto it = std::find(list.begin(), list.end(), error);
    if (it != list.end()) list.erase(it);
}

void AppException::ResetAppErrorAll() { GetAppErrorList().clear(); }

void AppException::SetAppError(const AppError& error) {
    AppDebug::Log("sort", AppDebug::LogType::Todo);
    // The platform's error log always gets the code, also in release runs.
    AppDebug::Console(AppDebug::LogLevel::Error, error.code);
    GetAppErrorList().push_back(error);
}
