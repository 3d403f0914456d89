/*
 * Defines the process-wide settings with their starting values, and the calls that leave the game:
 * quitting, opening a web address and opening a store page. The openers check their argument
 * first, then only log in a headless run, and otherwise pass the link to SDL. The settings are
 * plain static values shared by the whole program.
 */
#include "engine/core/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

int Application::targetFrameRate = -1;
std::string Application::dataPath;
std::string Application::contentPath = VELKARO_CONTENT_DIR;
std::string Application::version = VELKARO_VERSION;
// While this stays true, OpenURL and OpenStorePage log their link and start nothing.
bool Application::isHeadless = true;
bool Application::autopilot = false;

std::string Application::ContentFile(const std::string& relative) {
    return contentPath + "/" + relative;
}

void Application::Quit() {
    // Without a current engine there is nothing to stop, and the request is dropped.
    if (Engine* e = Engine::TryCurrent()) e->RequestQuit();
}

void Application::OpenURL(const std::string& url) {
    // Only web addresses are handed on, and never through a shell; headless runs just log.
    bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (isHeadless || !web) {
        Log::Info("OpenURL " + url);
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0)
        Log::Warning("OpenURL failed: " + std::string(SDL_GetError()));
}

namespace {

// Needs at least one dot, with none at either end or doubled: "a.b" passes, "game" and "a..b"
// fail. The allowed characters leave out slashes, colons and spaces, so an id cannot change the
// structure of the link built from it.
bool IsReverseDnsId(const std::string& id) {
    if (id.empty() || id.size() > 255 || id.front() == '.' || id.back() == '.') return false;
    if (id.find('.') == std::string::npos || id.find("..") != std::string::npos) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
    });
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream dirs(path);
    std::string dir;
    // Passing an error code makes exists() report an unreadable folder as false instead of
    // throwing, and the search goes on.
    std::error_code ec;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && std::filesystem::exists(std::filesystem::path(dir) / program, ec))
            return true;
    return false;
}

}  // namespace

bool Application::OpenStorePage(const std::string& appId) {
    if (!IsReverseDnsId(appId)) {
        Log::Warning("Store page not opened: bad application id \"" + appId + "\"");
        return false;
    }
    const std::string link = "appstream://" + appId;
    if (isHeadless) {
        Log::Info("OpenStorePage " + link);
        // A headless run counts a well-formed id as success, so callers take the same path as when
        // a page opens.
        return true;
    }
    // SDL hands the link to xdg-open with exec, no shell; without it there is no handler.
    if (!OnPath("xdg-open")) {
        Log::Warning("Store page not opened: no handler for " + link);
        return false;
    }
    if (SDL_OpenURL(link.c_str()) != 0) {
        Log::Warning("Store page not opened: " + std::string(SDL_GetError()));
        return false;
    }
    return true;
}

int QualitySettings::vSyncCount = 1;
int QualitySettings::level_ = 2;
bool QualitySettings::softwareRenderer = false;

int QualitySettings::GetQualityLevel() {
    return level_;
}
void QualitySettings::SetQualityLevel(int level) {
    // Out-of-range levels are pulled to the nearest end, 7 to 2 and -1 to 0, so the level remains
    // a valid index into names().
    level_ = std::clamp(level, 0, 2);
}

int QualitySettings::startLevel = -1;

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> n{"Low", "Medium", "High"};
    return n;
}

int Screen::width = 1280;
int Screen::height = 720;
int Screen::refreshRate = 60;
float Screen::dpi = 96;
bool Screen::hasTouchScreen = false;
bool Screen::fullScreen = false;

bool Culture::invariant_ = false;

}  // namespace engine
