#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace scoreserver {

// A fixed set of database connections shared by the service's threads: a caller borrows
// one for a statement and gives it back, waiting while all are borrowed.
template <typename Connection>
class ConnectionPool {
public:
    // A borrowed connection, given back when the lease ends.
    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
            : pool_(pool), connection_(std::move(connection)) {}
        ~Lease() { pool_.giveBack(std::move(connection_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        Connection& operator*() const { return *connection_; }
        Connection* operator->() const { return connection_.get(); }

    private:
        ConnectionPool& pool_;
        std::unique_ptr<Connection> connection_;
    };

    // Takes the connections that the pool lends out.
    explicit ConnectionPool(std::vector<std::unique_ptr<Connection>> connections)
        : idle_(std::move(connections)), size_(idle_.size()) {}

    // Borrows an idle connection, waiting for one while all are out.
    Lease borrow() {
        std::unique_lock lock(mutex_);
        returned_.wait(lock, [this] { return !idle_.empty(); });
        std::unique_ptr<Connection> connection = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(connection));
    }
    // How many connections the pool holds in all.
    std::size_t size() const { return size_; }

private:
    void giveBack(std::unique_ptr<Connection> connection) {
        {
            std::lock_guard lock(mutex_);
            idle_.push_back(std::move(connection));
        }
        returned_.notify_one();
    }

    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<Connection>> idle_;
    std::size_t size_;
};

}  // namespace scoreserver
