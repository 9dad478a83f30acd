// One signed API call round trip through the request layer on a reused
// loopback connection, beside the same request sent by raw libcurl on a
// reused easy handle (the floor: transport only, no envelope, signature,
// parsing or success chain). And the per-frame cost of polling an idle
// request queue (twelve lines).
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "data/define/AppConfig.h"
#include "data/tree/AppJson.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/ServerAccess.h"

namespace {

// Times one small POST at several depths against an in-process HTTP server that answers each path
// with the same fixed JSON. UseServer has to run before a call is created: on first use it starts
// the server, then it points the development server setting at the server's port and sets an auth
// key. The transfers through the engine are driven by polling the shared web manager on the
// benchmark thread, while the raw curl peer blocks in its own handle. The envelope benchmark hands
// the same JSON straight to the parser, and the idle queue benchmark uses no server.
const char* kAnswer = R"({"common":{"status":200,"master_version":1,"resource_version":1},"action":{"ok":1}})";

struct LoopbackServer {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    LoopbackServer() {
        // Without this, Nagle's algorithm and delayed acknowledgements can hold back small packets
        // and swamp the cost being measured.
        server.set_tcp_nodelay(true);
        server.Post(".*", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kAnswer, "application/json");
        });
        // The system picks a free port. Binding happens here and not on the thread, so the port is
        // known before anyone asks for origin().
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Waits for the listener for at most 2000 sleeps of 1 ms, so a server that fails to start
        // cannot hang the constructor.
        for (int i = 0; i < 2000 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        // stop() makes listen_after_bind return, which lets join() finish. A std::thread destroyed
        // while still joinable would terminate the process.
        server.stop();
        thread.join();
    }
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port); }
};

LoopbackServer& Server() {
    // Built on the first call and kept until process exit, so the benchmarks share one port and
    // thread.
    static LoopbackServer s;
    return s;
}

void UseServer() {
    using namespace DEFINE_APP::ACCESS;
    RegisterServerPathSetting(ServerPathSetting::Development(SERVER_TYPE::DEV01, "bench", Server().origin() + "/api",
                                                             Server().origin() + "/cdn/{0}/{1}/", std::nullopt));
    APP_CONFIG::SERVER_TYPE = SERVER_TYPE::DEV01;
    // The downcast is unchecked: it holds only while the user service really is a StandinUserData.
    static_cast<StandinUserData&>(*NetServices::Get().user).SetAuthKey(std::string(64, 'a'));
}

void BM_ApiRoundTrip(benchmark::State& state) {
    UseServer();
    WebRequestManager& web = NetServices::Get().Web();
    int64_t ok = 0;
    for (auto _ : state) {
        // The callback counts successes into a local by reference, so the call must be finished
        // before this function returns.
        auto call = ApiAccess::Create("present/list", AppValue(),
                                      [&ok](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) { ++ok; });
        call->AccessBefore();
        // Nothing else drives the transfer here: the loop below must keep polling until isDoing()
        // turns false, and AccessEnd comes after that.
        call->AccessStart();
        while (call->isDoing()) web.Poll();
        call->AccessEnd();
    }
    // A call that ends without its success callback leaves ok below the iteration count, which
    // turns the run into an error instead of a misleading time.
    if (ok != state.iterations()) state.SkipWithError("a call failed");
}
// Wall time is what counts, because part of each round trip is spent on the server's thread.
BENCHMARK(BM_ApiRoundTrip)->UseRealTime();

// The engine's web request alone, with the same bytes: what the request
// layer adds is the difference to BM_ApiRoundTrip.
void BM_WebRequestRoundTrip(benchmark::State& state) {
    UseServer();
    auto call = ApiAccess::Create("present/list", AppValue(), nullptr);
    // Body and headers are made once outside the loop, so serialising and signing stay out of the
    // timed part.
    std::string body = AppJson::Serialize(call->MakeRequestParamsData());
    auto headers = call->CreateHeaderInfo();
    std::string url = Server().origin() + "/api/present/list?t=63900000000.123&format=json";
    WebRequestManager& web = NetServices::Get().Web();
    for (auto _ : state) {
        // The request object and its copy of the body are made anew each time, so both belong to
        // the measured cost.
        auto request = WebRequest::Post(url, std::vector<uint8_t>(body.begin(), body.end()));
        for (const auto& [k, v] : headers) request->SetRequestHeader(k, v);
        request->Send(web);
        while (!request->isDone()) web.Poll();
        if (request->isError()) state.SkipWithError("request failed");
    }
}
BENCHMARK(BM_WebRequestRoundTrip)->UseRealTime();

// The request layer's own work per call, without a transfer: a new call,
// its body and signature as JSON text, and the answer parsed into the
// envelope.
void BM_EnvelopeBuildAndParse(benchmark::State& state) {
    UseServer();
    for (auto _ : state) {
        auto call = ApiAccess::Create("present/list", AppValue(), nullptr);
        std::string body = AppJson::Serialize(call->MakeRequestParamsData());
        benchmark::DoNotOptimize(body);
        call->CheckData(AccessBytes{}, std::string(kAnswer));
        benchmark::DoNotOptimize(call->serverResult->isOk);
        // Argument 0 stops after parsing and argument 1 also runs the success chain; the
        // difference between the two rows is that chain's cost.
        if (state.range(0)) call->OnSuccess();
    }
}
BENCHMARK(BM_EnvelopeBuildAndParse)->Arg(0)->Arg(1);

// libcurl may deliver one answer in several pieces, hence the append. Returning anything other
// than size * n would abort the transfer.
size_t Collect(char* data, size_t size, size_t n, void* out) {
    static_cast<std::string*>(out)->append(data, size * n);
    return size * n;
}

void BM_ApiRoundTripPeerRawCurl(benchmark::State& state) {
    UseServer();
    // The same bytes our layer sends, built once.
    auto call = ApiAccess::Create("present/list", AppValue(), nullptr);
    std::string body = AppJson::Serialize(call->MakeRequestParamsData());
    std::string url = Server().origin() + "/api/present/list?t=63900000000.123&format=json";
    curl_global_init(CURL_GLOBAL_DEFAULT);
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    // curl_slist_append copies the text, so the temporary string may die at once. The list itself
    // must outlive the transfers and is freed after the loop.
    for (const auto& [k, v] : call->CreateHeaderInfo()) headers = curl_slist_append(headers, (k + ": " + v).c_str());
    std::string answer;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    // libcurl keeps this pointer without copying, so body must stay alive and unchanged until the
    // last perform.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    for (auto _ : state) {
        // Collect only appends, so without the clear the answers would pile up over the
        // iterations.
        answer.clear();
        if (curl_easy_perform(easy) != CURLE_OK) state.SkipWithError("curl failed");
        benchmark::DoNotOptimize(answer);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
}
BENCHMARK(BM_ApiRoundTripPeerRawCurl)->UseRealTime();

void BM_IdleQueueFrame(benchmark::State& state) {
    Engine engine;
    SceneObject* root = SceneObject::Create("SceneRoot");
    AccessMonoManager* queue = root->AddComponent<AccessMonoManager>();
    // StepFrame is called directly and not through the engine, so only the queue's own frame work
    // is timed.
    for (auto _ : state) queue->StepFrame();
    state.counters["lines"] = static_cast<double>(queue->accessComponentArray().size());
}
BENCHMARK(BM_IdleQueueFrame);

}  // namespace
BENCHMARK_MAIN();
