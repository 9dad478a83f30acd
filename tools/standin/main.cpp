// standin: the stand-in game and content server on 127.0.0.1.
//
//   standin [--port N] [--fixtures DIR] [--security-file PATH] [--plain]
//           [--time "yyyy-MM-dd HH:mm:ss"] [--tutorial-step N]
//       Serves until SIGINT or SIGTERM. The first line on stdout is the bound
//       port, alone (scripts/run and process-level tests read it).
//   standin --fixtures DIR --export OUT   writes the generated lists and
//                                         encrypted copies (make-fixtures)
//   standin --fixtures DIR --check OUT    exits 1 when OUT is stale

#include <pthread.h>
#include <signal.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "base/text/DateTime.h"
#include "tools/standin/StandinServer.h"

namespace {

int Usage(const std::string& problem) {
    std::cerr << "standin: " << problem << "\n"
              << "usage: standin [--port N] [--fixtures DIR] [--security-file PATH] [--plain]\n"
              << "               [--time \"yyyy-MM-dd HH:mm:ss\"] [--tutorial-step N]\n"
              << "               [--export DIR | --check DIR]\n";
    return 2;
}

// Digits only: no sign, no white space, no trailing text.
// A whole number of at most `digits` decimal digits.
std::optional<int> ParseDigits(const std::string& text, size_t digits) {
    if (text.empty() || text.size() > digits) return std::nullopt;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::optional<int> ParseStep(const std::string& text) {
    std::optional<int> n = ParseDigits(text, 9);
    return n && *n > 0 ? n : std::nullopt;
}

std::optional<int> ParsePort(const std::string& text) {
    std::optional<int> n = ParseDigits(text, 5);
    return n && *n <= 65535 ? n : std::nullopt;
}

// The time is sent verbatim as the answers' "server_date_time", so it must
// have exactly the server's form and name a real date.
bool IsServerTime(const std::string& text) {
    static constexpr char kShape[] = "dddd-dd-dd dd:dd:dd";
    if (text.size() != sizeof kShape - 1) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return false;
    }
    return DateTime::TryParse(text).has_value();
}

}  // namespace

int main(int argc, char** argv) {
    StandinServer::Options options;
    options.fixturesDir = "fixtures";
    std::string exportDir, checkDir;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
            return argv[++i];
        };
        try {
            if (a == "--port") {
                std::string v = value();
                std::optional<int> port = ParsePort(v);
                if (!port) return Usage("--port takes a number from 0 (any free port) to 65535, not \"" + v + "\"");
                options.port = *port;
            } else if (a == "--fixtures") {
                options.fixturesDir = value();
            } else if (a == "--security-file") {
                options.securityFile = value();
            } else if (a == "--plain") {
                options.encrypted = false;
            } else if (a == "--time") {
                std::string v = value();
                if (!IsServerTime(v)) return Usage("--time takes a time as \"yyyy-MM-dd HH:mm:ss\", not \"" + v + "\"");
                options.fixedTime = v;
            } else if (a == "--tutorial-step") {
                // New players start in the tutorial at this step.
                std::string v = value();
                std::optional<int> step = ParseStep(v);
                if (!step) return Usage("--tutorial-step takes a step id, not \"" + v + "\"");
                options.newPlayerTutorialStep = *step;
            } else if (a == "--export") {
                exportDir = value();
            } else if (a == "--check") {
                checkDir = value();
            } else {
                return Usage("unknown argument " + a);
            }
        } catch (const std::exception& e) {
            return Usage(e.what());
        }
    }

    // Block the stop signals in every thread; the main thread waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        StandinServer server(options);
        if (!exportDir.empty()) {
            server.world().Export(exportDir);
            return 0;
        }
        if (!checkDir.empty()) {
            auto stale = server.world().StaleExports(checkDir);
            for (const auto& s : stale) std::cerr << "stale: " << checkDir << "/" << s << "\n";
            return stale.empty() ? 0 : 1;
        }
        int port = server.Start();
        std::printf("%d\n", port);
        std::fflush(stdout);
        int sig = 0;
        sigwait(&stopSignals, &sig);
        server.Stop();
    } catch (const std::exception& e) {
        std::cerr << "standin: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
