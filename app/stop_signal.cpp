/*
 * The handler only stores the signal's number in an atomic, which the queries read back, so the
 * work of stopping stays outside the handler.
 */
#include "app/stop_signal.h"

#include <atomic>
#include <csignal>

namespace bl::app {

namespace {

std::atomic<int> caught{0};

void onSignal(int number) {
    caught = number;
}

}  // namespace

StopSignal::Scope::Scope() {
    // Forgets an earlier scope's request, before the handlers can record a new one.
    caught = 0;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
}

StopSignal::Scope::~Scope() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

bool StopSignal::requested() {
    return caught != 0;
}

int StopSignal::signal() {
    return caught;
}

}  // namespace bl::app
