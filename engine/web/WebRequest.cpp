/*
 * Runs http, https and file transfers through libcurl's multi interface, moving them along only
 * when Poll is called. A request collects its settings in a WebTransfer; Send hands that to a
 * manager, which sets up the curl handle and holds a second reference while the transfer runs.
 * Poll ends late transfers, lets curl take a step that calls the write, header and progress
 * callbacks, and lets Finish settle the result. A request aborted or destroyed during that step is
 * only marked, and DropRemoved takes it out afterwards. Headers and handler must be set before
 * Send, which works once.
 */
#include "engine/web/WebRequest.h"

#include "engine/frame/Engine.h"
#include "engine/core/EngineLog.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <curl/curl.h>
#include <filesystem>
#include <limits>
#include <mutex>
#include <stdexcept>

// One transfer's state. It is shared between the request (its owner) and the
// manager (while the transfer runs), so that curl's callbacks never see freed
// memory even when the request goes away inside a callback.
struct WebTransfer {
    WebRequest::Method method = WebRequest::Method::Get;
    std::string url;
    WebRequest::Headers requestHeaders;
    std::vector<uint8_t> body;
    double timeout = 0;
    // Filled with a WebBufferHandler by Send if none was set, so the callbacks can use it without
    // a null check.
    std::unique_ptr<WebDownloadHandler> handler;

    WebRequestManager* manager = nullptr;  // while running
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    // curl writes into this array for as long as the easy handle exists, so it has to live in the
    // transfer and not on a stack.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // Also set by an Abort before Send, which makes a later Send throw.
    bool sent = false;
    bool done = false;
    bool orphaned = false;     // the request was destroyed while curl was in a callback
    bool stopPending = false;  // stopped inside a callback; removed after the step
    // Tells a stop caused by the handler from a network failure, since curl reports both as a
    // failed transfer.
    bool handlerStopped = false;
    std::string handlerError;
    bool lengthReported = false;
    double startTime = 0;

    WebRequest::Result result = WebRequest::Result::InProgress;
    std::string error;
    long responseCode = 0;
    std::string statusLine;
    WebRequest::Headers responseHeaders;
    curl_off_t dlNow = 0, dlTotal = 0, ulNow = 0, ulTotal = 0;
    // Bytes the handler has accepted, counted by whole blocks; dlNow is curl's own count.
    uint64_t received = 0;

    ~WebTransfer() { ReleaseCurl(); }

    // The handle is cleaned up before the list, because curl does not copy the header list and the
    // handle refers to it. Clearing the pointers makes a second call harmless, as happens when the
    // destructor follows Remove.
    void ReleaseCurl() {
        if (easy) curl_easy_cleanup(easy);
        easy = nullptr;
        if (headerList) curl_slist_free_all(headerList);
        headerList = nullptr;
    }

    // The first result wins. A transfer that was aborted or timed out keeps that result even if
    // curl reports an ending later.
    void End(WebRequest::Result r, std::string text) {
        if (done) return;
        done = true;
        result = r;
        error = std::move(text);
    }

    // Tells the handler the length at most once. curl gives -1 while the length is unknown;
    // nothing is reported then, and the next call tries again. OnWrite calls this before the data,
    // and Finish calls it for responses without a body.
    void ReportLength() {
        if (lengthReported || !easy || !handler) return;
        curl_off_t len = -1;
        if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &len) == CURLE_OK && len >= 0) {
            lengthReported = true;
            handler->ReceiveContentLength(static_cast<uint64_t>(len));
        }
    }
};

namespace {

std::once_flag gCurlInit;

// Has to run before any other curl call, so both the manager's constructor and HasAsyncResolver
// start with it; call_once makes the repeat free of effect.
void InitCurl() {
    std::call_once(gCurlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool EqualsNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (std::tolower(x) != std::tolower(y)) return false;
    }
    return true;
}

// Strips blanks and line ends on both sides, so "  a b \r\n" gives "a b". Text made only of such
// characters gives an empty string, as the two ends meet.
std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
    return std::string(s.substr(b, e - b));
}

// Accepts the characters allowed in a header name. The range test comes first for a reason: strchr
// also finds the terminating zero, but a zero byte has already been refused as c <= 0x20.
bool IsToken(const std::string& s) {
    if (s.empty()) return false;
    for (unsigned char c : s) {
        if (c <= 0x20 || c >= 0x7f || std::strchr("()<>@,;:\\\"/[]?={}", c) != nullptr) return false;
    }
    return true;
}

// Passes a block of the body to the handler. Returning anything other than n makes curl end the
// transfer with an error. Exceptions are caught here because they must not pass through curl's C
// code; their text is kept for Finish.
size_t OnWrite(char* ptr, size_t size, size_t nmemb, void* userdata) {
    auto* t = static_cast<WebTransfer*>(userdata);
    size_t n = size * nmemb;
    if (t->done || t->orphaned || t->stopPending) return 0;  // stops the transfer
    try {
        t->ReportLength();
        size_t off = 0;
        // The handler takes an int count, so a larger block is split: 3,000,000,000 bytes would go
        // as 2,147,483,647 and then 852,516,353.
        while (off < n) {
            int chunk =
                static_cast<int>(std::min<size_t>(n - off, static_cast<size_t>(std::numeric_limits<int>::max())));
            if (!t->handler->ReceiveData(reinterpret_cast<const uint8_t*>(ptr) + off, chunk)) {
                t->handlerStopped = true;
                return 0;
            }
            off += static_cast<size_t>(chunk);
        }
        t->received += n;
        // The handler may have stopped or dropped the request meanwhile.
        if (t->done || t->orphaned || t->stopPending) return 0;
    } catch (const std::exception& e) {
        t->handlerStopped = true;
        t->handlerError = e.what();
        return 0;
    } catch (...) {
        t->handlerStopped = true;
        t->handlerError = "unknown exception";
        return 0;
    }
    return n;
}

// Called once per header line. "Content-Type: text/html\r\n" is stored as the pair "Content-Type"
// and "text/html". Only the first colon separates, so a value may contain more of them; a line
// without a colon or with nothing before it is passed over, and so is the blank line that ends the
// headers.
size_t OnHeader(char* buffer, size_t size, size_t nitems, void* userdata) {
    auto* t = static_cast<WebTransfer*>(userdata);
    size_t n = size * nitems;
    std::string_view line(buffer, n);
    std::string trimmed = Trim(line);
    if (trimmed.rfind("HTTP/", 0) == 0) {
        // A new response (after a redirect or an interim 1xx): start afresh.
        t->statusLine = trimmed;
        t->responseHeaders.clear();
    } else if (!trimmed.empty()) {
        size_t colon = trimmed.find(':');
        if (colon != std::string::npos && colon > 0) {
            t->responseHeaders.emplace_back(Trim(std::string_view(trimmed).substr(0, colon)),
                                            Trim(std::string_view(trimmed).substr(colon + 1)));
        }
    }
    return n;
}

// Besides keeping the counters, this gives curl a chance to stop when no data arrives: a result
// other than 0 ends the transfer.
int OnProgress(void* clientp, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow) {
    auto* t = static_cast<WebTransfer*>(clientp);
    t->dlTotal = dltotal;
    t->dlNow = dlnow;
    t->ulTotal = ultotal;
    t->ulNow = ulnow;
    return (t->done || t->orphaned || t->stopPending) ? 1 : 0;
}

// Without an injected clock: the running engine's real clock, or a monotonic
// one when no engine runs.
double DefaultSeconds() {
    if (Engine* e = Engine::current()) return e->clock().Now();
    using namespace std::chrono;
    // The origin is fixed on the first call, so the values start near 0. Only differences between
    // them mean anything.
    static const steady_clock::time_point origin = steady_clock::now();
    return duration<double>(steady_clock::now() - origin).count();
}

}  // namespace

// ---- handlers --------------------------------------------------------------

bool WebDownloadHandler::ReceiveData(const uint8_t*, int) { return true; }
void WebDownloadHandler::ReceiveContentLength(uint64_t) {}
void WebDownloadHandler::CompleteContent() {}
// The base handler keeps nothing, so GetText gives an empty string unless a derived class
// overrides GetData.
std::span<const uint8_t> WebDownloadHandler::GetData() const { return {}; }
std::string WebDownloadHandler::GetText() const {
    auto d = GetData();
    return std::string(d.begin(), d.end());
}

bool WebBufferHandler::ReceiveData(const uint8_t* data, int count) {
    if (count > 0) data_.insert(data_.end(), data, data + count);
    return true;
}

void WebBufferHandler::ReceiveContentLength(uint64_t length) {
    // The announced length is the server's word only: reserve, but not beyond
    // a sane amount, so a hostile header cannot make us allocate gigabytes.
    constexpr uint64_t kMaxReserve = 64ull << 20;
    // This is only room set aside. A body larger than 64 MiB still arrives whole, as ReceiveData
    // lets the vector grow.
    data_.reserve(static_cast<size_t>(std::min(length, kMaxReserve)));
}

// ---- form -----------------------------------------------------------------

void WebForm::AddField(const std::string& name, const std::string& value) { fields_.emplace_back(name, value); }

// Writes one name or value in form encoding: a blank becomes '+', and other bytes outside the
// plain set become '%' and two hex digits. "a b&c" gives "a+b%26c", as '&' is 0x26. Text in UTF-8
// is encoded byte by byte, hence the unsigned char and the reserve of three characters per byte.
std::string WebForm::EscapeComponent(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

std::string WebForm::Encode() const {
    std::string out;
    for (const auto& [name, value] : fields_) {
        // After the first pair the output holds at least its '=', so this test puts the separator
        // in the right place even when that name and value are both empty.
        if (!out.empty()) out.push_back('&');
        out += EscapeComponent(name);
        out.push_back('=');
        out += EscapeComponent(value);
    }
    return out;
}

// ---- request --------------------------------------------------------------

WebRequest::WebRequest() : t_(std::make_shared<WebTransfer>()) {}

// A transfer that is still running is aborted. Outside a step it is removed at once; curl does not
// allow a handle to be removed from within its callbacks, so inside one it is only marked.
WebRequest::~WebRequest() {
    if (t_->manager) {
        WebRequestManager* m = t_->manager;
        t_->orphaned = true;
        t_->End(Result::Aborted, "Request aborted");
        if (!m->inPerform_) m->Remove(t_.get());
        // Inside a callback the manager removes it after the current step; it
        // holds its own reference until then.
    }
}

std::unique_ptr<WebRequest> WebRequest::Get(const std::string& url) {
    std::unique_ptr<WebRequest> r(new WebRequest());
    r->t_->method = Method::Get;
    r->t_->url = url;
    return r;
}

std::unique_ptr<WebRequest> WebRequest::Post(const std::string& url, std::vector<uint8_t> body) {
    std::unique_ptr<WebRequest> r(new WebRequest());
    r->t_->method = Method::Post;
    r->t_->url = url;
    r->t_->body = std::move(body);
    return r;
}

// The content type is set as an ordinary header, so a caller can still replace it before Send.
std::unique_ptr<WebRequest> WebRequest::Post(const std::string& url, const WebForm& form) {
    std::string encoded = form.Encode();
    auto r = Post(url, std::vector<uint8_t>(encoded.begin(), encoded.end()));
    r->SetRequestHeader("Content-Type", "application/x-www-form-urlencoded");
    return r;
}

std::string WebRequest::FileUrl(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string absolute = path;
    if (absolute.empty() || absolute.front() != '/') {
        std::error_code ec;
        absolute = std::filesystem::absolute(path, ec).string();
    }
    std::string out = "file://";
    for (unsigned char c : absolute) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            std::strchr("-_.~/", c) != nullptr) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    if (t_->sent) throw std::logic_error("web request: headers are set before Send");
    if (!IsToken(name)) throw std::invalid_argument("web request: bad header name");
    // A line break in the value would begin another header line, and a zero byte would cut the
    // text short where it goes to curl as a C string.
    if (value.find_first_of("\r\n") != std::string::npos || value.find('\0') != std::string::npos)
        throw std::invalid_argument("web request: header value with a line break");
    // Header names are compared without regard to case, so setting "content-type" after
    // "Content-Type" replaces the value and keeps the first spelling.
    for (auto& [n, v] : t_->requestHeaders) {
        if (EqualsNoCase(n, name)) {
            v = value;
            return;
        }
    }
    t_->requestHeaders.emplace_back(name, value);
}

// Zero or less means no time limit.
void WebRequest::SetTimeout(double seconds) { t_->timeout = seconds > 0 ? seconds : 0; }

void WebRequest::SetDownloadHandler(std::unique_ptr<WebDownloadHandler> handler) {
    if (t_->sent) throw std::logic_error("web request: the download handler is set before Send");
    t_->handler = std::move(handler);
}

WebDownloadHandler* WebRequest::downloadHandler() const { return t_->handler.get(); }

void WebRequest::Send() { Send(WebRequestManager::Default()); }

// The request counts as sent even if Add cannot start it; it is then done with a ConnectionError,
// which callers see through result and not as an exception.
void WebRequest::Send(WebRequestManager& manager) {
    if (t_->sent) throw std::logic_error("web request: sent twice");
    t_->sent = true;
    if (!t_->handler) t_->handler = std::make_unique<WebBufferHandler>();
    manager.Add(t_);
}

// Before Send this ends the request on the spot and bars a later Send. While running, the result
// is set at once, but inside a step the handle stays with curl until DropRemoved. On a finished
// request it does nothing.
void WebRequest::Abort() {
    if (!t_->sent) {
        t_->sent = true;
        t_->End(Result::Aborted, "Request aborted");
        return;
    }
    if (t_->done || !t_->manager) return;
    t_->End(Result::Aborted, "Request aborted");
    if (t_->manager->inPerform_) {
        t_->stopPending = true;
    } else {
        t_->manager->Remove(t_.get());
    }
}

const std::string& WebRequest::url() const { return t_->url; }
WebRequest::Method WebRequest::method() const { return t_->method; }
bool WebRequest::isSent() const { return t_->sent; }
bool WebRequest::isDone() const { return t_->done; }
WebRequest::Result WebRequest::result() const { return t_->result; }
// Timed-out and aborted requests count as errors too; a request still in progress does not.
bool WebRequest::isError() const { return t_->done && t_->result != Result::Success; }
const std::string& WebRequest::error() const { return t_->error; }
long WebRequest::responseCode() const { return t_->responseCode; }
const WebRequest::Headers& WebRequest::responseHeaders() const { return t_->responseHeaders; }

// The loop does not stop at a match, so the last of several headers with the same name is
// returned, and no value at all if there is none.
std::optional<std::string> WebRequest::GetResponseHeader(const std::string& name) const {
    std::optional<std::string> found;
    for (const auto& [n, v] : t_->responseHeaders) {
        if (EqualsNoCase(n, name)) found = v;
    }
    return found;
}

// Gives 0 while the total is unknown, since curl then reports it as 0. With 50 of 200 bytes the
// result is 0.25. After a failure it stays at the last value seen; success is 1 even when the
// length was never known.
float WebRequest::downloadProgress() const {
    if (t_->done && t_->result == Result::Success) return 1.0f;
    if (t_->dlTotal <= 0) return 0.0f;
    return std::clamp(static_cast<float>(static_cast<double>(t_->dlNow) / static_cast<double>(t_->dlTotal)), 0.0f,
                      1.0f);
}

float WebRequest::uploadProgress() const {
    if (t_->done && t_->result == Result::Success) return 1.0f;
    if (t_->ulTotal <= 0) return 0.0f;
    return std::clamp(static_cast<float>(static_cast<double>(t_->ulNow) / static_cast<double>(t_->ulTotal)), 0.0f,
                      1.0f);
}

uint64_t WebRequest::downloadedBytes() const { return t_->received; }

const char* WebRequest::ResultName(Result result) {
    switch (result) {
        case Result::InProgress: return "InProgress";
        case Result::Success: return "Success";
        case Result::ConnectionError: return "ConnectionError";
        case Result::ProtocolError: return "ProtocolError";
        case Result::DataProcessingError: return "DataProcessingError";
        case Result::TimedOut: return "TimedOut";
        case Result::Aborted: return "Aborted";
    }
    return "?";
}

// ---- manager --------------------------------------------------------------

WebRequestManager::WebRequestManager(RealClock clock) : clock_(std::move(clock)) {
    InitCurl();
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("web requests: cannot create the transfer set");
    static std::once_flag resolverChecked;
    std::call_once(resolverChecked, [] {
        if (!HasAsyncResolver())
            EngineLog::Warning(
                "web requests: this libcurl resolves names synchronously; a slow lookup stalls the frame");
    });
}

WebRequestManager::~WebRequestManager() {
    // A copy is needed because Remove erases from active_ during the loop. Requests that outlive
    // the manager are left done, with no manager, so their destructors do not reach back to it.
    auto active = active_;
    for (auto& t : active) {
        t->End(WebRequest::Result::Aborted, "Request aborted");
        Remove(t.get());
    }
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

WebRequestManager& WebRequestManager::Default() {
    static WebRequestManager manager;
    return manager;
}

bool WebRequestManager::HasAsyncResolver() {
    InitCurl();
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    return info && (info->features & CURL_VERSION_ASYNCHDNS) != 0;
}

// The start time taken in Add and the time read in Poll must come from the same clock, so SetClock
// belongs before the first Send.
double WebRequestManager::Now() const { return clock_ ? clock_() : DefaultSeconds(); }
void WebRequestManager::SetClock(RealClock clock) { clock_ = std::move(clock); }
size_t WebRequestManager::activeCount() const { return active_.size(); }

void WebRequestManager::Add(const std::shared_ptr<WebTransfer>& tp) {
    WebTransfer* t = tp.get();
    t->startTime = Now();
    CURL* e = curl_easy_init();
    if (!e) {
        t->End(WebRequest::Result::ConnectionError, "cannot create a transfer");
        return;
    }
    t->easy = e;
    // curl copies the URL string, but the pointers to the transfer, its error buffer, its body and
    // its header list are used as they are, so they must stay valid until the handle is released.
    curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // The first URL may be a file, but a redirect may lead only to http or https, so a server
    // cannot point the request at a local file.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnWrite);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);

    bool hasContentType = false;
    for (const auto& [name, value] : t->requestHeaders) {
        if (EqualsNoCase(name, "Content-Type")) hasContentType = true;
        std::string line = value.empty() ? name + ";" : name + ": " + value;  // "Name;" sends an empty value
        t->headerList = curl_slist_append(t->headerList, line.c_str());
    }
    if (t->method == WebRequest::Method::Post) {
        if (!hasContentType) t->headerList = curl_slist_append(t->headerList, "Content-Type: application/octet-stream");
        // No "Expect: 100-continue" round trip before larger bodies.
        t->headerList = curl_slist_append(t->headerList, "Expect:");
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The size is given explicitly because the body may contain zero bytes, where curl would
        // otherwise stop counting.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
        // An empty body is passed as "" because with a null pointer curl would ask a read callback
        // for the data.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.empty() ? "" : reinterpret_cast<const char*>(t->body.data()));
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    if (t->headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);

    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        t->End(WebRequest::Result::ConnectionError, "cannot start the transfer");
        t->ReleaseCurl();
        return;
    }
    // Set only once curl has accepted the handle. A transfer with a manager is therefore one that
    // Remove has to take out of the set.
    t->manager = this;
    active_.push_back(tp);
}

void WebRequestManager::Remove(WebTransfer* t) {
    if (t->manager != this) return;
    // The handle must leave the multi set before ReleaseCurl cleans it up, so this order has to
    // stay.
    if (t->easy) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    t->manager = nullptr;
    t->ReleaseCurl();
    // Erasing drops the manager's reference; keep the transfer alive until
    // the end of this call, since the request may be gone already.
    auto it = std::find_if(active_.begin(), active_.end(), [t](const auto& p) { return p.get() == t; });
    if (it != active_.end()) {
        std::shared_ptr<WebTransfer> keep = std::move(*it);
        active_.erase(it);
    }
}

// Settles the result unless one is set already, then removes the transfer. A status of 400 or more
// is not an error to curl, so the handler has received that body and its CompleteContent runs
// before the ProtocolError is set. For a file the response code is 0, which counts as success.
void WebRequestManager::Finish(WebTransfer* t, int code) {
    if (!t->done) {
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &t->responseCode);
        if (code == CURLE_OK) {
            try {
                t->ReportLength();
                t->handler->CompleteContent();
            } catch (const std::exception& e) {
                t->handlerStopped = true;
                t->handlerError = e.what();
            }
            if (t->handlerStopped) {
                t->End(WebRequest::Result::DataProcessingError, "Download handler failed: " + t->handlerError);
            } else if (t->responseCode >= 400) {
                std::string text = t->statusLine.empty() ? "HTTP " + std::to_string(t->responseCode) : t->statusLine;
                t->End(WebRequest::Result::ProtocolError, text);
            } else {
                // Both counters are made equal, so that the totals agree even if the server never
                // announced a length.
                t->dlNow = t->dlTotal = std::max(t->dlTotal, static_cast<curl_off_t>(t->received));
                t->End(WebRequest::Result::Success, "");
            }
        } else if (t->handlerStopped) {
            t->End(WebRequest::Result::DataProcessingError, t->handlerError.empty()
                                                                ? "Download stopped by the download handler"
                                                                : "Download handler failed: " + t->handlerError);
        } else {
            std::string text = t->errorBuffer[0] ? std::string(t->errorBuffer)
                                                 : std::string(curl_easy_strerror(static_cast<CURLcode>(code)));
            t->End(WebRequest::Result::ConnectionError, text);
        }
    }
    Remove(t);
}

// The marked transfers are collected first, because Remove changes active_ while it would still be
// walked.
void WebRequestManager::DropRemoved() {
    std::vector<WebTransfer*> stop;
    for (auto& t : active_) {
        if (t->orphaned || t->stopPending) stop.push_back(t.get());
    }
    for (WebTransfer* t : stop) Remove(t);
}

// Transfers advance only in here, so it has to be called regularly, such as once per frame. The
// call does not wait for the network.
void WebRequestManager::Poll() {
    if (inPerform_) return;  // a handler called Poll: not re-entrant
    // Time-outs before completions: an answer that came in after the limit
    // does not count.
    double now = Now();
    std::vector<WebTransfer*> late;
    for (auto& t : active_) {
        // The limit itself still passes: with a start at 10 and a timeout of 5, a time of 15 is in
        // time and 15.1 is late.
        if (!t->done && t->timeout > 0 && now - t->startTime > t->timeout) late.push_back(t.get());
    }
    for (WebTransfer* t : late) {
        t->End(WebRequest::Result::TimedOut, "Request timeout");
        Remove(t);
    }
    if (active_.empty()) return;

    int running = 0;
    inPerform_ = true;
    curl_multi_perform(static_cast<CURLM*>(multi_), &running);
    int left = 0;
    // Results are copied out before any is handled, since a curl message is no longer valid once
    // its handle is removed, which Finish does.
    std::vector<std::pair<WebTransfer*, int>> finished;
    while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        WebTransfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        if (t) finished.emplace_back(t, static_cast<int>(msg->data.result));
    }
    // Completion handlers run with inPerform_ still set, so a request they
    // destroy or abort is only marked, then removed below.
    for (auto& [t, code] : finished) {
        if (t->manager != this) continue;
        // Holds the transfer through Finish, where the handler may destroy the request and Remove
        // drops the manager's reference.
        std::shared_ptr<WebTransfer> keep;
        for (auto& p : active_)
            if (p.get() == t) keep = p;
        if (!keep) continue;
        if (t->orphaned || t->stopPending) continue;
        Finish(t, code);
    }
    // Has to be cleared before handles are dropped; from here on Abort and the request's
    // destructor remove directly again.
    inPerform_ = false;
    DropRemoved();
}
