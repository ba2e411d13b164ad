#pragma once

#include <filesystem>
#include <string>

#include "support/Unprivileged.h"

namespace testsupport {

// A real PostgreSQL server for one test: initdb into a fresh folder under /tmp owned by
// the unprivileged account, started with pg_ctl on a free loopback port with its socket
// in that folder, and stopped (immediately) and removed on destruction. Throws when the
// server binaries are missing or it does not start.
class PostgresServer {
public:
    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // "postgresql://tepora@127.0.0.1:PORT/DATABASE".
    std::string uri(const std::string& database = "postgres") const;
    // Creates an empty database named name; its URI.
    std::string createDatabase(const std::string& name);
    // Runs sql on database through psql; its output (unaligned, tuples only).
    std::string query(const std::string& sql, const std::string& database = "postgres");
    // Stops the server now (as a crash would); start() brings it back on the same port.
    void kill();
    // Starts the stopped server again.
    void start();
    int port() const { return port_; }

private:
    std::string tool(const std::string& name) const;

    Account account_;
    std::filesystem::path folder_;
    std::filesystem::path bin_;
    int port_ = 0;
};

// The folder of PostgreSQL's server programs (initdb, pg_ctl): $TEPORA_PG_BIN, or the
// newest under /usr/lib/postgresql; empty when none is installed.
std::filesystem::path postgresBinaries();

// A TCP port on 127.0.0.1 that was free a moment ago, outside the range of outgoing connections.
int freeLoopbackPort();

}  // namespace testsupport
