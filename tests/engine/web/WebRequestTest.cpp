/*
 * Runs WebRequest and WebRequestManager against a real HTTP server on a loopback port inside the
 * test process. A typical test builds a request, queues it with Send, then calls Poll on the
 * manager from the test thread until the request is done, and only then reads result, error text,
 * status and body. The server answers on its own threads, so the polling loops sleep briefly
 * between rounds. One server, started on first use, is shared by the tests and torn down by a
 * gtest environment. File URLs, a refusing port and a TLS peer with a self-signed certificate get
 * their own setup.
 */
#include "engine/web/WebRequest.h"

#include <gtest/gtest.h>

#include "engine/platform/AppFile.h"
#include "engine/platform/TempDir.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <filesystem>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Result = WebRequest::Result;

// A loopback server for the whole suite; each test adds nothing to it.
class Loopback {
public:
    // Registers the routes and binds the port before the listening thread starts, then waits until
    // the server reports that it runs. A URL built afterwards can therefore be connected to at
    // once.
    Loopback() {
        server_.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Answer", "42");
            res.set_content("hello " + req.get_header_value("X-Token"), "text/plain");
        });
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Request headers come back under response names so that the client side can check
            // what was really sent. The content type needs another name because the response has a
            // Content-Type of its own.
            res.set_header("X-Content-Type", req.get_header_value("Content-Type"));
            res.set_header("X-Signature", req.get_header_value("X-Signature"));
            res.set_content(req.body, "application/octet-stream");
        });
        server_.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            std::string out;
            // The order is fixed here and not taken from the body, and each value ends in "|". A
            // field that did not arrive would show as an empty piece instead of shifting the
            // others.
            for (const char* key : {"token", "channel", "text", "username"}) out += req.get_param_value(key) + "|";
            res.set_content(out, "text/plain");
        });
        server_.Get("/sized", [](const httplib::Request&, httplib::Response& res) {
            // A body set in one go has a known size, so the response carries a Content-Length of
            // 100000.
            res.set_content(Pattern(100000), "application/octet-stream");
        });
        server_.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
            // A chunked response has no Content-Length. The provider is called again with the
            // bytes written so far as offset: 0, 10000 and 20000 each send a piece, and 30000 ends
            // the body.
            res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= 30000) {
                    sink.done();
                    return true;
                }
                std::string part = Pattern(30000).substr(offset, 10000);
                return sink.write(part.data(), part.size());
            });
        });
        server_.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
                std::string part(65536, 'x');
                return sink.write(part.data(), part.size());  // false once the client is gone
            });
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // The wait gives up the mutex while it sleeps, so the destructor can set the flag. The
            // predicate also covers a release that happened before this handler began to wait.
            cv_.wait_for(lock, 10s, [this] { return released_; });
            res.set_content("late", "text/plain");
        });
        server_.Get("/redirect-file",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
        // The system picks a free port, so parallel runs of the suite do not collide.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // listen_after_bind blocks until stop is called, hence a thread of its own.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    // The order matters: waiting slow handlers are released first, then the server is told to
    // stop, then its thread is joined. Without the release the join could last until the handler's
    // ten seconds run out.
    ~Loopback() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        cv_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Makes a repeatable text of lowercase letters. Stepping by 7 alone would repeat every 26
    // characters; the i / 251 term shifts the sequence now and then, so a lost or misplaced chunk
    // is more likely to show. At i = 251 the sum is 1757 + 1, which leaves 16 and gives 'q' where
    // the plain step would give 'p'.
    static std::string Pattern(size_t n) {
        std::string s(n, '\0');
        for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
        return s;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    // Guards released_, which the destructor writes on the test thread and the slow route reads on
    // a server thread.
    std::mutex mutex_;
    std::condition_variable cv_;
    bool released_ = false;
};

// The suite's server is stopped and joined when the tests end, before the
// exit handlers run: a handler still busy then (the slow one, whose client
// gave up) would otherwise read the server library's own statics while exit
// destroys them.
class LoopbackEnvironment : public ::testing::Environment {
public:
    // If no test asked for the server the pointer is still null and the reset does nothing.
    void TearDown() override { server.reset(); }
    std::unique_ptr<Loopback> server;
};
// gtest takes ownership of the environment, so this pointer is only for access and must not be
// deleted. Registration happens during static initialisation, which is before the tests run, as
// gtest requires.
LoopbackEnvironment* const environment =
    static_cast<LoopbackEnvironment*>(::testing::AddGlobalTestEnvironment(new LoopbackEnvironment));

// Starts the server at the first call, so a filtered run that needs no server opens no port. There
// is no lock: call it from the test thread only.
Loopback& Server() {
    if (!environment->server) environment->server = std::make_unique<Loopback>();
    return *environment->server;
}

// Polls as a frame loop would, until the request ends (bounded, so a fault
// fails the test instead of hanging it).
bool PollUntilDone(WebRequestManager& m, const WebRequest& r) {
    // With a sleep of 1 ms per round, the 10000 rounds allow at least about ten seconds. A request
    // still open after that makes the function return false, which the callers assert on.
    for (int i = 0; i < 10000 && !r.isDone(); ++i) {
        m.Poll();
        if (!r.isDone()) std::this_thread::sleep_for(1ms);
    }
    return r.isDone();
}

std::string Text(const WebRequest& r) { return r.downloadHandler()->GetText(); }

// Writes down what the transfer called, in order.
class RecordingHandler : public WebDownloadHandler {
public:
    // With the default limit the size comparison in ReceiveData stays true, so the handler takes
    // everything.
    explicit RecordingHandler(size_t stopAfter = SIZE_MAX) : stopAfter_(stopAfter) {}
    bool ReceiveData(const uint8_t* data, int count) override {
        events.push_back("chunk");
        body.append(reinterpret_cast<const char*>(data), static_cast<size_t>(count));
        // Returning false asks the transfer to stop. The chunk that crosses the limit has already
        // been appended, so body may end up longer than stopAfter_.
        return body.size() < stopAfter_;
    }
    void ReceiveContentLength(uint64_t length) override { events.push_back("length " + std::to_string(length)); }
    void CompleteContent() override { events.push_back("complete"); }
    std::vector<std::string> events;
    std::string body;

private:
    size_t stopAfter_;
};

TEST(WebRequest, GetGivesBodyStatusAndHeaders) {
    WebRequestManager m;
    auto r = WebRequest::Get(Server().Url("/hello"));
    r->SetRequestHeader("X-Token", "abc");
    r->Send(m);
    EXPECT_FALSE(r->isDone());  // Send only queues
    ASSERT_TRUE(PollUntilDone(m, *r));
    EXPECT_EQ(r->result(), Result::Success) << r->error();
    EXPECT_FALSE(r->isError());
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(Text(*r), "hello abc");
    // The server sent "X-Answer", so the lookup has to ignore case. A header that is absent gives
    // nullopt, which keeps it apart from one that is present but empty.
    EXPECT_EQ(r->GetResponseHeader("x-answer"), "42");
    EXPECT_EQ(r->GetResponseHeader("X-Missing"), std::nullopt);
    EXPECT_EQ(r->downloadProgress(), 1.0f);
    // "hello abc" is 9 bytes: 6 from the route's text and 3 from the X-Token value.
    EXPECT_EQ(r->downloadedBytes(), 9u);
    EXPECT_EQ(m.activeCount(), 0u);
}

TEST(WebRequest, PostSendsTheRawBodyAndHeaders) {
    struct Case {
        const char* contentType;  // null: none set
        const char* expected;
    } cases[] = {{nullptr, "application/octet-stream"},
                 {"application/x-www-form-urlencoded", "application/x-www-form-urlencoded"}};
    for (const auto& c : cases) {
        WebRequestManager m;
        // The explicit length 3 keeps the NUL byte, at which a string built from the bare literal
        // would end. The payload is 13 + 3 + 5000 = 5016 bytes and proves that the body is treated
        // as bytes, not as text.
        std::string payload = "{\"common\":{}}" + std::string("\0\x01\xff", 3) + std::string(5000, 'j');
        auto r = WebRequest::Post(Server().Url("/echo"), std::vector<uint8_t>(payload.begin(), payload.end()));
        if (c.contentType) r->SetRequestHeader("Content-Type", c.contentType);
        r->SetRequestHeader("X-Signature", "first");
        r->SetRequestHeader("x-signature", "second");  // the same header: the last value stands
        r->Send(m);
        ASSERT_TRUE(PollUntilDone(m, *r));
        EXPECT_EQ(r->result(), Result::Success) << r->error();
        EXPECT_EQ(Text(*r), payload);
        EXPECT_EQ(r->GetResponseHeader("X-Content-Type"), c.expected);
        EXPECT_EQ(r->GetResponseHeader("X-Signature"), "second");
        EXPECT_EQ(r->uploadProgress(), 1.0f);
    }
}

TEST(WebRequest, FormBodyIsUrlEncodedInFieldOrder) {
    WebForm form;
    form.AddField("token", "t-1");
    form.AddField("channel", "#alerts");
    form.AddField("text", "```a & b = c+d 100%```");
    form.AddField("username", "ボット");
    // A space becomes "+", so a real plus must become %2B and a percent sign %25. Other text is
    // escaped byte by byte in UTF-8: "ボ" is the three bytes E3 83 9C and takes nine characters.
    EXPECT_EQ(form.Encode(),
              "token=t-1&channel=%23alerts&text=%60%60%60a+%26+b+%3D+c%2Bd+100%25%60%60%60&"
              "username=%E3%83%9C%E3%83%83%E3%83%88");

    WebRequestManager m;
    auto r = WebRequest::Post(Server().Url("/form"), form);
    r->Send(m);
    ASSERT_TRUE(PollUntilDone(m, *r));
    EXPECT_EQ(r->result(), Result::Success) << r->error();
    // httplib reads parameters from a body only when the content type is the form one, so this
    // also shows that posting a WebForm sets that header.
    EXPECT_EQ(Text(*r), "t-1|#alerts|```a & b = c+d 100%```|ボット|");
}

TEST(WebRequest, HandlerSeesLengthThenChunksThenCompletion) {
    struct Case {
        const char* path;
        size_t size;
        // Says whether the response carries a Content-Length. Without one the handler must not be
        // told any length, not even zero.
        bool announced;
    } cases[] = {{"/sized", 100000, true}, {"/chunked", 30000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        WebRequestManager m;
        auto r = WebRequest::Get(Server().Url(c.path));
        auto handler = std::make_unique<RecordingHandler>();
        // The request owns the handler after the move, so the plain pointer is taken first. It is
        // good only while the request lives and keeps this handler.
        RecordingHandler* h = handler.get();
        r->SetDownloadHandler(std::move(handler));
        r->Send(m);
        ASSERT_TRUE(PollUntilDone(m, *r));
        EXPECT_EQ(r->result(), Result::Success) << r->error();
        EXPECT_EQ(h->body, Loopback::Pattern(c.size));
        // Stops the test before front() and back() could be called on an empty list.
        ASSERT_GE(h->events.size(), 2u);
        if (c.announced) {
            EXPECT_EQ(h->events.front(), "length " + std::to_string(c.size));
        }
        EXPECT_EQ(std::count(h->events.begin(), h->events.end(), "complete"), 1);
        EXPECT_EQ(h->events.back(), "complete");
        // rfind with start 0 can match only at the beginning, so this counts the events that start
        // with "length".
        EXPECT_EQ(std::count_if(h->events.begin(), h->events.end(),
                                [](const std::string& e) { return e.rfind("length", 0) == 0; }),
                  c.announced ? 1 : 0);
    }
}

TEST(WebRequest, HandlerCanStopAnEndlessDownload) {
    WebRequestManager m;
    auto r = WebRequest::Get(Server().Url("/endless"));
    auto handler = std::make_unique<RecordingHandler>(200000);
    RecordingHandler* h = handler.get();
    r->SetDownloadHandler(std::move(handler));
    r->Send(m);
    ASSERT_TRUE(PollUntilDone(m, *r));
    // A stop by the handler has its own result and is not reported as a connection failure or an
    // abort.
    EXPECT_EQ(r->result(), Result::DataProcessingError);
    EXPECT_TRUE(r->isError());
    EXPECT_FALSE(r->error().empty());
    EXPECT_GE(h->body.size(), 200000u);
    // The overshoot is bounded: 200000 + 4 * 65536 = 462144 bytes. A transfer that kept feeding
    // the handler after its false would run past this.
    EXPECT_LT(h->body.size(), 200000u + 65536u * 4);
    EXPECT_EQ(std::count(h->events.begin(), h->events.end(), "complete"), 0);
    EXPECT_EQ(m.activeCount(), 0u);
}

TEST(WebRequest, AbortAndDestructionStopTransfersAtAnyPoint) {
    WebRequestManager m;
    // Abort before Send, and a second Send.
    auto early = WebRequest::Get(Server().Url("/hello"));
    // No manager has seen this request, yet it counts as done at once. Send then throws instead of
    // bringing it back to life.
    early->Abort();
    EXPECT_TRUE(early->isDone());
    EXPECT_EQ(early->result(), Result::Aborted);
    EXPECT_THROW(early->Send(m), std::logic_error);

    // Abort while the transfer runs.
    auto running = WebRequest::Get(Server().Url("/endless"));
    running->Send(m);
    // These polls do not sleep, so how far the transfer has got varies from run to run. Abort has
    // to work at whichever stage it is, and it takes effect without a further Poll.
    for (int i = 0; i < 20; ++i) m.Poll();
    running->Abort();
    EXPECT_EQ(running->result(), Result::Aborted);
    EXPECT_EQ(running->error(), "Request aborted");
    running->Abort();  // twice is harmless
    EXPECT_EQ(m.activeCount(), 0u);

    // A handler that drops its own request in the middle of a chunk.
    class Dropper : public WebDownloadHandler {
    public:
        std::unique_ptr<WebRequest>* owner = nullptr;
        bool ReceiveData(const uint8_t*, int) override {
            // This runs inside Poll, so the request disappears while the manager is still
            // delivering data to it. The handler belonged to that request and may be gone too,
            // which is why nothing after this line uses a member.
            owner->reset();
            return true;
        }
    };
    auto dropped = std::make_unique<std::unique_ptr<WebRequest>>(WebRequest::Get(Server().Url("/endless")));
    auto dropper = std::make_unique<Dropper>();
    // Points at the heap slot that holds the request, not at the request itself, so the test can
    // watch the slot become null.
    dropper->owner = dropped.get();
    (*dropped)->SetDownloadHandler(std::move(dropper));
    (*dropped)->Send(m);
    // PollUntilDone would keep a reference to a request that gets destroyed during the loop, so
    // the loop looks at the slot instead.
    for (int i = 0; i < 10000 && *dropped; ++i) {
        m.Poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(*dropped, nullptr);
    // One more round after the request is gone shows that the manager kept nothing that still
    // refers to it.
    m.Poll();
    EXPECT_EQ(m.activeCount(), 0u);

    // The manager goes first.
    auto orphan = WebRequest::Get(Server().Url("/endless"));
    {
        // Destroyed at the closing brace with the transfer still open. The request outlives it and
        // must end as Aborted without any further Poll.
        WebRequestManager shortLived;
        orphan->Send(shortLived);
        shortLived.Poll();
    }
    EXPECT_EQ(orphan->result(), Result::Aborted);
}

TEST(WebRequest, TimeOutIsMeasuredOnTheInjectedClock) {
    double now = 1000.0;
    // The manager reads the time through this lambda, which captures now by reference. Time for
    // the limit moves only when the test assigns a new value.
    WebRequestManager m([&] { return now; });
    auto r = WebRequest::Get(Server().Url("/slow"));
    r->SetTimeout(30);
    r->Send(m);
    // At least 50 ms of real time pass here while the injected clock stands still, so a limit
    // measured on the wall clock is not involved. The slow route holds its answer far longer than
    // that.
    for (int i = 0; i < 50; ++i) {
        m.Poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_FALSE(r->isDone());
    // Sent at 1000 with a limit of 30, the request has used exactly 30 seconds, which is still
    // allowed. At 1030.001 it has used more and ends.
    now = 1030.0;  // at the limit, not beyond it
    m.Poll();
    EXPECT_FALSE(r->isDone());
    now = 1030.001;
    m.Poll();
    ASSERT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), Result::TimedOut);
    EXPECT_EQ(r->error(), "Request timeout");
    EXPECT_EQ(m.activeCount(), 0u);
}

TEST(WebRequest, AnAnswerThatArrivesAfterTheLimitIsDiscarded) {
    double now = 0;
    WebRequestManager m([&] { return now; });
    auto r = WebRequest::Get(Server().Url("/hello"));
    r->SetTimeout(30);
    r->Send(m);
    std::this_thread::sleep_for(50ms);  // the answer is on its way or in
    // No Poll has run since Send, so a single Poll meets both the answer and the passed limit, and
    // the limit wins. It also shows that time counts from Send: counted from the first Poll,
    // nothing would have elapsed yet.
    now = 31;
    m.Poll();
    ASSERT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), Result::TimedOut);
}

TEST(WebRequest, RefusedConnectionsAndHttpErrorsAreErrorsWithText) {
    // A port with no listener: bound and never listened on.
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port was left at 0 by the braces, so the system picks a free one and getsockname reads
    // it back. The socket stays bound until the request has ended, so no other process can take
    // the port and answer.
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    int port = ntohs(addr.sin_port);

    WebRequestManager m;
    auto refused = WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/");
    refused->Send(m);
    ASSERT_TRUE(PollUntilDone(m, *refused));
    ::close(s);
    EXPECT_EQ(refused->result(), Result::ConnectionError);
    // Leaving out the first letter matches both "Connect" and "connect".
    EXPECT_NE(refused->error().find("onnect"), std::string::npos) << refused->error();
    EXPECT_EQ(refused->responseCode(), 0);

    auto missing = WebRequest::Get(Server().Url("/missing"));
    missing->Send(m);
    ASSERT_TRUE(PollUntilDone(m, *missing));
    // Here a complete HTTP answer arrived, so the failure is a protocol error with a status code,
    // and the error text is the status line. The refused connection above had no answer and
    // reports code 0.
    EXPECT_EQ(missing->result(), Result::ProtocolError);
    EXPECT_EQ(missing->responseCode(), 404);
    EXPECT_EQ(missing->error(), "HTTP/1.1 404 Not Found");

    // A redirect may not lead to the local disk.
    auto redirected = WebRequest::Get(Server().Url("/redirect-file"));
    redirected->Send(m);
    ASSERT_TRUE(PollUntilDone(m, *redirected));
    EXPECT_EQ(redirected->result(), Result::ConnectionError);
    EXPECT_EQ(Text(*redirected), "");

    auto unknown = WebRequest::Get("gopher://127.0.0.1/");
    unknown->Send(m);
    // An unsupported scheme does not throw from Get or Send; it ends through Poll like other
    // failed transfers.
    ASSERT_TRUE(PollUntilDone(m, *unknown));
    EXPECT_EQ(unknown->result(), Result::ConnectionError);
}

TEST(WebRequest, FileUrlsReadLocalData) {
    TempDir dir;
    // The name holds a space, non-ASCII letters and a "#". Put into a URL unescaped, everything
    // from the "#" on would be taken as a fragment.
    const std::string path = dir / "data dir/プリセット#1.db";
    AppFile::CreateDirectories(dir / "data dir");
    AppFile::WriteAllText(path, std::string("SQLite format 3\0", 16));
    // Slashes stay as separators while the space, "#" and "?" are escaped. A relative path is
    // first made absolute from the current directory, as the next check shows.
    EXPECT_EQ(WebRequest::FileUrl("/a b/#?.db"), "file:///a%20b/%23%3F.db");
    EXPECT_EQ(WebRequest::FileUrl("rel.db"), WebRequest::FileUrl(std::filesystem::current_path().string() + "/rel.db"));

    WebRequestManager m;
    auto r = WebRequest::Get(WebRequest::FileUrl(path));
    r->Send(m);
    ASSERT_TRUE(PollUntilDone(m, *r));
    EXPECT_EQ(r->result(), Result::Success) << r->error();
    EXPECT_EQ(Text(*r), std::string("SQLite format 3\0", 16));

    auto missing = WebRequest::Get(WebRequest::FileUrl(dir / "none.db"));
    missing->Send(m);
    ASSERT_TRUE(PollUntilDone(m, *missing));
    // A missing file has no HTTP status, so it counts as a connection error and not as a protocol
    // error.
    EXPECT_EQ(missing->result(), Result::ConnectionError);
    EXPECT_FALSE(missing->error().empty());
}

TEST(WebRequest, HeadersThatCouldSplitTheRequestAreRefused) {
    auto r = WebRequest::Get(Server().Url("/hello"));
    // CR LF ends a header line, so the rest of this value would be read as a header of its own.
    EXPECT_THROW(r->SetRequestHeader("X-A", "v\r\nX-Injected: 1"), std::invalid_argument);
    EXPECT_THROW(r->SetRequestHeader("X-A", std::string("v\0w", 3)), std::invalid_argument);
    EXPECT_THROW(r->SetRequestHeader("Bad Name", "v"), std::invalid_argument);
    EXPECT_THROW(r->SetRequestHeader("", "v"), std::invalid_argument);
    WebRequestManager m;
    r->Send(m);
    // After Send the headers are fixed. This is misuse of the order of calls, hence logic_error,
    // while bad names and values give invalid_argument.
    EXPECT_THROW(r->SetRequestHeader("X-Late", "v"), std::logic_error);
    ASSERT_TRUE(PollUntilDone(m, *r));
}

// Writes a fresh self-signed certificate for 127.0.0.1 and its key.
void WriteSelfSignedCertificate(const std::string& certPath, const std::string& keyPath) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    // A failing ASSERT returns only from this helper, which must return void for that. The calling
    // test is then stopped by its is_valid check.
    ASSERT_NE(key, nullptr);
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    // The name belongs to the certificate and is not freed here. Using it as issuer as well is
    // what makes the certificate self-signed.
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(cert, name);
    // Signing comes last because the signature covers the fields set above. The call returns the
    // signature's size, or 0 on failure.
    ASSERT_GT(X509_sign(cert, key, EVP_sha256()), 0);
    FILE* f = std::fopen(certPath.c_str(), "w");
    PEM_write_X509(f, cert);
    std::fclose(f);
    f = std::fopen(keyPath.c_str(), "w");
    // Without a cipher the key is written unencrypted, so the server can load it with no
    // passphrase.
    PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    X509_free(cert);
    EVP_PKEY_free(key);
}

TEST(WebRequest, AnHttpsPeerWithoutATrustedCertificateIsRefused) {
    TempDir dir;
    WriteSelfSignedCertificate(dir / "cert.pem", dir / "key.pem");
    httplib::SSLServer server((dir / "cert.pem").c_str(), (dir / "key.pem").c_str());
    ASSERT_TRUE(server.is_valid());
    server.Get("/secret",
               [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(1ms);

    WebRequestManager m;
    auto r = WebRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/secret");
    r->Send(m);
    // The outcome is kept and asserted only after the join. An ASSERT that returned here would
    // destroy a joinable std::thread, which terminates the whole test program.
    bool done = PollUntilDone(m, *r);
    server.stop();
    thread.join();
    ASSERT_TRUE(done);
    EXPECT_EQ(r->result(), Result::ConnectionError);
    EXPECT_NE(r->error().find("certificate"), std::string::npos) << r->error();
    EXPECT_EQ(Text(*r), "");
}

TEST(WebRequest, NameLookupsDoNotBlockTheFrame) {
    // Debian's libcurl resolves on its own thread; a build without that would
    // stall Poll on every slow lookup.
    EXPECT_TRUE(WebRequestManager::HasAsyncResolver());
}

}  // namespace
