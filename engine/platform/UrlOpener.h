#pragma once
// Opening an address in the user's browser. Only absolute http and https
// addresses are opened; anything else (file:, javascript:, intent: and the
// like) is refused and logged without its query, which may carry the
// player's data.
//
// The local implementation records every accepted address. In a desktop run
// it can also hand the address to xdg-open, started directly with an
// argument vector (no shell ever sees the text). The application reaches the
// opener through its frame services slot (`FrameServices::urlOpener`), which
// the start-up wiring fills.

#include <string>
#include <vector>

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // Answers whether the address was accepted (and handed on).
    virtual bool OpenURL(const std::string& url) = 0;
};

class LocalUrlOpener : public IUrlOpener {
public:
    enum class Mode { RecordOnly, Launch };
    explicit LocalUrlOpener(Mode mode = Mode::RecordOnly) : mode_(mode) {}

    bool OpenURL(const std::string& url) override;

    const std::vector<std::string>& opened() const { return opened_; }
    int refusedCount() const { return refused_; }

    // http:// or https:// (any letter case) with a host, and no white space
    // or control characters anywhere.
    static bool IsAllowedUrl(const std::string& url);
    // The address without credentials, query and fragment, cut to 200 bytes.
    static std::string RedactForLog(const std::string& url);

private:
    Mode mode_;
    std::vector<std::string> opened_;
    int refused_ = 0;
};
