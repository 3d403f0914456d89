#pragma once
// Groups interface triangles into as few draw commands as it can without changing the picture.
//
// Each graphic gets a depth: the lowest at which it still draws after every earlier graphic it
// overlaps on screen (one level above those with another texture, material or clipping, the
// same level as those it can share a command with). Commands then go out depth by depth, one
// per texture/material/clip within a depth, keeping the graphics' order inside each command.
// Graphics that do not overlap, such as the rows of a list, therefore batch across the
// alternation of backgrounds and labels.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/UiDrawList.h"

namespace engine {

class UiBatcher {
  public:
    // Starts a frame on a screen of the given size (the overlap grid covers it).
    void Clear(int width = 0, int height = 0);
    // Adds one graphic's triangles (screen pixels); `lo`/`hi` bound what shows of them.
    void Add(const TexturePtr& texture, const MaterialPtr& material, bool clip,
             const Vec4& clipRect, float clipRadius, const std::vector<UiVertex>& vertices,
             const std::vector<uint32_t>& indices, const Vec2& lo, const Vec2& hi);
    void Finish(UiDrawList& out);

  private:
    struct Key {
        TexturePtr texture;
        MaterialPtr material;
        bool clip;
        Vec4 clipRect;
        float clipRadius;
    };
    struct Item {
        int key;
        int depth;
        Vec2 lo, hi;
        uint32_t firstVertex, vertexCount, firstIndex, indexCount;
    };
    int KeyOf(const TexturePtr& texture, const MaterialPtr& material, bool clip,
              const Vec4& clipRect, float clipRadius);
    // Cells of the overlap grid an item's bounds touch.
    void CellRange(const Vec2& lo, const Vec2& hi, int& x0, int& y0, int& x1, int& y1) const;

    static constexpr float kCell = 96;  // pixels
    int columns_ = 1, rows_ = 1;
    std::vector<std::vector<uint32_t>> cells_;  // items touching each cell, in order
    std::vector<uint32_t> seen_;                // per item: the last item that tested it

    std::vector<Key> keys_;
    std::vector<Item> items_;
    std::vector<UiVertex> vertices_;
    std::vector<uint32_t> indices_;
    // Scratch of Finish, kept so a frame's list costs no fresh allocation for them.
    std::vector<uint32_t> order_;
    std::vector<int> commandOfKey_;
};

}  // namespace engine
