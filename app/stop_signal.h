#pragma once

namespace bl::app {

// SIGINT and SIGTERM turned into a request to stop that the loops poll between frames, so a
// run that is asked to end closes the game properly (scripts hear it, the store is flushed).
class StopSignal {
  public:
    // Catches both signals until the returned guard goes out of scope.
    class Scope {
      public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    static bool requested();
    // The signal that asked, 0 when none did.
    static int signal();
};

}  // namespace bl::app
