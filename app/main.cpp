// Placeholder entry point until the engine's frame loop lands: parses the
// command line and exits cleanly.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("usage: client [--headless] [--data-dir DIR] [--server URL] [--frames N]");
            return 0;
        }
    }
    std::puts("client: engine not built yet; nothing to run");
    return 0;
}
