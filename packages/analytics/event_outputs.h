#pragma once

#include <filesystem>
#include <memory>

#include "packages/analytics/event_journal.h"

namespace bl::analytics {

// Where an analytics service puts what it is given: the in-memory journal (tests, scripted
// play) and a JSON-lines file under the data directory. Either may be left out.
struct EventOutputs {
    std::shared_ptr<EventJournal> journal;
    std::filesystem::path file;  // empty: no file
};

}  // namespace bl::analytics
