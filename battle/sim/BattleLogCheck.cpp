/*
 * Runs the log reader over a document with a visitor that stores fault texts and ends the command
 * walk once it has enough.
 */
#include "battle/sim/BattleLogCheck.h"

#include "battle/sim/BattleLogShape.h"

namespace {

// Collects what the reader reports, up to the limit.
class Checker final : public BattleLogVisitor {
public:
    explicit Checker(size_t limit) : limit_(limit) {}

    void Fail(Fault, std::string text) override {
        if (!done()) problems.push_back(std::move(text));
    }
    bool done() const override { return problems.size() >= limit_; }

    std::vector<std::string> problems;

private:
    size_t limit_;
};

}  // namespace

std::vector<std::string> BattleLogCheck::Problems(const AppDataPtr& document, size_t limit) {
    // A limit of 0 would make done() true at once and drop every fault, so a broken log would
    // pass.
    Checker checker(limit == 0 ? 1 : limit);
    BattleLogReader(document).Walk(checker);
    return std::move(checker.problems);
}
