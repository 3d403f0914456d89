/*
 * Renders a camera's view to a picture, stores it as a PNG in the data folder and reads that file
 * back on later calls. Callers build the path with PathFor and pass it to Picture, which tries
 * Cached before it draws. Cached deletes a file it cannot use, so the render that follows replaces
 * it. A file name ends in a hash of the content, so changed content misses its old file, which
 * stays until RemoveStale clears it.
 */
#include "game/menu/ThumbnailCache.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/data/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace game {

std::string ThumbnailCache::SanitiseId(const std::string& id) {
    std::string out;
    for (char c : id) {
        // Explicit ranges do not depend on the locale, and a multi-byte UTF-8 letter becomes one
        // '_' per byte.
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
    // Unsigned, because a negative char would sign-extend and flip the upper bits of the hash as
    // well.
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
    // Empty segments are skipped, or SanitiseId would name them "unnamed": "/a//b" gives a/b. A
    // ".." segment becomes "__".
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
    if (auto cached = Cached(path, width, height)) return cached;
    auto target = std::make_shared<RenderTexture>(width, height);
    // The camera gets its own target back after the one render, so its normal drawing goes on
    // unchanged.
    RenderTexture* keep = camera.targetTexture;
    camera.targetTexture = target.get();
    camera.Render();
    camera.targetTexture = keep;
    auto picture = std::make_shared<Texture>(width, height);
    // ReadPixels copies from the active render texture, so the target is made active just for the
    // copy.
    RenderTexture* previous = RenderTexture::active;
    RenderTexture::active = target.get();
    Graphics::ReadPixels(*picture, Rect(0, 0, float(width), float(height)), 0, 0);
    RenderTexture::active = previous;
    picture->Apply();
    // A failed save costs only the cache: the caller still gets the picture.
    if (!picture->SavePng(path)) Log::Warning("Picture not cached: " + path);
    return picture;
}

bool ThumbnailCache::PngSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    // 8 signature bytes, a 4-byte chunk length, "IHDR" at 12, the width at 16 and the height at
    // 20.
    unsigned char head[24];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    // PNG numbers are big-endian: bytes 0, 0, 1, 0 give 256.
    auto be32 = [&](int at) {
        return (uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) |
               (uint32_t(head[at + 2]) << 8) | uint32_t(head[at + 3]);
    };
    uint32_t w = be32(16), h = be32(20);
    // The upper limit keeps both values within int for the casts below.
    if (w == 0 || h == 0 || w > 1u << 30 || h > 1u << 30) return false;
    width = int(w);
    height = int(h);
    return true;
}

std::shared_ptr<engine::Texture> ThumbnailCache::Cached(const std::string& path, int width,
                                                        int height) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return nullptr;
    int w = 0, h = 0;
    std::shared_ptr<engine::Texture> texture;
    // The cheap tests run first, so an oversized file or a wrong header is never decoded.
    uintmax_t bytes = std::filesystem::file_size(path, ec);
    if (!ec && bytes <= engine::data::caps::kPicture && PngSize(path, w, h) && w == width &&
        h == height)
        texture = engine::LoadTexture(path);
    // The decoded size is compared too, as the header is only the file's own claim.
    if (texture && texture->width() == width && texture->height() == height) {
        // It decodes; until it is drawn (or read) the file keeps the picture.
        texture->ReleasePixels();
        return texture;
    }
    engine::Log::Warning("The cached picture " + path +
                         " is unreadable or of another size; it is made again");
    std::filesystem::remove(path, ec);
    return nullptr;
}

int ThumbnailCache::RemoveStale(const std::string& folder, const std::set<std::string>& keep) {
    int removed = 0;
    std::error_code ec;
    // Paths are compared as whole strings, so `keep` must spell them as PathFor does.
    for (const auto& entry : std::filesystem::directory_iterator(Folder(folder), ec)) {
        if (entry.path().extension() != ".png" || keep.count(entry.path().string())) continue;
        std::error_code rm;
        if (std::filesystem::remove(entry.path(), rm)) ++removed;
    }
    return removed;
}

}  // namespace game
