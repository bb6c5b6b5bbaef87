#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "packages/network/json.h"

namespace bl::analytics {

// One event as a service received it.
struct EventRecord {
    std::string service;  // "cloud", "game" or "attribution"
    std::string name;
    net::Json fields;  // parameters, values, levels; an empty object when there are none
};

// Every event the analytics services were given in this run, in order, in memory: what tests
// and scripted play read. Thread-safe. Only the newest `capacity` events are kept, but the count
// keeps counting, so "sent since" questions stay right.
class EventJournal {
  public:
    explicit EventJournal(std::size_t capacity = 100000) : capacity_(capacity) {}

    void add(EventRecord record);
    // Events added so far (a position for `sentSince`).
    std::size_t count() const;
    // Whether an event of this name reached `service` (any service when empty) at or after
    // position `since`.
    bool sentSince(const std::string& name, const std::string& service, std::size_t since) const;
    // How many events of this name reached `service` (any service when empty).
    std::size_t countOf(const std::string& name, const std::string& service = "") const;
    // Copies of the kept events of `service` (every service when empty).
    std::vector<EventRecord> events(const std::string& service = "") const;
    void clear();

  private:
    mutable std::mutex mutex_;
    std::deque<EventRecord> records_;
    std::size_t dropped_ = 0;
    std::size_t capacity_;
};

}  // namespace bl::analytics
