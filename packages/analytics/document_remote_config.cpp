/*
 * Answers configuration questions from one JSON document in separate stages. fetch() loads the
 * text from the web or from disk, and both ways end in fetched(), which parses it, keeps it in
 * fetched_ and ends the task. activate() copies fetched_ to active_, and getBoolean() reads
 * active_ first and the defaults second. A fetch alone therefore changes no value that a reader
 * sees.
 */
#include "packages/analytics/document_remote_config.h"

#include <algorithm>
#include <cctype>

#include "engine/core/engine.h"
#include "engine/io/input_file.h"
#include "engine/log/log.h"
#include "packages/network/network.h"

namespace bl::analytics {

namespace {

constexpr double kDocumentTimeoutSeconds = 10;
// A configuration is a few switches; a larger document is refused unread.
constexpr std::size_t kDocumentLimit = 1u << 20;

bool webAddress(const std::string& source) {
    return source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0;
}

std::string lower(std::string s) {
    // The lambda takes an unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

DocumentRemoteConfig::DocumentRemoteConfig(Engine& engine, std::string source,
                                           double latencySeconds)
    : source_(std::move(source)), latency_(latencySeconds), calls_(engine) {}

void DocumentRemoteConfig::checkAndFixDependencies(std::function<void(DependencyStatus)> answer) {
    // Nothing to install on a desktop; the answer still comes from the service's own thread.
    worker_.post([answer = std::move(answer)] { answer(DependencyStatus::Available); });
}

std::shared_ptr<Task> DocumentRemoteConfig::setDefaults(
    const std::map<std::string, net::Json>& defaults) {
    defaults_ = defaults;
    auto task = Task::make(calls_.engine());
    task->complete();
    return task;
}

// The cache expiry is ignored, so each call loads the document again. The task is returned still
// running, and the status stays Pending until fetched() settles both.
std::shared_ptr<Task> DocumentRemoteConfig::fetch(double) {
    auto task = Task::make(calls_.engine());
    info_.lastFetchStatus = LastFetchStatus::Pending;
    calls_.after(latency_, [this, task] {
        if (source_.empty()) {
            fetched(task, "", "no remote configuration document was given");
            return;
        }
        if (webAddress(source_)) {
            auto* network = calls_.engine().system<net::Network>();
            if (!network) {
                fetched(task, "", "there is no network to fetch " + source_);
                return;
            }
            auto request = network->send("GET", source_, kDocumentTimeoutSeconds);
            auto done = [this, task, request] {
                fetched(task, request->body(),
                        request->succeeded() ? "" : source_ + ": " + request->error());
            };
            // The request may already have ended when send() returns; its result is then handled
            // here directly, not through completed.
            if (request->isDone()) {
                done();
            } else {
                request->completed.add(done);
            }
            return;
        }
        std::string text, error;
        if (!InputFile::read(source_, text, error, kDocumentLimit)) {
            fetched(task, "", "cannot read " + source_ + ": " + error);
            return;
        }
        fetched(task, text, "");
    });
    return task;
}

// An empty error means that text holds the document. On failure fetched_ is left alone, so a later
// activate() still uses the last good document.
void DocumentRemoteConfig::fetched(const std::shared_ptr<Task>& task, const std::string& text,
                                   std::string error) {
    net::Json document;
    if (error.empty()) {
        std::string parseError;
        document = net::Json::parse(text, &parseError);
        if (!parseError.empty()) {
            error = source_ + " is not valid JSON: " + parseError;
        } else if (!document.isObject()) {
            error = source_ + " must hold one object of keys and values";
        }
    }
    if (!error.empty()) {
        logWarning("remote config: fetch failed: ", error);
        info_.lastFetchStatus = LastFetchStatus::Failure;
        task->fail(error);
        return;
    }
    logInfo("remote config: fetched ", document.members().size(), " values from ", source_);
    // The values, status and time are stored before the task completes, so a continuation that
    // calls activate() or info() finds the new ones.
    fetched_ = std::move(document);
    info_.lastFetchStatus = LastFetchStatus::Success;
    info_.fetchTime = calls_.engine().clock().now();
    task->complete();
}

std::shared_ptr<Task> DocumentRemoteConfig::activate() {
    active_ = fetched_;
    auto task = Task::make(calls_.engine());
    task->complete();
    return task;
}

bool DocumentRemoteConfig::getBoolean(const std::string& key) const {
    // A value in the active document wins over the default even when it is unusable: toBoolean()
    // then throws and the default is not tried.
    if (active_.has(key)) return toBoolean(key, active_[key]);
    auto d = defaults_.find(key);
    if (d != defaults_.end()) return toBoolean(key, d->second);
    return false;
}

bool DocumentRemoteConfig::toBoolean(const std::string& key, const net::Json& value) {
    if (value.isBool()) return value.asBool();
    if (value.isNumber()) return value.asNumber() != 0;
    if (value.isNull()) return false;
    // Text outside both lists falls through to the throw, as arrays and objects do. "ON" becomes
    // "on" and reads true; the number 2 reads true, but the text "2" throws.
    if (value.isString()) {
        std::string s = lower(value.asString());
        if (s == "true" || s == "1" || s == "yes" || s == "on") return true;
        if (s == "false" || s == "0" || s == "no" || s == "off" || s.empty()) return false;
    }
    throw RemoteConfigError("the value of '" + key + "' (" + value.dump() + ") is not a boolean");
}

}  // namespace bl::analytics
