/*
 * Judges reachability from the system's interfaces and routes, and runs web requests through
 * libcurl. transmit() queues a job on the single worker thread, where the transfer blocks, and the
 * outcome is posted back to the main thread to complete the request. The jobs share the stopping
 * flag with the network object, which raises it on destruction to cut the remaining work short.
 */
#include "packages/network/system_network.h"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "packages/network/route_table.h"

namespace bl::net {

namespace {

// A body larger than this is cut off: nothing the game asks for comes near it.
constexpr std::size_t kMaxBodyBytes = 1 << 20;

// A file that cannot be opened reads as empty text, which the route parser takes as no routes.
std::string readFile(const char* path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> interfacesUp() {
    std::set<std::string> up;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return up;
    // The list may name an interface several times, once per address; the set merges them.
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        unsigned flags = a->ifa_flags;
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK))
            up.insert(a->ifa_name);
    }
    freeifaddrs(list);
    return up;
}

struct Transfer {
    std::string body;
    bool truncated = false;
    std::shared_ptr<std::atomic<bool>> stopping;
};

// Keeps what fits under the limit but reports the whole chunk as taken, since libcurl aborts a
// transfer when the count falls short. With 1,048,000 bytes held and 1,000 arriving, 576 are kept
// and truncated is set.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    std::size_t room = kMaxBodyBytes - std::min(kMaxBodyBytes, t->body.size());
    if (n > room) t->truncated = true;
    t->body.append(data, std::min(n, room));
    return n;
}

// A nonzero return makes libcurl abort the transfer.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

}  // namespace

SystemNetwork::SystemNetwork(Engine& engine) : engine_(engine) {
    static std::once_flag once;
    // libcurl's global setup is per process, so further instances skip it. It precedes any
    // transfer, because jobs are posted only after construction.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

SystemNetwork::~SystemNetwork() {
    // This must come before worker_ is destroyed: its destructor runs the queued jobs and joins
    // the thread, and the flag makes those jobs return at once.
    stopping_->store(true);
}

bool SystemNetwork::interfaceReachable() const {
    std::set<std::string> up = interfacesUp();
    for (const std::string& name :
         defaultRouteInterfaces(readFile("/proc/net/route"), readFile("/proc/net/ipv6_route"))) {
        if (up.count(name)) return true;
    }
    return false;
}

void SystemNetwork::transmit(std::shared_ptr<WebRequest> request, double timeoutSeconds) {
    Engine* engine = &engine_;
    auto stopping = stopping_;
    // The job captures the engine pointer and the shared flag instead of this, and its shared
    // pointer keeps the request alive until completion.
    worker_.post([engine, stopping, request, timeoutSeconds] {
        if (stopping->load()) return;
        CURL* curl = curl_easy_init();
        if (!curl) {
            engine->runOnMainThread([request] {
                request->complete(WebRequest::Result::ConnectionError, 0, "cannot start a request");
            });
            return;
        }
        Transfer transfer;
        transfer.stopping = stopping;
        char message[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(curl, CURLOPT_URL, request->url().c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects have their own protocol list, and send() checked only the first address.
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
        // Keeps libcurl from using signals for timeouts, which do not suit a process with several
        // threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
        curl_easy_setopt(curl, CURLOPT_USERAGENT, "Bluelight");
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
        // Without this libcurl never calls the progress function, and stopping could not interrupt
        // a transfer.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
        if (request->method() == "HEAD") {
            curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        } else if (request->method() != "GET") {
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request->method().c_str());
        }
        CURLcode code = curl_easy_perform(curl);
        long status = 0;
        // The status must be read before cleanup frees the handle; it stays 0 if no answer came.
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(curl);

        WebRequest::Result result = WebRequest::Result::Success;
        std::string error;
        // HTTP errors are not libcurl failures here, so a 404 arrives with CURLE_OK and is caught
        // by the status test.
        if (code != CURLE_OK) {
            result = WebRequest::Result::ConnectionError;
            // libcurl may leave the detailed message empty; the general text for the code then
            // stands in.
            error = message[0] ? message : curl_easy_strerror(code);
        } else if (status >= 400) {
            result = WebRequest::Result::ProtocolError;
            error = "HTTP " + std::to_string(status);
        } else if (transfer.truncated) {
            result = WebRequest::Result::ProtocolError;
            error = "the answer is larger than " + std::to_string(kMaxBodyBytes) + " bytes";
        }
        engine->runOnMainThread([request, result, status, error, body = std::move(transfer.body)] {
            request->complete(result, status, error, body);
        });
    });
}

}  // namespace bl::net
