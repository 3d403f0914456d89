#pragma once
// Pictures the game renders from its own content (car tiles, level thumbnails), kept in the
// data folder so they are made once: each file is named after the sanitised id and a hash of
// the content it shows, so a changed car or level gets a fresh picture. Nothing is written
// outside <data folder>/<folder>.
#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace engine {
class Camera;
class Texture;
}  // namespace engine

namespace game {

class ThumbnailCache {
  public:
    // Letters, digits, '-' and '_' kept, anything else '_'; at most 64 characters; never
    // empty, never "." or "..", so a name from data cannot leave its folder.
    static std::string SanitiseId(const std::string& id);
    // 64-bit FNV-1a of the text, as 16 hex digits.
    static std::string Hash(const std::string& text);
    // <data folder>/<folder>/<sanitised id>-<hash>.png, creating the folder; `folder` is
    // sanitised segment by segment.
    static std::string PathFor(const std::string& folder, const std::string& id,
                               const std::string& content);
    // The folder itself (created), for tools that name their own files.
    static std::string Folder(const std::string& folder);

    // The cached picture at `path`, or `camera` rendered once at width x height and written
    // there. Null headless (nothing draws there). For level thumbnails: point a disabled
    // camera at the course, then Picture(camera, PathFor("thumbnails/levels", id, fileText)).
    static std::shared_ptr<engine::Texture> Picture(engine::Camera& camera, int width, int height,
                                                    const std::string& path);

    // The picture cached at `path` when it is a PNG of exactly width x height that decodes;
    // otherwise null, and a file that is there but unusable (corrupt, of another size, past
    // engine::data::caps::kPicture) is removed so it is rendered again. The size is read from
    // the PNG header before anything is decoded.
    static std::shared_ptr<engine::Texture> Cached(const std::string& path, int width, int height);
    // Width and height from the header of the PNG file at `path`; false when it is not one.
    static bool PngSize(const std::string& path, int& width, int& height);
    // Removes the pictures of <data folder>/<folder> that are not in `keep` (full paths):
    // pictures of content that changed or went away. Returns how many were removed.
    static int RemoveStale(const std::string& folder, const std::set<std::string>& keep);
};

}  // namespace game
