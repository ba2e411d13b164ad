// A request target sent to the leaderboard service by anyone on the network: the
// handler must answer with a status, never leak the write code into what it logs,
// and only ever reply rows of "name|score".
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "scoreserver/ScoreDatabase.h"
#include "scoreserver/ScoreHandler.h"

namespace {

const scoreserver::Board kBoard{"pub-board", "wr1te-c0de"};

bool printable(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

// Each line "name|score": one bar, a whole number after it.
bool rowsOnly(std::string_view body) {
    while (!body.empty()) {
        const auto end = body.find('\n');
        if (end == std::string_view::npos) return false;
        const std::string_view line = body.substr(0, end);
        const auto bar = line.find('|');
        if (bar == std::string_view::npos || line.find('|', bar + 1) != std::string_view::npos) return false;
        if (line.substr(bar + 1).find_first_not_of("-0123456789") != std::string_view::npos) return false;
        body.remove_prefix(end + 1);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view target(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto database = scoreserver::ScoreDatabase::open({}, {}, error);
    fuzzCheck(database != nullptr, "no in-memory score database");
    database->add(kBoard.publicCode, "Ana", 12, error);
    scoreserver::ScoreHandler handler(scoreserver::BoardList({kBoard}), *database);

    const std::string logged = handler.loggable(target);
    fuzzCheck(printable(logged), "a logged target holds control bytes");
    fuzzCheck(logged.find(kBoard.privateCode) == std::string::npos, "the write code reached the log");

    const scoreserver::Reply reply = handler.handle(target);
    fuzzCheck(reply.status >= 200 && reply.status < 600, "a reply without an HTTP status");
    const std::string_view path = target.substr(0, target.find('?'));
    if (reply.status == 200 && path.find("/pipe/") != std::string_view::npos)
        fuzzCheck(rowsOnly(reply.body), "a row reply that is not name|score lines");
    // A second read after whatever the first request stored.
    const scoreserver::Reply rows = handler.handle("/lb/pub-board/pipe/100");
    fuzzCheck(rows.status == 200 && rowsOnly(rows.body), "rows unreadable after a request");
    return 0;
}
