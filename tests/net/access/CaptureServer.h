#pragma once
// A loopback server that records every request exactly as it arrived and
// answers from a script (one answer per request; the last repeats).

#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct CapturedRequest {
    std::string path;
    std::string t;
    std::string format;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string Header(const std::string& name) const {
        for (const auto& [k, v] : headers)
            if (k == name) return v;
        return "";
    }
    bool HasHeader(const std::string& name) const {
        for (const auto& h : headers)
            if (h.first == name) return true;
        return false;
    }
};

class CaptureServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
    };

    explicit CaptureServer(std::vector<Answer> script) : script_(std::move(script)) {
        server_.set_keep_alive_max_count(1);
        server_.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            CapturedRequest c;
            c.path = req.path;
            c.t = req.get_param_value("t");
            c.format = req.get_param_value("format");
            for (const auto& [k, v] : req.headers) c.headers.emplace_back(k, v);
            c.body = req.body;
            requests_.push_back(c);
            const Answer& a = script_[std::min(requests_.size() - 1, script_.size() - 1)];
            res.status = a.status;
            if (!a.body.empty()) res.set_content(a.body, "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 2000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~CaptureServer() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<CapturedRequest> requests() {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

private:
    httplib::Server server_;
    std::vector<Answer> script_;
    std::vector<CapturedRequest> requests_;
    std::mutex mutex_;
    std::thread thread_;
    int port_ = 0;
};
