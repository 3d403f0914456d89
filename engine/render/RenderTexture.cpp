/*
 * Manages off-screen colour targets and the immediate helpers that act on the active one. The
 * helpers ask LiveDevice for a drawing backend and, without one, work on the textures' CPU pixels,
 * so clearing, copying and reading back also work headless. ReadPixels first gathers a block from
 * either source, then copies it into the destination.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cstring>

#include "engine/render/RenderSystem.h"

namespace engine {

RenderTexture* RenderTexture::active = nullptr;

RenderTexture::RenderTexture(int width, int height, bool depth)
    : Texture(width, height), depth_(depth) {
    mipmaps = false;
}

RenderTexture::~RenderTexture() {
    // A destroyed target must not stay active, or the next helper call would follow a dangling
    // pointer.
    if (active == this) active = nullptr;
}

void RenderTexture::Release() {
    framebuffer.Reset();
    depthBuffer.Reset();
    gpu.Reset();
}

namespace {
RenderDevice* LiveDevice() {
    RenderSystem* rs = RenderSystem::Current();
    // Null covers both a missing render system and one that runs on the null device.
    return rs && !rs->isNull() ? &rs->device() : nullptr;
}
}  // namespace

void Graphics::Clear(bool color, bool depth, const Color& c) {
    if (RenderDevice* d = LiveDevice()) {
        RenderTexture* t = RenderTexture::active;
        d->SetTarget(t, t ? Rect(0, 0, float(t->width()), float(t->height())) : Rect());
        d->Clear(color, depth, c);
    } else if (color && RenderTexture::active) {
        // Headless the CPU copy stands in for the target.
        RenderTexture::active->Fill(c);
    }
}

void Graphics::Blit(const Texture& source, RenderTexture* dest, const Material* material) {
    if (RenderDevice* d = LiveDevice()) {
        d->Blit(source, dest, material);
    } else if (dest && dest != &source) {
        // Headless: a nearest-neighbour copy of the CPU pixels, ignoring the material.
        for (int y = 0; y < dest->height(); ++y)
            for (int x = 0; x < dest->width(); ++x)
                dest->SetPixel(x, y,
                               source.GetPixel(x * source.width() / dest->width(),
                                               y * source.height() / dest->height()));
        dest->Apply();
    }
}

void Graphics::ReadPixels(Texture& dest, const Rect& source, int x, int y) {
    int w = int(source.width), h = int(source.height);
    std::vector<uint8_t> rgba;
    RenderTexture* src = RenderTexture::active;
    bool ok = false;
    if (RenderDevice* d = LiveDevice()) ok = d->ReadPixels(src, source, rgba);
    if (!ok) {
        // The screen has no CPU copy, so `dest` is left untouched.
        if (!src) return;
        // Starting from zeros leaves pixels outside the target transparent black.
        rgba.assign(size_t(w) * h * 4, 0);
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                int sx = int(source.x) + i, sy = int(source.y) + j;
                if (sx < 0 || sy < 0 || sx >= src->width() || sy >= src->height()) continue;
                std::memcpy(&rgba[(size_t(j) * w + i) * 4],
                            &src->pixels()[(size_t(sy) * src->width() + sx) * 4], 4);
            }
    }
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int dx = x + i, dy = y + j;
            // Pixels that land outside `dest` are dropped: with x = -2 the first two columns are
            // skipped.
            if (dx < 0 || dy < 0 || dx >= dest.width() || dy >= dest.height()) continue;
            std::memcpy(&dest.pixels()[(size_t(dy) * dest.width() + dx) * 4],
                        &rgba[(size_t(j) * w + i) * 4], 4);
        }
}

}  // namespace engine
