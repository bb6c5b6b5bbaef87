/*
 * Sends named events to two optional outputs, a JSON lines file and a journal. Recording queues a
 * line in the writer, and flushing pushes the queue out on request, on pause or on quit. After
 * each append and flush, the writer's pending error is collected and logged.
 */
#include "packages/analytics/analytics_service.h"

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "packages/analytics/time_text.h"

namespace bl::analytics {

AnalyticsService::AnalyticsService(Engine& engine, std::string service, EventOutputs outputs)
    : engine_(engine), service_(std::move(service)), journal_(std::move(outputs.journal)) {
    if (!outputs.file.empty()) writer_ = std::make_unique<JsonLinesWriter>(outputs.file);
    pauseConnection_ = engine_.application().paused.add([this](bool paused) {
        if (paused) flush();
    });
    quitConnection_ = engine_.application().quitting.add([this] { flush(); });
}

AnalyticsService::~AnalyticsService() {
    // Both handlers capture this, so they must be disconnected before the object goes; the
    // application must therefore still exist here.
    engine_.application().paused.remove(pauseConnection_);
    engine_.application().quitting.remove(quitConnection_);
}

void AnalyticsService::record(const std::string& name, net::Json fields) {
    // Anything but an object is replaced by an empty one, so the event is still recorded by its
    // name alone.
    if (!fields.isObject()) fields = net::Json::object();
    if (writer_) {
        net::Json line =
            net::Json::object({{"time", utcText(engine_.clock().now())}, {"event", name}});
        for (const auto& [key, value] : fields.members())
            line.set(key, value);
        writer_->append(line.dump());
        reportWriterError();
    }
    // Comes last because the fields are moved away here.
    if (journal_) journal_->add({service_, name, std::move(fields)});
}

void AnalyticsService::flush() {
    if (!writer_) return;
    writer_->flush();
    reportWriterError();
}

// Callers must have checked that writer_ is set.
void AnalyticsService::reportWriterError() {
    std::string error = writer_->takeError();
    if (!error.empty()) logError(service_, " analytics: ", error);
}

}  // namespace bl::analytics
