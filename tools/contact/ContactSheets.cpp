// Renders the contact sheets through SDL's offscreen driver: every level's list picture in one
// grid, and every car's garage tile picture in another, each written as one PNG, at the high
// graphics level (contact-levels.png, contact-cars.png) and at the low one, the level a software
// renderer gets (contact-levels-low.png, contact-cars-low.png).
//
//     build/tools/contact/velkaro_contact_sheets [--quality low|high|both] [OUTPUT_FOLDER]
//                                                [DATA_FOLDER]
//
// OUTPUT_FOLDER defaults to docs; --quality to both. The pictures are made the way the menu
// makes them, cached in DATA_FOLDER/low and DATA_FOLDER/high (default: a fresh temporary folder,
// so every picture is rendered from the content as it is now).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSettings.h"
#include "game/menu/CarCatalog.h"
#include "game/menu/ThumbnailCache.h"
#include "game/session/LevelLoader.h"
#include "scenes/cars/CarThumbnails.h"
#include "scenes/menu/LevelPictures.h"

namespace {

constexpr int kColumns = 5;
constexpr int kGap = 10;
constexpr int kSheetWidth = 1600;

// One grid of the pictures at `paths`, scaled to cells of the picture's aspect, on `back`.
bool WriteSheet(const std::vector<std::string>& paths, float aspect, SDL_Color back,
                const std::string& out) {
    int cellW = (kSheetWidth - kGap * (kColumns + 1)) / kColumns;
    int cellH = int(cellW / aspect);
    int rows = (int(paths.size()) + kColumns - 1) / kColumns;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(
        0, kSheetWidth, kGap + rows * (cellH + kGap), 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) return false;
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, back.r, back.g, back.b, 255));
    int missing = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
        SDL_Rect cell{kGap + int(i % kColumns) * (cellW + kGap),
                      kGap + int(i / kColumns) * (cellH + kGap), cellW, cellH};
        SDL_Surface* picture = paths[i].empty() ? nullptr : IMG_Load(paths[i].c_str());
        if (!picture) {
            ++missing;
            SDL_FillRect(sheet, &cell, SDL_MapRGBA(sheet->format, 90, 20, 30, 255));
            continue;
        }
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_BlitScaled(picture, nullptr, sheet, &cell);
        SDL_FreeSurface(picture);
    }
    bool ok = IMG_SavePNG(sheet, out.c_str()) == 0;
    SDL_FreeSurface(sheet);
    if (missing)
        std::fprintf(stderr, "velkaro_contact_sheets: %d pictures missing in %s\n", missing,
                     out.c_str());
    return ok && missing == 0;
}

// The two sheets at the graphics level set now, with `suffix` on their names.
bool WriteSheets(const std::string& output, const std::string& suffix) {
    using namespace engine;
    std::vector<std::string> levels;
    std::string folder = game::LevelLoader::DefaultFolder();
    for (game::GameMode mode : {game::GameMode::Track, game::GameMode::FallBreak})
        for (const scenes::menu::LevelFile& file : scenes::menu::LevelFiles(folder, mode)) {
            bool made = scenes::menu::LevelPicture(file) != nullptr;
            levels.push_back(made ? scenes::menu::LevelPicturePath(file) : "");
        }

    const game::CarCatalog& catalog = game::CarCatalog::Game();
    std::vector<SpritePtr> pictures = scenes::CarThumbnails(catalog, 320, 200);
    std::vector<std::string> cars;
    for (size_t i = 0; i < catalog.size(); ++i)
        cars.push_back(pictures[i]
                           ? game::ThumbnailCache::PathFor("thumbnails/cars", catalog.cars[i].id,
                                                           scenes::ThumbnailKey(catalog.cars[i]))
                           : "");

    bool ok = WriteSheet(
        levels, float(scenes::menu::kLevelPictureWidth) / scenes::menu::kLevelPictureHeight,
        {24, 30, 44, 255}, output + "/contact-levels" + suffix + ".png");
    ok = WriteSheet(cars, 320.0f / 200, {46, 58, 84, 255},
                    output + "/contact-cars" + suffix + ".png") &&
         ok;
    std::printf("velkaro_contact_sheets: %zu levels and %zu cars into %s (%s)\n", levels.size(),
                cars.size(), output.c_str(), suffix.empty() ? "high" : "low");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace engine;
    namespace fs = std::filesystem;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string quality = "both";
    if (args.size() >= 2 && args[0] == "--quality") {
        quality = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (quality != "low" && quality != "high" && quality != "both") {
        std::fprintf(stderr, "velkaro_contact_sheets: --quality is low, high or both\n");
        return 2;
    }
    std::string output = args.size() > 0 ? args[0] : "docs";
    std::string data =
        args.size() > 1
            ? args[1]
            : (fs::temp_directory_path() / ("velkaro_contact_" + std::to_string(::getpid())))
                  .string();
    bool temporary = args.size() <= 1;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    fs::create_directories(output);

    Engine engine;
    Platform platform;
    PlatformOptions options;
    options.width = 1280;
    options.height = 720;
    if (!platform.Init(options)) return 1;
    Application::isHeadless = false;
    RenderSettings::Reset();

    bool ok = true;
    // Each level caches its pictures apart: the cache is keyed by the content, not the level.
    for (auto [name, level, suffix] : {std::tuple{"high", 2, ""}, {"low", 0, "-low"}}) {
        if (quality != "both" && quality != name) continue;
        Application::dataPath = (fs::path(data) / name).string();
        fs::create_directories(Application::dataPath);
        QualitySettings::SetQualityLevel(level);
        ok = WriteSheets(output, suffix) && ok;
    }
    platform.Shutdown();
    engine.Shutdown();
    if (temporary) fs::remove_all(data);
    return ok ? 0 : 1;
}
