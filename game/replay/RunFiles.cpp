/*
 * Stores runs as text files and decides which are kept and which can be played again. Keep writes
 * the last run, then sets a win against the stored best through Load and Better. Playable compares
 * a run with the build, the level file as it reads now and the car catalogue. Failures come back
 * as false, nothing or an empty text.
 */
#include "game/replay/RunFiles.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/data/JsonReader.h"
#include "engine/log/Log.h"
#include "game/menu/CarCatalog.h"

namespace game {

namespace {
// Pads to two digits: 3 gives "03", while 123 stays "123".
std::string Number2(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}
// Car ids are catalogue names; anything outside letters, digits, '-' and '_' is left out of
// a file name.
std::string Safe(const std::string& id) {
    std::string out;
    // The cast is needed because isalnum is undefined for a negative char.
    for (char c : id)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') out += c;
    return out.empty() ? "car" : out;
}
constexpr size_t kRunFileCap = 16 << 20;
}  // namespace

std::string RunFiles::Folder() {
    return engine::Application::dataPath + "/runs";
}

std::string RunFiles::LastPath(const std::string& mode, int levelNumber) {
    return Folder() + "/last_" + Safe(mode) + "_" + Number2(levelNumber) + ".json";
}

std::string RunFiles::BestPath(const std::string& mode, int levelNumber, const std::string& carId) {
    return Folder() + "/best_" + Safe(mode) + "_" + Number2(levelNumber) + "_" + Safe(carId) +
           ".json";
}

bool RunFiles::Save(const std::string& path, const RunRecord& run) {
    std::error_code ec;
    // `ec` is not looked at here: without the folder the open below fails, and that is reported.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // Beside its target, so the rename stays within one folder and replaces the older file.
    std::string temp = path + ".tmp";
    {
        // The block ends the stream, which closes the file before it is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << run.ToText();
        if (!out) {
            engine::Log::Warning("Could not write the run " + path);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) engine::Log::Warning("Could not keep the run " + path + ": " + ec.message());
    return !ec;
}

std::optional<RunRecord> RunFiles::Load(const std::string& path, std::string& error) {
    std::string text;
    if (!engine::data::ReadFileText(path, kRunFileCap, text, error)) {
        error = path + ": /: " + error;
        return std::nullopt;
    }
    return RunRecord::FromText(text, path, error);
}

// Equal times do not beat the kept run, and neither does a loss against another loss.
bool RunFiles::Better(const RunRecord& candidate, const RunRecord& kept) {
    bool a = candidate.outcome == RunOutcome::Won, b = kept.outcome == RunOutcome::Won;
    if (a != b) return a;
    return a && candidate.resultSeconds() < kept.resultSeconds();
}

bool RunFiles::Keep(const RunRecord& run) {
    // Saved whatever the outcome; a failure here does not stop the best from being tried.
    Save(LastPath(run.mode, run.levelNumber), run);
    if (run.outcome != RunOutcome::Won) return false;
    std::string best = BestPath(run.mode, run.levelNumber, run.carId), error;
    auto kept = Load(best, error);
    // A best file that is missing or refused by Load counts as none, so this win takes its place.
    if (kept && !Better(run, *kept)) return false;
    return Save(best, run);
}

std::string RunFiles::LevelPath(const std::string& mode, int levelNumber) {
    return engine::Application::ContentFile("levels/" + mode + "_" + Number2(levelNumber) +
                                            ".json");
}

std::string RunFiles::LevelHash(const std::string& path) {
    std::string text, error;
    // The empty text cannot be mistaken for a hash, which has 16 digits even for an empty file.
    if (!engine::data::ReadFileText(path, engine::data::caps::kLevelFile, text, error)) return "";
    return ContentHash(text);
}

bool RunFiles::Playable(const RunRecord& run, std::string& why) {
    if (run.build != engine::Application::version) {
        why = "This run was recorded by version " + run.build + " of the game; this is version " +
              engine::Application::version + ".";
        return false;
    }
    std::string hash = LevelHash(LevelPath(run.mode, run.levelNumber));
    if (hash.empty()) {
        why = "The level of this run (" + run.mode + " " + std::to_string(run.levelNumber) +
              ") is not here.";
        return false;
    }
    if (hash != run.levelHash) {
        why = "The level " + run.mode + " " + std::to_string(run.levelNumber) +
              " has changed since this run was recorded.";
        return false;
    }
    // The index must still lead to the same id, since a reordered catalogue would put another car
    // under it.
    const auto& cars = CarCatalog::Game().cars;
    if (run.carIndex < 0 || run.carIndex >= int(cars.size()) ||
        cars[run.carIndex].id != run.carId) {
        why = "The car of this run (" + run.carId + ") is not in this game's garage.";
        return false;
    }
    return true;
}

}  // namespace game
