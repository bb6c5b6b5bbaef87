#pragma once

#include <memory>
#include <string>

#include "engine/core/engine_system.h"
#include "engine/core/signal.h"
#include "packages/analytics/event_outputs.h"
#include "packages/analytics/json_lines_writer.h"

namespace bl {
class Engine;
}

namespace bl::analytics {

// What every analytics service shares: it hands each event to the journal and queues it for its
// file, and pushes the file to disk when the application pauses or quits.
class AnalyticsService : public EngineSystem {
  public:
    ~AnalyticsService() override;

    const std::string& service() const { return service_; }
    // Writes out what is queued; the application's pause and quit do it too.
    void flush();

  protected:
    AnalyticsService(Engine& engine, std::string service, EventOutputs outputs);

    // One event: `name` and its fields (an object). On the main thread.
    void record(const std::string& name, net::Json fields);
    Engine& engine() const { return engine_; }

  private:
    void reportWriterError();

    Engine& engine_;
    std::string service_;
    std::shared_ptr<EventJournal> journal_;
    std::unique_ptr<JsonLinesWriter> writer_;
    Signal<bool>::Connection pauseConnection_ = 0;
    Signal<>::Connection quitConnection_ = 0;
};

}  // namespace bl::analytics
