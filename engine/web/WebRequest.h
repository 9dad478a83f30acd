#pragma once
// Web requests on libcurl's multi interface. Nothing here blocks: Send()
// only queues the transfer, and WebRequestManager::Poll(), called once per
// frame on the main thread, moves every transfer on, runs the download
// handlers' callbacks and finishes requests. Time-outs are measured on the
// manager's injected real-time clock, from Send() across the whole transfer,
// and are tested before completions, so an answer that arrives after the
// limit is discarded.
//
// Protocols: http and https (peer and host verification always on), and
// file:// for reading local data such as the built-in folder. Redirects are
// followed between http and https only.
//
// Rules for callers:
//  - A request is owned by its caller (std::unique_ptr); destroying it stops
//    its transfer. A request is sent once.
//  - Download-handler callbacks run inside Poll(). To stop from inside one,
//    return false from ReceiveData; Abort() and destruction are also safe
//    there (the transfer is then stopped after the current step).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

// Receives a response body chunk by chunk. The default collects nothing;
// WebBufferHandler keeps the bytes.
class WebDownloadHandler {
public:
    virtual ~WebDownloadHandler() = default;
    // Each chunk of the body, in order. Return false to stop the transfer
    // (the request then ends with DataProcessingError).
    virtual bool ReceiveData(const uint8_t* data, int count);
    // The length the response announces, before its first chunk (or before
    // completion for an empty body). Not called when no length is announced.
    virtual void ReceiveContentLength(uint64_t length);
    // The body is complete (the transfer ended without a transport error).
    virtual void CompleteContent();
    virtual std::span<const uint8_t> GetData() const;
    // The body as UTF-8 text; empty when there is no body.
    virtual std::string GetText() const;
};

class WebBufferHandler : public WebDownloadHandler {
public:
    bool ReceiveData(const uint8_t* data, int count) override;
    void ReceiveContentLength(uint64_t length) override;
    std::span<const uint8_t> GetData() const override { return data_; }
    std::string GetText() const override { return std::string(data_.begin(), data_.end()); }
    const std::vector<uint8_t>& data() const { return data_; }
    std::vector<uint8_t> TakeData() { return std::move(data_); }

private:
    std::vector<uint8_t> data_;
};

// Form fields sent as application/x-www-form-urlencoded, in the order added.
class WebForm {
public:
    void AddField(const std::string& name, const std::string& value);
    const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
    // "name=value&..." with every byte but A-Z a-z 0-9 - _ . ~ percent-encoded
    // and spaces as "+".
    std::string Encode() const;
    static std::string EscapeComponent(const std::string& text);

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

class WebRequestManager;
struct WebTransfer;

class WebRequest {
public:
    enum class Method { Get, Post };
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError, TimedOut, Aborted };
    using Headers = std::vector<std::pair<std::string, std::string>>;

    static std::unique_ptr<WebRequest> Get(const std::string& url);
    // A raw body. Without a Content-Type header the body is sent as
    // "application/octet-stream".
    static std::unique_ptr<WebRequest> Post(const std::string& url, std::vector<uint8_t> body);
    static std::unique_ptr<WebRequest> Post(const std::string& url, const WebForm& form);
    // "file://" and the percent-encoded absolute path (a relative path is
    // taken from the current directory).
    static std::string FileUrl(const std::string& path);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Before Send. A header set twice keeps the last value. Names must be
    // tokens and values free of line breaks (std::invalid_argument).
    void SetRequestHeader(const std::string& name, const std::string& value);
    // Seconds of real time from Send to the end of the transfer; 0 = none.
    void SetTimeout(double seconds);
    // Replaces the handler; without one, a WebBufferHandler is used.
    void SetDownloadHandler(std::unique_ptr<WebDownloadHandler> handler);
    WebDownloadHandler* downloadHandler() const;

    // Queues the transfer on the manager (the default one when none given).
    // A second Send throws std::logic_error.
    void Send();
    void Send(WebRequestManager& manager);
    // Stops the transfer; the request ends as Aborted unless it had ended.
    void Abort();

    const std::string& url() const;
    Method method() const;
    bool isSent() const;
    bool isDone() const;
    Result result() const;
    bool isError() const;  // done and not Success
    // Empty while running and after success; else a readable reason: the
    // transport's message, "HTTP/1.1 404 Not Found" for an HTTP error status,
    // "Request timeout", "Request aborted", or why the handler stopped.
    const std::string& error() const;
    long responseCode() const;  // 0 before a response (and for file:// URLs)
    const Headers& responseHeaders() const;
    // Case-insensitive; the last one when a header repeats.
    std::optional<std::string> GetResponseHeader(const std::string& name) const;
    float downloadProgress() const;  // 0..1; 1 once done successfully; 0 while the length is unknown
    float uploadProgress() const;
    uint64_t downloadedBytes() const;

    static const char* ResultName(Result result);

private:
    WebRequest();
    std::shared_ptr<WebTransfer> t_;
    friend class WebRequestManager;
};

class WebRequestManager {
public:
    // Real seconds from any fixed origin. Without one the manager reads the
    // running engine's clock (a monotonic clock when no engine runs).
    using RealClock = std::function<double()>;

    explicit WebRequestManager(RealClock clock = {});
    // Stops every transfer still running (its request ends as Aborted).
    ~WebRequestManager();
    WebRequestManager(const WebRequestManager&) = delete;
    WebRequestManager& operator=(const WebRequestManager&) = delete;

    // Once per frame: time-outs first, then transfer progress, then finished
    // transfers. Never blocks on the network.
    void Poll();
    size_t activeCount() const;
    double Now() const;
    void SetClock(RealClock clock);

    // The manager that Send() without an argument uses.
    static WebRequestManager& Default();
    // Whether libcurl resolves names without blocking (Debian's build uses
    // its threaded resolver). Without it a slow name lookup would stall Poll.
    static bool HasAsyncResolver();

private:
    friend class WebRequest;
    void Add(const std::shared_ptr<WebTransfer>& t);
    void Remove(WebTransfer* t);
    void Finish(WebTransfer* t, int curlCode);
    void DropRemoved();

    void* multi_;
    RealClock clock_;
    std::vector<std::shared_ptr<WebTransfer>> active_;
    bool inPerform_ = false;
};
