/*
 * Passes links to the installed handler, tested first because calling an empty std::function
 * throws.
 */
#include "engine/app/application.h"

#include "engine/log/log.h"

namespace bl {

void Application::openUrl(const std::string& url) {
    if (urlOpener_) {
        urlOpener_(url);
    } else {
        logInfo("open link: ", url);
    }
}

}  // namespace bl
