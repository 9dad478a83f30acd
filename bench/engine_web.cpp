// The per-frame cost of polling web requests that are waiting for an answer,
// beside libcurl's own multi step over the same number of transfers (the
// floor our layer adds to). The peer is a loopback socket that accepts
// connections into its backlog and never answers, so every transfer stays in
// flight.
#include "engine/web/WebRequest.h"

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct SilentPeer {
    int fd = -1;
    int port = 0;
    SilentPeer() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd, 4096);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
    }
    ~SilentPeer() { ::close(fd); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/wait"; }
};

void BM_PollWaitingRequests(benchmark::State& state) {
    SilentPeer peer;
    WebRequestManager manager([] { return 0.0; });
    std::vector<std::unique_ptr<WebRequest>> requests;
    for (int i = 0; i < state.range(0); ++i) {
        requests.push_back(WebRequest::Get(peer.Url()));
        requests.back()->SetTimeout(30);
        requests.back()->Send(manager);
    }
    for (int i = 0; i < 50; ++i) manager.Poll();  // connections made, requests written
    for (auto _ : state) manager.Poll();
    state.counters["requests"] = static_cast<double>(manager.activeCount());
}
BENCHMARK(BM_PollWaitingRequests)->Arg(1)->Arg(16)->Arg(64);

size_t Discard(char*, size_t size, size_t nmemb, void*) { return size * nmemb; }

void BM_CurlMultiPerform(benchmark::State& state) {
    SilentPeer peer;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    CURLM* multi = curl_multi_init();
    std::vector<CURL*> easies;
    std::string url = peer.Url();
    for (int i = 0; i < state.range(0); ++i) {
        CURL* e = curl_easy_init();
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Discard);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_multi_add_handle(multi, e);
        easies.push_back(e);
    }
    int running = 0;
    for (int i = 0; i < 50; ++i) curl_multi_perform(multi, &running);
    for (auto _ : state) {
        curl_multi_perform(multi, &running);
        benchmark::DoNotOptimize(running);
    }
    state.counters["requests"] = running;
    for (CURL* e : easies) {
        curl_multi_remove_handle(multi, e);
        curl_easy_cleanup(e);
    }
    curl_multi_cleanup(multi);
}
BENCHMARK(BM_CurlMultiPerform)->Arg(1)->Arg(16)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
