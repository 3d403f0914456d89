/*
 * Holds pictures as RGBA bytes, bottom row first, and moves them to and from image files, flipping
 * rows on the way. A texture with a `remake` function may drop its CPU bytes; the next access
 * through pixels(), GetPixel, SetPixel or Fill runs it to bring them back. The version number
 * tells the GPU side whether its copy is stale, so edits raise it and a restore leaves it alone.
 * File loads go through a cache shared by path, and sprites refer to regions of the resulting
 * textures.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Rounds to the nearest byte after clamping: 0.5 becomes 128, and 1.7 becomes 255.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Copies an SDL surface into bottom-row-first RGBA8.
bool FromSurface(SDL_Surface* src, Texture& out) {
    // On a little-endian machine ABGR8888 lies in memory as R, G, B, A, the order of the pixel
    // bytes. The source surface stays the caller's to free.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba) return false;
    out.Resize(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    auto& px = out.pixels();
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch because SDL may pad them beyond width * 4 bytes.
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::memcpy(&px[size_t(rgba->h - 1 - y) * rgba->w * 4], row, size_t(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

// The reverse copy, top row first; pixels() restores a released picture on the way. The caller
// frees the surface, which is null on failure.
SDL_Surface* ToSurface(const Texture& t) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, t.width(), t.height(), 32, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < t.height(); ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                    &t.pixels()[size_t(t.height() - 1 - y) * t.width() * 4], size_t(t.width()) * 4);
    SDL_UnlockSurface(s);
    return s;
}

void EnsureImageInit() {
    static bool done = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)done;
}

}  // namespace

Texture::Texture(int width, int height, const Color& fill) {
    Resize(width, height), Fill(fill);
}

// Discards the old picture and leaves transparent black. Sizes below 1 become 1, so the edge clamp
// in GetPixel has a valid range.
void Texture::Resize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    released_ = false;
    pixels_.assign(size_t(width_) * height_ * 4, 0);
    Apply();
}

void Texture::ResizeReleased(int width, int height) {
    if (!remake) return Resize(width, height);
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<uint8_t>().swap(pixels_);
    released_ = true;
    Apply();
}

// Without `remake` the bytes could not be recovered, so they stay. Manual edits to a texture that
// has one are lost here, as the remake knows nothing of them.
void Texture::ReleasePixels() const {
    if (!remake || released_) return;
    released_ = true;
    std::vector<uint8_t>().swap(pixels_);
}

void Texture::RestoreNow() const {
    // The same picture comes back: the version stays, so nothing is uploaded again for it.
    auto& self = const_cast<Texture&>(*this);
    int w = width_, h = height_;
    uint64_t version = version_;
    // Must be cleared before `remake` runs: it writes through SetPixel or pixels(), which would
    // otherwise call back into this method without end.
    released_ = false;
    pixels_.assign(size_t(w) * h * 4, 0);
    self.remake(self);
    // A file may have changed size since it was loaded. The old size is kept, since sprite uvs are
    // computed from it.
    if (width_ != w || height_ != h || pixels_.size() != size_t(w) * h * 4) {
        Log::Warning("The texture " + name + " came back at another size; drawing it clear.");
        self.width_ = w, self.height_ = h;
        pixels_.assign(size_t(w) * h * 4, 0);
    }
    // Undoes the increments made by a Resize or Apply inside `remake`.
    self.version_ = version;
}

Color Texture::GetPixel(int x, int y) const {
    Restore();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    return Color::Bytes(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, const Color& c) {
    Restore();
    // Writes outside the picture are ignored, whereas GetPixel clamps. The version is not raised,
    // so call Apply() once after a batch of edits.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
}

void Texture::Fill(const Color& c) {
    Restore();
    uint8_t b[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], b, 4);
    Apply();
}

bool Texture::SavePng(const std::string& path) const {
    EnsureImageInit();
    SDL_Surface* s = ToSurface(*this);
    bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::Error("Cannot write the picture " + path + ": " + SDL_GetError());
    if (s) SDL_FreeSurface(s);
    return ok;
}

std::vector<uint8_t> Texture::EncodeToPng() const {
    EnsureImageInit();
    std::vector<uint8_t> out;
    SDL_Surface* s = ToSurface(*this);
    if (!s) return out;
    // Deflate never grows data by more than a few bytes per block, plus a filter byte a row.
    size_t raw = size_t(width_) * height_ * 4;
    // For 256 x 256 this is 262144 + 256 + 262 + 65536 = 328198 bytes. The memory stream cannot
    // grow, so the estimate has to be generous.
    size_t cap = raw + height_ + raw / 1000 + 65536;
    std::vector<uint8_t> buf(cap);
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
    // The 0 leaves the stream open, because its position afterwards is the length of the PNG. On
    // failure the result stays empty.
    if (rw && IMG_SavePNG_RW(s, rw, 0) == 0) {
        Sint64 size = SDL_RWtell(rw);
        if (size > 0) out.assign(buf.begin(), buf.begin() + size);
    }
    if (rw) SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

std::shared_ptr<Texture> Texture::Painted(int width, int height,
                                          std::function<Color(float u, float v)> paint) {
    auto tex = std::make_shared<Texture>(width, height);
    // Reads the size from the texture instead of capturing it, so a picture changed by
    // ResizeReleased is painted at its new size. Whatever `paint` captures must stay valid as long
    // as the texture can be remade.
    tex->remake = [paint = std::move(paint)](Texture& t) {
        const int w = t.width(), h = t.height();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) t.SetPixel(x, y, paint((x + 0.5f) / w, (y + 0.5f) / h));
    };
    tex->remake(*tex);
    tex->Apply();
    return tex;
}

const std::shared_ptr<Texture>& Texture::White() {
    static std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>(4, 4, Color::White());
        t->name = "White";
        return t;
    }();
    return white;
}

// Squares are 8 pixels wide: (0, 0) is dark, (8, 0) magenta, (8, 8) dark again. A new one is made
// per call so that LoadTexture can rename it.
std::shared_ptr<Texture> Texture::MakePlaceholder() {
    auto t = std::make_shared<Texture>(64, 64);
    t->name = "Missing";
    t->isPlaceholder = true;
    t->filterMode = FilterMode::Point;
    t->wrapMode = WrapMode::Repeat;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            t->SetPixel(x, y, ((x / 8 + y / 8) & 1) ? Color(1, 0, 1) : Color(0.1f, 0.1f, 0.1f));
    t->Apply();
    return t;
}

namespace {

std::function<void(Texture&)> ReadAgain(const std::string& path) {
    // Captures the path, not a shared pointer to the texture, which would make the texture own
    // itself and never be freed. If reading fails, the cleared pixels from RestoreNow remain.
    return [path](Texture& t) {
        EnsureImageInit();
        SDL_Surface* again = IMG_Load(path.c_str());
        if (!again || !FromSurface(again, t))
            Log::Warning("The texture " + path + " cannot be read again; drawing it clear.");
        if (again) SDL_FreeSurface(again);
    };
}

}  // namespace

TexturePtr LoadTexture(const std::string& path) {
    static std::mutex mutex;
    // Weak pointers let a texture die with its last user; a later request then loads the file
    // again.
    static std::map<std::string, std::weak_ptr<Texture>> cache;
    static std::set<std::string> warned;
    // Held during decoding too, so two threads asking for one path get one texture.
    std::lock_guard lock(mutex);
    if (auto it = cache.find(path); it != cache.end())
        if (auto t = it->second.lock()) return t;
    EnsureImageInit();
    auto tex = std::make_shared<Texture>(1, 1);
    tex->name = path;
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s || !FromSurface(s, *tex)) {
        if (warned.insert(path).second)
            Log::Warning("Missing texture " + path + " (" + IMG_GetError() +
                         "); drawing a placeholder.");
        tex = Texture::MakePlaceholder();
        tex->name = path;
    }
    if (s) SDL_FreeSurface(s);
    // The file stays where it is: once on the GPU the picture is read again from it only
    // when a reader or a new device wants it.
    if (!tex->isPlaceholder) tex->remake = ReadAgain(path);
    // Placeholders are cached as well: a missing file is not tried again while someone still holds
    // its placeholder.
    cache[path] = tex;
    return tex;
}

Vec2 Sprite::uvMin() const {
    if (!texture) return Vec2(0);
    // Pixels to uv: x = 32 in a texture 128 wide gives 0.25. Without a texture the corners span 0
    // to 1.
    return {rect.x / texture->width(), rect.y / texture->height()};
}

Vec2 Sprite::uvMax() const {
    if (!texture) return Vec2(1);
    return {(rect.x + rect.width) / texture->width(), (rect.y + rect.height) / texture->height()};
}

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, Rect rect, Vec2 pivot, Vec4 border) {
    auto s = std::make_shared<Sprite>();
    // Comes before the size check, which reads the texture's dimensions.
    if (!texture) texture = Texture::MakePlaceholder();
    if (rect.width <= 0 || rect.height <= 0)
        rect = Rect(0, 0, float(texture->width()), float(texture->height()));
    s->name = texture->name;
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->border = border;
    return s;
}

SpritePtr LoadSprite(const std::string& path, Vec4 border) {
    return Sprite::Create(LoadTexture(path), {}, {0.5f, 0.5f}, border);
}

}  // namespace engine
