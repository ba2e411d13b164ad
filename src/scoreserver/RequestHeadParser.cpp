/*
 * Turns the bytes of one request head into an HttpRequest through Beast's parser, or into the
 * status to refuse it with. Method and target are filled in on a refusal too: when Beast cannot
 * finish the head, roughRequestLine takes them from the raw bytes. Every refusal returns keepAlive
 * false.
 */
#include "scoreserver/RequestHeadParser.h"

// Asio's awaitable.hpp (through Beast) uses std::exchange without including <utility>.
#include <utility>

#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>

#include <algorithm>
#include <cctype>

#include "scoreserver/RequestHeadScanner.h"

namespace scoreserver {

namespace {

namespace http = boost::beast::http;

constexpr std::size_t kMaxRoughMethod = 32;

std::string lowerCase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

ParsedHead parseRequestHead(std::string_view head, HttpRequest& request) {
    http::request_parser<http::empty_body> parser;
    parser.header_limit(static_cast<std::uint32_t>(RequestHeadScanner::kMaxHeadBytes + 64));
    parser.eager(false);
    boost::system::error_code ec;
    parser.put(boost::asio::buffer(head.data(), head.size()), ec);
    // need_more is an error only while the header is unfinished.
    if (ec == http::error::need_more && parser.is_header_done()) ec = {};
    ParsedHead parsed;
    const auto& message = parser.get();
    auto method = message.method_string();
    auto target = message.target();
    request.method.assign(method.data(), method.size());
    request.target.assign(target.data(), target.size());
    if (ec || !parser.is_header_done()) {
        roughRequestLine(head, request.method, request.target);
        return {400, "malformed request head: " + ec.message(), false};
    }
    // A repeated header gives one entry per line, in order; only names are lower-cased, values
    // keep their case.
    for (const auto& field : message) {
        auto name = field.name_string();
        auto value = field.value();
        request.headers.emplace_back(lowerCase({name.data(), name.size()}), std::string(value.data(), value.size()));
    }
    // version() is ten times the major number plus the minor, so HTTP/1.1 gives 11.
    if (message.version() != 10 && message.version() != 11) return {505, "only HTTP/1.0 and HTTP/1.1 are spoken", false};
    // The service reads no bodies; with one, the next request's start is unknown.
    if (parser.chunked() || parser.content_length().value_or(0) > 0) return {413, "requests carry no body here", false};
    // Without a Connection header, HTTP/1.1 stays open and HTTP/1.0 closes.
    parsed.keepAlive = message.keep_alive();
    return parsed;
}

void roughRequestLine(std::string_view bytes, std::string& method, std::string& target) {
    // Without a line end find gives npos, the largest value, so min falls back to the length
    // bound.
    bytes = bytes.substr(0, std::min(bytes.find("\r\n"), RequestHeadScanner::kMaxRequestLineBytes + 1));
    std::size_t space = bytes.find(' ');
    method = std::string(bytes.substr(0, std::min(space, kMaxRoughMethod)));
    // With no space the whole line counts as the method, cut to kMaxRoughMethod: "GET" gives
    // method "GET" and an empty target.
    if (space == std::string_view::npos) {
        target.clear();
        return;
    }
    std::string_view rest = bytes.substr(space + 1);
    target = std::string(rest.substr(0, rest.find(' ')));
}

}  // namespace scoreserver
