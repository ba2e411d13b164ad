/*
 * Builds a throwaway PostgreSQL server and drives it through its command-line programs, which
 * runAs() runs under the unprivileged account. The constructor finds the programs, makes the
 * folder, runs initdb and picks a port before start(), which needs all of these. Data, socket and
 * logs share one folder, so the destructor has a single thing to remove once kill() has stopped
 * the server. A failed setup, start or query throws, where possible with the program's own output.
 */
#include "support/PostgresServer.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace testsupport {

namespace {

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::filesystem::path postgresBinaries() {
    if (const char* bin = std::getenv("TEPORA_PG_BIN")) return bin;
    std::filesystem::path best;
    std::error_code ec;
    // When this folder is missing, ec is set and the loop gets no entries. The result is then
    // empty and the constructor throws.
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
        std::filesystem::path bin = entry.path() / "bin";
        if (std::filesystem::exists(bin / "initdb") && (best.empty() || bin > best)) best = bin;
    }
    return best;
}

int freeLoopbackPort() {
    // Below the range of ports that outgoing connections get, so that the port is still free
    // when a stopped server starts again on it.
    int low = 0;
    std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> low;
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        // With Linux's usual lower bound of 32768 this draws from 10000 to 32767. An unreadable
        // range leaves low at 0, and port 0 lets the kernel choose, which is why getsockname()
        // reads the port back. A taken port fails bind() and the next attempt draws another.
        int wanted = low > 11000 ? std::uniform_int_distribution<int>(10000, low - 1)(random) : 0;
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(wanted));
        socklen_t length = sizeof address;
        int port = 0;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        ::close(fd);
        if (port > 0) return port;
    }
    return 0;
}

PostgresServer::PostgresServer() : account_(unprivilegedAccount()), bin_(postgresBinaries()) {
    if (bin_.empty())
        throw std::runtime_error("no PostgreSQL server programs (scripts/bootstrap installs them)");
    // Under /tmp, not the clone's temp folder: the account must reach it through every parent.
    std::string pattern = "/tmp/tepora-pg-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    // mkdtemp() opens the folder to its creator alone (mode 0700), so the account could not enter
    // it without this.
    if (::chown(folder_.c_str(), account_.uid, account_.gid) != 0) throw std::runtime_error("chown failed");
    const std::string log = (folder_ / "setup.log").string();
    // Trust authentication is why uri() carries no password.
    if (runAs(account_,
              {tool("initdb"), "-D", (folder_ / "data").string(), "-U", "tepora", "--auth=trust", "--no-sync",
               "-E", "UTF8", "--locale=C"},
              log) != 0)
        throw std::runtime_error("initdb failed: " + readAll(log));
    port_ = freeLoopbackPort();
    start();
}

PostgresServer::~PostgresServer() {
    kill();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

std::string PostgresServer::tool(const std::string& name) const { return (bin_ / name).string(); }

void PostgresServer::start() {
    const std::string log = (folder_ / "setup.log").string();
    // The default socket folder may be closed to the account. Running without fsync still survives
    // kill(), because written data stays in the system's cache when only the process dies.
    std::string options = "-c listen_addresses=127.0.0.1 -p " + std::to_string(port_) + " -k " +
                          folder_.string() + " -c fsync=off";
    if (runAs(account_,
              {tool("pg_ctl"), "-D", (folder_ / "data").string(), "-o", options, "-l",
               (folder_ / "server.log").string(), "-w", "-t", "30", "start"},
              log) != 0)
        throw std::runtime_error("pg_ctl start failed: " + readAll(folder_ / "server.log"));
}

void PostgresServer::kill() {
    // Immediate mode skips the shutdown checkpoint, so the next start() goes through crash
    // recovery. The exit code is ignored, as the destructor also comes here after a test has
    // already stopped the server.
    runAs(account_, {tool("pg_ctl"), "-D", (folder_ / "data").string(), "-m", "immediate", "-w", "stop"},
          (folder_ / "setup.log").string());
}

std::string PostgresServer::uri(const std::string& database) const {
    return "postgresql://tepora@127.0.0.1:" + std::to_string(port_) + "/" + database;
}

std::string PostgresServer::createDatabase(const std::string& name) {
    query("CREATE DATABASE " + name);
    return uri(name);
}

std::string PostgresServer::query(const std::string& sql, const std::string& database) {
    const std::filesystem::path out = folder_ / "query.out";
    // runAs() appends to its log, so an earlier answer would otherwise stand in front of the new
    // one.
    std::filesystem::remove(out);
    int code =
        runAs(account_,
              {tool("psql"), "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-d", uri(database), "-c", sql},
              out.string());
    std::string text = readAll(out);
    // Standard error went to the same file, so text holds psql's message here.
    if (code != 0) throw std::runtime_error("psql failed: " + text);
    return text;
}

}  // namespace testsupport
