#include "game/menu/ThumbnailCache.h"

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace game {

std::string ThumbnailCache::SanitiseId(const std::string& id) {
    std::string out;
    for (char c : id) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_';
        out += ok ? c : '_';
        if (out.size() == 64) break;
    }
    if (out.empty()) out = "unnamed";
    return out;
}

std::string ThumbnailCache::Hash(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

std::string ThumbnailCache::Folder(const std::string& folder) {
    std::filesystem::path dir(engine::Application::dataPath);
    std::stringstream parts(folder);
    std::string segment;
    while (std::getline(parts, segment, '/'))
        if (!segment.empty()) dir /= SanitiseId(segment);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) engine::Log::Warning("Cannot make the folder " + dir.string() + ": " + ec.message());
    return dir.string();
}

std::string ThumbnailCache::PathFor(const std::string& folder, const std::string& id,
                                    const std::string& content) {
    return Folder(folder) + "/" + SanitiseId(id) + "-" + Hash(content) + ".png";
}

std::shared_ptr<engine::Texture> ThumbnailCache::Picture(engine::Camera& camera, int width,
                                                        int height, const std::string& path) {
    using namespace engine;
    if (Application::isHeadless || !RenderSystem::Current()) return nullptr;
    if (std::filesystem::exists(path)) return LoadTexture(path);
    auto target = std::make_shared<RenderTexture>(width, height);
    RenderTexture* keep = camera.targetTexture;
    camera.targetTexture = target.get();
    camera.Render();
    camera.targetTexture = keep;
    auto picture = std::make_shared<Texture>(width, height);
    RenderTexture* previous = RenderTexture::active;
    RenderTexture::active = target.get();
    Graphics::ReadPixels(*picture, Rect(0, 0, float(width), float(height)), 0, 0);
    RenderTexture::active = previous;
    picture->Apply();
    if (!picture->SavePng(path)) Log::Warning("Picture not cached: " + path);
    return picture;
}

}  // namespace game
