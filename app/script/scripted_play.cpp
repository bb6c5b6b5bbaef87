#include "app/script/scripted_play.h"

#include "app/game_session.h"
#include "engine/log/log.h"

namespace bl::app {

int runScript(GameSession&) {
    logError("this build cannot play scripts yet");
    return 2;
}

int runReplay(GameSession&) {
    logError("this build cannot replay recordings yet");
    return 2;
}

void startRecording(GameSession&) {
    logWarning("this build cannot record yet");
}

}  // namespace bl::app
