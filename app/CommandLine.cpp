/*
 * Turns the program's arguments into a CommandLine value, or throws std::invalid_argument at the
 * first one it can't accept. Parse goes through the arguments once from left to right; a flag that
 * takes a value consumes the next argument through a small lambda, and numbers go through
 * ParseCount. Values are checked one by one, not against each other, and a flag given again
 * replaces what it set before. Usage holds the help text, written by hand apart from the list of
 * walks that Parse accepts.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <stdexcept>
#include <vector>

#include "frame/nav/AppDisplayOptions.h"

namespace {

// Reads a whole number from 0 up to the int64_t limit; the flag is passed in only for the error
// message.
int64_t ParseCount(const std::string& flag, const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // All three tests are needed: ec catches an empty text, a leading plus or blank, and a number
    // too large; ptr short of end catches trailing characters, as in "12x", where reading stops
    // after 12; and the last one refuses "-1", which parses well.
    if (ec != std::errc() || ptr != end || value < 0)
        throw std::invalid_argument(flag + " expects a non-negative whole number, got \"" + text + "\"");
    return value;
}

}  // namespace

// One string literal joined from its lines, so the pointer stays valid for the whole run. A walk
// added to kWalks in Parse needs its own line here, as nothing ties the two together.
const char* CommandLine::Usage() {
    return "usage: client [options]\n"
           "To play, run it with --window against a server (scripts/run does, where there is a display):\n"
           "  the mouse is the finger: click to tap, drag to swipe, hold the button for a long press;\n"
           "  Escape is the device's back key; closing the window quits.\n"
           "By hand: build/tools/standin/standin --port 8080 --fixtures fixtures, then\n"
           "  build/client --window --server http://127.0.0.1:8080\n"
           "options:\n"
           "  --help               show this text\n"
           "  --headless           draw nothing unless asked (the default)\n"
           "  --window             open a window, show every frame and play until it is closed\n"
           "  --frames N           run N frames, then quit\n"
           "  --screenshot FILE    write the last frame as PNG (no display needed)\n"
           "  --data-dir DIR       where the client keeps its data (else APP_DATA_DIR, else the XDG data dir)\n"
           "  --server URL         the game and content server (for example http://127.0.0.1:8080)\n"
           "  --security-file FILE the deployment's security settings\n"
           "  --walk startup       tap through splash, title, agreement, login and prepare to home; fails if stalled\n"
           "  --walk tutorial      the same, then through the tutorial to home once it is over\n"
           "  --walk shop          the start-up walk, then the shop from home: the birthday gate, a purchase and a restore\n"
           "  --walk cards         the start-up walk, then the card page from home: lists, a detail, an enhancement, the album\n"
           "  --walk teams         the start-up walk, then the team editor from the card page: a build, a save, lending\n"
           "  --walk home          the start-up walk, then the home screen: news, next character, idle zoom, profile, team\n"
           "  --walk menus         the start-up walk, then the sidebar and the main menu: settings, questions, close\n"
           "  --walk chara         the start-up walk, then the chara screens: list, profile, gift, notices, grow board\n"
           "  --walk quest-select  the start-up walk, then the quest area map: drag, a spot's list, stamina recovery\n"
           "  --walk story         the start-up walk, then a story episode from the menus: auto, log, settings, skip\n"
           "  --walk versus        the start-up walk, then the versus page by its id: matching, battle, result, back\n"
           "  --walk quest         the start-up walk, then the quest board: auto play over the first zone's waves\n"
           "  --walk rewards       the start-up walk, then the present box, missions, an exchange and the item list\n"
           "  --walk quest-start   the start-up walk, then a quest's skip to its result and its start onto the board\n"
           "  --walk event         the start-up walk, then the event page by its navigation data: top, ranking, rewards, back\n"
           "  --walk room          the start-up walk, then the room from the footer: the sofa, a lift, the menu, the cut-away, a purchase, back\n"
           "  --walk gacha         the start-up walk, then the gacha list: a seeded ten-card draw, then one by ticket\n"
           "  --walk settings      the start-up walk, then the settings: every slider, mute and choice changed and read back\n"
           "  --walk first-play    the start-up walk, then every quest the area map offers, started and played to its result\n"
           "  --screenshot-dir DIR with --walk, write one picture per screen into DIR\n"
           "  --quests ID,ID       with --walk first-play, play only these of the offered quests, in this order\n"
           "  --dev-quest-harness  development builds: the start-up walk, then the development board of quest 1101\n";
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine c;
    for (size_t i = 0; i < args.size(); ++i) {
        // This reference stays on the flag even after value() has moved i on to the next argument.
        const std::string& a = args[i];
        // Takes the next argument and steps i over it, so the loop doesn't read it as a flag. With
        // --frames 10 --window, i goes from 0 to 1 to fetch "10", and the loop goes on at 2. Only
        // a missing argument is an error: one that starts with dashes is taken as the value.
        auto value = [&](const char* flag) -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(std::string(flag) + " needs a value");
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument later in the line still throws.
            c.help = true;
        } else if (a == "--headless") {
            // The two flags are set as opposites in both branches, so whichever of --headless and
            // --window comes last wins.
            c.headless = true;
            c.window = false;
        } else if (a == "--window") {
            c.window = true;
            c.headless = false;
        } else if (a == "--frames") {
            // Zero is accepted and differs from leaving the flag out, which keeps -1; -1 itself
            // can't be typed, as ParseCount refuses it.
            c.frames = ParseCount(a, value("--frames"));
        } else if (a == "--screenshot") {
            c.screenshotPath = value("--screenshot");
        } else if (a == "--data-dir") {
            c.dataDir = value("--data-dir");
            // An empty directory would silently mean the default one.
            if (c.dataDir.empty()) throw std::invalid_argument("--data-dir needs a directory, not an empty text");
        } else if (a == "--server") {
            c.serverUrl = value("--server");
            // A search from the end limited to position 0 matches only at the start, so this is a
            // prefix test, and it is case-sensitive. The slashes at the end are dropped
            // afterwards, however many there are.
            if (c.serverUrl.rfind("http://", 0) != 0 && c.serverUrl.rfind("https://", 0) != 0)
                throw std::invalid_argument("--server expects an http:// or https:// address");
            while (!c.serverUrl.empty() && c.serverUrl.back() == '/') c.serverUrl.pop_back();
        } else if (a == "--walk") {
            c.walk = value("--walk");
            static const std::vector<std::string> kWalks = {
                "startup",      "tutorial", "shop",  "cards",    "home",      "menus",   "chara",
                "quest-select", "story",    "teams", "versus",   "quest",     "rewards", "quest-start",
                "event",        "gacha",    "room",  "settings", "first-play"};
            // The name must match exactly. It is already stored in c by now, but the throw
            // discards c.
            if (std::find(kWalks.begin(), kWalks.end(), c.walk) == kWalks.end()) {
                std::string known;
                // Joins the names for the message: nothing before the first, " and " before the
                // last, a comma before the others, as in "a", "b" and "c". This i hides the
                // argument index outside, which keeps its value.
                for (size_t i = 0; i < kWalks.size(); ++i)
                    known += (i == 0 ? "" : i + 1 == kWalks.size() ? " and " : ", ") + ("\"" + kWalks[i] + "\"");
                throw std::invalid_argument("--walk knows only " + known);
            }
        } else if (a == "--dev-quest-harness") {
            // The development board is registered only where the development battle is.
            if (!AppDisplayOptions::isTestBattleAvailable)
                throw std::invalid_argument("--dev-quest-harness exists only in development builds");
            // This name is not in kWalks, so --walk refuses it and this flag is the one way to set
            // it. As both write c.walk, the later of the two wins.
            c.walk = "quest-harness";
        } else if (a == "--quests") {
            const std::string& list = value("--quests");
            // A second --quests starts the list afresh and does not add to the first.
            c.quests.clear();
            // The loop also runs with at equal to the size, so an empty last piece is still parsed
            // and refused. "1101,1102" has 9 characters: the pieces start at 0 and 5, then at
            // becomes 10 and the loop ends. "1101," has 5: at becomes 5, the piece is empty and
            // ParseCount throws. An empty list fails the same way on the first pass.
            for (size_t at = 0; at <= list.size();) {
                // Without a further comma find returns npos, which min brings down to the end of
                // the text.
                const size_t comma = std::min(list.find(',', at), list.size());
                const int64_t id = ParseCount(a, list.substr(at, comma - at));
                // ParseCount has already refused negative numbers; this adds zero and whatever
                // would not fit the cast below.
                if (id <= 0 || id > INT32_MAX)
                    throw std::invalid_argument("--quests expects quest ids separated by commas, got \"" + list + "\"");
                // Order and repeats are kept as typed.
                c.quests.push_back(static_cast<int32_t>(id));
                at = comma + 1;
            }
        } else if (a == "--screenshot-dir") {
            // Accepted without --walk too, since the flags may come in either order and Parse does
            // not compare them.
            c.screenshotDir = value("--screenshot-dir");
        } else if (a == "--security-file") {
            c.securityFile = value("--security-file");
        } else {
            // Catches stray words and also the joined form "--frames=10", as a flag and its value
            // must be separate arguments.
            throw std::invalid_argument("unknown argument \"" + a + "\"");
        }
    }
    // Flags that were not given leave the defaults of the struct, so an empty command line means
    // headless with frames at -1.
    return c;
}
