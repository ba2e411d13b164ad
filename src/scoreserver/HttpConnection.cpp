/*
 * Runs one client's socket as a cycle of asynchronous steps: processBuffered takes a head out of
 * in_ or has readMore fetch more, dispatch gets the answer from memory or a worker, send and
 * writeOut write it, and onWritten goes back to processBuffered or lingers and closes. phase_
 * names the step under way, and completion handlers check it because close() can come in between.
 * Only the handler call in dispatch runs on a worker; the rest stays on the connection's thread,
 * so the fields need no lock. Pending reads, writes and worker tasks hold the shared pointer that
 * keeps the object alive.
 */
#include "scoreserver/HttpConnection.h"

#include <unistd.h>

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <exception>

#include "scoreserver/RequestHeadParser.h"

namespace scoreserver {

namespace {

namespace asio = boost::asio;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kReadChunk = 16 * 1024;
// Room for the largest head allowed and the start of a pipelined one after it.
constexpr std::size_t kMaxBuffered = RequestHeadScanner::kMaxHeadBytes + 4 * 1024;
constexpr std::size_t kFileChunk = 64 * 1024;
// A buffer this large is given back once it is empty.
constexpr std::size_t kKeptCapacity = 4 * 1024;
// After a refusal, what the client still sends is read and dropped for this long, so that
// closing with unread bytes does not reset the connection before the reply is read.
constexpr auto kLinger = std::chrono::milliseconds(1000);
constexpr auto kLingerWhileStopping = std::chrono::milliseconds(200);
constexpr std::size_t kMaxLingerBytes = 256 * 1024;

// Rounds up to whole seconds: 1500 ms gives (1500 + 999) / 1000 = "2 s", and 1 ms gives "1 s"
// rather than "0 s".
std::string seconds(std::chrono::milliseconds ms) { return std::to_string((ms.count() + 999) / 1000) + " s"; }

}  // namespace

HttpConnection::HttpConnection(asio::ip::tcp::socket socket, std::string address, std::string clientKey,
                               ConnectionContext& context)
    : socket_(std::move(socket)),
      timer_(socket_.get_executor()),
      address_(std::move(address)),
      clientKey_(std::move(clientKey)),
      context_(context) {}

void HttpConnection::start() {
    boost::system::error_code ec;
    // Replies go out in one write anyway; this keeps a file's later chunks from waiting too.
    socket_.set_option(asio::ip::tcp::no_delay(true), ec);
    processBuffered();
}

// With a request under way only the flag is set; onWritten reads it after the last byte and
// closes, leaving pipelined requests unanswered.
void HttpConnection::stop() {
    if (phase_ == Phase::Waiting || phase_ == Phase::Lingering) close();
    else closeAfterReply_ = true;
}

// The phase is checked first and set at once, so later calls do nothing and context_.closed, which
// lowers the connection count, runs a single time.
void HttpConnection::close() {
    if (phase_ == Phase::Closed) return;
    phase_ = Phase::Closed;
    ++timerGeneration_;
    timer_.cancel();
    boost::system::error_code ec;
    socket_.close(ec);
    file_ = FileHandle();
    context_.closed(*this);
}

// Replaces the deadline before it. Cancelling cannot call back a timeout handler that is already
// queued, so each handler carries the generation it was armed with and does nothing once that has
// moved on. The weak pointer keeps a waiting timer from holding the connection alive.
void HttpConnection::arm(Clock::time_point deadline) {
    timer_.expires_at(deadline);
    timer_.async_wait([weak = weak_from_this(), generation = ++timerGeneration_](const boost::system::error_code& ec) {
        auto self = weak.lock();
        if (!self || ec || generation != self->timerGeneration_) return;
        self->onTimeout();
    });
}

std::string_view HttpConnection::buffered() const {
    return std::string_view(in_).substr(0, readingFrom_ == kNotReading ? in_.size() : readingFrom_);
}

// An unfinished head is logged as 408, but no reply is sent; an idle connection, or one stuck in
// writing or lingering, is closed without a log line.
void HttpConnection::onTimeout() {
    if (phase_ == Phase::Waiting && !buffered().empty()) {
        std::string method, target;
        roughRequestLine(buffered(), method, target);
        context_.log.request(address_, method, target, 408,
                             "request head not complete within " + seconds(context_.limits.headTimeout));
    }
    close();
}

// Grows in_ before the read and lets the socket write straight into the new room; onRead then cuts
// it to what came. With 100 bytes held, in_ grows to 16484, and a read of 50 leaves 150. Until
// then readingFrom_ marks where real data ends, and in_ must not be resized by other code.
void HttpConnection::readMore() {
    std::size_t before = in_.size();
    std::size_t room = std::min(kReadChunk, kMaxBuffered - before);
    in_.resize(before + room);
    readingFrom_ = before;
    socket_.async_read_some(asio::buffer(in_.data() + before, room),
                            [self = shared_from_this(), before](const boost::system::error_code& ec, std::size_t n) {
                                self->onRead(ec, n, before);
                            });
}

void HttpConnection::onRead(const boost::system::error_code& ec, std::size_t bytes, std::size_t before) {
    in_.resize(before + bytes);
    readingFrom_ = kNotReading;
    if (phase_ == Phase::Closed) return;
    if (ec) {
        close();  // the client went away (or closed its side): nothing left to answer
        return;
    }
    processBuffered();
}

void HttpConnection::processBuffered() {
    if (phase_ != Phase::Waiting) return;
    if (context_.stopping) {
        close();
        return;
    }
    if (in_.empty()) {
        // clear() and erase() keep the capacity, so an idle connection swaps a large buffer away
        // while it waits.
        if (in_.capacity() > kKeptCapacity) std::string().swap(in_);
        arm(Clock::now() + context_.limits.idleTimeout);
        readMore();
        return;
    }
    // The head's deadline runs from its first byte, whatever the client sends after it.
    if (!headClockRunning_) {
        headClockRunning_ = true;
        arm(Clock::now() + context_.limits.headTimeout);
    }
    switch (scanner_.scan(in_)) {
        case RequestHeadScanner::State::Incomplete: return readMore();
        case RequestHeadScanner::State::LineTooLong: return refuseHead(414, "request line over 8 KB");
        case RequestHeadScanner::State::HeadersTooLarge: return refuseHead(431, "request headers over 32 KB");
        case RequestHeadScanner::State::Complete: break;
    }
    HttpRequest request;
    ParsedHead parsed = parseRequestHead(std::string_view(in_).substr(0, scanner_.headBytes()), request);
    // request has its own copies in strings, so the head can go. Pipelined bytes move to the
    // front, where the reset scanner starts afresh and the next head gets its own deadline.
    in_.erase(0, scanner_.headBytes());
    scanner_.reset();
    headClockRunning_ = false;
    if (parsed.refusal != 0) {
        context_.log.request(address_, request.method, request.target, parsed.refusal, parsed.problem);
        closeAfterReply_ = true;
        return send(HttpResponse::text(parsed.refusal, parsed.problem));
    }
    if (!parsed.keepAlive || !context_.limits.keepAlive) closeAfterReply_ = true;
    request.remoteAddress = address_;
    request.clientKey = clientKey_;
    dispatch(std::move(request));
}

// The end of a refused head is unknown, so the bytes after it cannot be read as a next request:
// the buffer is dropped and the connection ends with the reply.
void HttpConnection::refuseHead(int status, const std::string& reason) {
    std::string method, target;
    roughRequestLine(in_, method, target);
    context_.log.request(address_, method, target, status, reason);
    in_.clear();
    closeAfterReply_ = true;
    send(HttpResponse::text(status, reason));
}

// No deadline runs while a worker has the request. An answer from memory is sent right here on the
// network thread, without the trip through the worker queue.
void HttpConnection::dispatch(HttpRequest request) {
    phase_ = Phase::Working;
    ++timerGeneration_;
    timer_.cancel();
    if (context_.fromMemory) {
        if (std::optional<HttpResponse> kept = context_.fromMemory(request)) return send(std::move(*kept));
    }
    asio::post(context_.workers, [self = shared_from_this(), request = std::move(request)]() mutable {
        HttpResponse response;
        try {
            response = self->context_.handler(request);
        } catch (const std::exception& e) {
            self->context_.log.request(self->address_, request.method, request.target, 500, e.what());
            response = HttpResponse::text(500, "internal error");
        }
        // The reply is handed back to the connection's thread, as send() changes fields that a
        // worker must not touch.
        asio::post(self->socket_.get_executor(),
                   [self, response = std::move(response)]() mutable { self->send(std::move(response)); });
    });
}

void HttpConnection::send(HttpResponse response) {
    // The connection may have been closed while the worker ran; its reply is then dropped.
    if (phase_ == Phase::Closed) return;
    if (context_.stopping) closeAfterReply_ = true;
    // Must come before the file is moved out below, since contentLength() looks at response.file
    // to choose between fileSize and the body's size.
    out_ = responseHead(response, closeAfterReply_);
    fileSent_ = fileSize_ = 0;
    if (!response.headOnly) {
        if (response.file.get() >= 0) {
            file_ = std::move(response.file);
            fileSize_ = response.fileSize;
        } else {
            out_ += response.body;
        }
    }
    phase_ = Phase::Writing;
    writeOut();
}

// Sends out_ plus at most one chunk of the file, and onWritten calls it again until fileSent_
// reaches fileSize_. A file of 150 KB goes out as 64, 64 and 22 KB, so memory use does not grow
// with the file. pread takes its offset from fileSent_, which also counts short reads correctly.
void HttpConnection::writeOut() {
    // The head and the first part of a file go out together.
    if (file_.get() >= 0 && fileSent_ < fileSize_) {
        std::size_t before = out_.size();
        std::size_t want = std::min(kFileChunk, fileSize_ - fileSent_);
        out_.resize(before + want);
        ssize_t n = ::pread(file_.get(), out_.data() + before, want, static_cast<off_t>(fileSent_));
        if (n <= 0) {
            // A file cut short while it is sent ends the connection rather than sending junk.
            close();
            return;
        }
        out_.resize(before + static_cast<std::size_t>(n));
        fileSent_ += static_cast<std::size_t>(n);
    }
    // Armed anew for each chunk, so the limit applies to one write and not to a whole large file.
    arm(Clock::now() + context_.limits.writeTimeout);
    asio::async_write(socket_, asio::buffer(out_),
                      [self = shared_from_this()](const boost::system::error_code& ec, std::size_t) {
                          self->onWritten(ec);
                      });
}

void HttpConnection::onWritten(const boost::system::error_code& ec) {
    if (phase_ == Phase::Closed) return;
    if (ec) {
        close();
        return;
    }
    out_.clear();
    if (file_.get() >= 0 && fileSent_ < fileSize_) return writeOut();
    file_ = FileHandle();
    if (out_.capacity() > kKeptCapacity) std::string().swap(out_);
    if (closeAfterReply_) return lingerThenClose();
    // Waiting must be set first, because processBuffered returns at once in other phases. It may
    // find a pipelined request already in in_.
    phase_ = Phase::Waiting;
    processBuffered();
}

// Shuts down only the sending side, so the client sees the end of the reply, then reads and drops
// input until the client closes, the byte limit is passed or the timer fires.
void HttpConnection::lingerThenClose() {
    phase_ = Phase::Lingering;
    boost::system::error_code ec;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_send, ec);
    if (ec) return close();
    in_.clear();
    arm(Clock::now() + (context_.stopping ? kLingerWhileStopping : kLinger));
    discarded_ = 0;
    discardUntilClosed();
}

void HttpConnection::discardUntilClosed() {
    in_.resize(kReadChunk);
    socket_.async_read_some(asio::buffer(in_), [self = shared_from_this()](const boost::system::error_code& ec,
                                                                           std::size_t n) {
        if (self->phase_ != Phase::Lingering) return;
        self->discarded_ += n;
        if (ec || self->discarded_ > kMaxLingerBytes) return self->close();
        self->discardUntilClosed();
    });
}

}  // namespace scoreserver
