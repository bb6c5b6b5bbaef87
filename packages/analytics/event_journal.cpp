/*
 * Keeps the newest events in a bounded queue and numbers them by position since the start. The
 * record at index i has position dropped_ + i, so a position taken from count() keeps its meaning
 * after old records are removed. Every method holds the mutex while it works.
 */
#include "packages/analytics/event_journal.h"

namespace bl::analytics {

namespace {

bool matches(const EventRecord& r, const std::string& name, const std::string& service) {
    return r.name == name && (service.empty() || r.service == service);
}

}  // namespace

void EventJournal::add(EventRecord record) {
    std::lock_guard lock(mutex_);
    records_.push_back(std::move(record));
    if (records_.size() > capacity_) {
        records_.pop_front();
        ++dropped_;
    }
}

std::size_t EventJournal::count() const {
    std::lock_guard lock(mutex_);
    return dropped_ + records_.size();
}

bool EventJournal::sentSince(const std::string& name, const std::string& service,
                             std::size_t since) const {
    std::lock_guard lock(mutex_);
    // Turns a position into an index. With dropped_ at 10, since 12 starts at index 2, while since
    // 4 starts at 0 because the records before position 10 are gone.
    std::size_t first = since > dropped_ ? since - dropped_ : 0;
    for (std::size_t i = first; i < records_.size(); ++i) {
        if (matches(records_[i], name, service)) return true;
    }
    return false;
}

std::size_t EventJournal::countOf(const std::string& name, const std::string& service) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const EventRecord& r : records_)
        n += matches(r, name, service);
    return n;
}

std::vector<EventRecord> EventJournal::events(const std::string& service) const {
    std::lock_guard lock(mutex_);
    std::vector<EventRecord> out;
    for (const EventRecord& r : records_) {
        if (service.empty() || r.service == service) out.push_back(r);
    }
    return out;
}

void EventJournal::clear() {
    std::lock_guard lock(mutex_);
    // Cleared records count as dropped, so count() does not go back and earlier positions stay
    // usable.
    dropped_ += records_.size();
    records_.clear();
}

}  // namespace bl::analytics
