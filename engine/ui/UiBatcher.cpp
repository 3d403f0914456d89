/*
 * Merges interface geometry into fewer draw commands without changing what covers what. Add gives
 * each item a depth, at least one above any overlapping earlier item with a different key, and
 * Finish emits the depths in order, with one command per key in each. Items that overlap at the
 * same depth therefore share a key and keep their order. Clear must come first, as it sizes the
 * grid that Add searches, and items must be added back to front.
 */
#include "engine/ui/UiBatcher.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

void UiBatcher::Clear(int width, int height) {
    keys_.clear();
    items_.clear();
    vertices_.clear();
    indices_.clear();
    seen_.clear();
    columns_ = std::max(1, static_cast<int>(std::ceil(width / kCell)));
    rows_ = std::max(1, static_cast<int>(std::ceil(height / kCell)));
    cells_.resize(static_cast<size_t>(columns_) * rows_);
    for (auto& cell : cells_) cell.clear();  // keeps their capacity from frame to frame
}

void UiBatcher::CellRange(const Vec2& lo, const Vec2& hi, int& x0, int& y0, int& x1,
                          int& y1) const {
    auto cell = [](float v, int count) {
        // Clamping files parts outside the screen under the border cells, so such items are still
        // compared with each other.
        return std::clamp(static_cast<int>(std::floor(v / kCell)), 0, count - 1);
    };
    x0 = cell(lo.x, columns_), x1 = cell(hi.x, columns_);
    y0 = cell(lo.y, rows_), y1 = cell(hi.y, rows_);
}

int UiBatcher::KeyOf(const TexturePtr& texture, const MaterialPtr& material, bool clip,
                     const Vec4& clipRect, float clipRadius) {
    for (size_t i = 0; i < keys_.size(); ++i) {
        const Key& k = keys_[i];
        if (k.texture == texture && k.material == material && k.clip == clip &&
            k.clipRect == clipRect && k.clipRadius == clipRadius)
            return static_cast<int>(i);
    }
    keys_.push_back({texture, material, clip, clipRect, clipRadius});
    return static_cast<int>(keys_.size() - 1);
}

void UiBatcher::Add(const TexturePtr& texture, const MaterialPtr& material, bool clip,
                    const Vec4& clipRect, float clipRadius, const std::vector<UiVertex>& vertices,
                    const std::vector<uint32_t>& indices, const Vec2& lo, const Vec2& hi) {
    Item item{KeyOf(texture, material, clip, clipRect, clipRadius),
              0,
              lo,
              hi,
              static_cast<uint32_t>(vertices_.size()),
              static_cast<uint32_t>(vertices.size()),
              static_cast<uint32_t>(indices_.size()),
              static_cast<uint32_t>(indices.size())};
    // Only earlier items sharing a grid cell can overlap this one.
    auto self = static_cast<uint32_t>(items_.size());
    int x0, y0, x1, y1;
    CellRange(lo, hi, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            for (uint32_t j : cells_[static_cast<size_t>(y) * columns_ + x]) {
                // An item in several cells would be met several times; the stamp self + 1 marks it
                // as done for this item, and 0 means not visited yet.
                if (seen_[j] == self + 1) continue;
                seen_[j] = self + 1;
                const Item& other = items_[j];
                // Edges that only touch don't count as overlap.
                bool overlap = lo.x < other.hi.x && hi.x > other.lo.x && lo.y < other.hi.y &&
                               hi.y > other.lo.y;
                // A panel lies at 0, a label with another key on it at 1, and a second panel over
                // the label at 2; a panel clear of the label stays at 0 and joins the first.
                if (overlap)
                    item.depth =
                        std::max(item.depth, other.depth + (other.key == item.key ? 0 : 1));
            }
    // Filed only after the search, so the item never meets itself, whose seen_ entry doesn't exist
    // yet.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            cells_[static_cast<size_t>(y) * columns_ + x].push_back(self);
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    items_.push_back(item);
    seen_.push_back(0);
}

void UiBatcher::Finish(UiDrawList& out) {
    std::vector<uint32_t>& order = order_;
    order.resize(items_.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return items_[a].depth < items_[b].depth; });

    size_t begin = 0;
    std::vector<int>& commandOfKey = commandOfKey_;
    commandOfKey.resize(keys_.size());
    while (begin < order.size()) {
        int depth = items_[order[begin]].depth;
        // Each depth starts new commands: reusing one from a lower depth would draw this item
        // beneath things it should cover.
        std::fill(commandOfKey.begin(), commandOfKey.end(), -1);
        size_t end = begin;
        for (; end < order.size() && items_[order[end]].depth == depth; ++end) {
            const Item& item = items_[order[end]];
            int& slot = commandOfKey[item.key];
            if (slot < 0) {
                const Key& k = keys_[item.key];
                UiDrawCommand cmd;
                cmd.texture = k.texture;
                cmd.material = k.material;
                cmd.clip = k.clip;
                cmd.clipRect = k.clipRect;
                cmd.clipRadius = k.clipRadius;
                out.commands.push_back(std::move(cmd));
                slot = static_cast<int>(out.commands.size() - 1);
            }
            // Looked up by index, since adding a command may move the others in memory.
            UiDrawCommand& cmd = out.commands[slot];
            // Item indices count from the item's own first vertex, so they are shifted by what the
            // command already holds: after 4 vertices, 0 1 2 becomes 4 5 6.
            auto base = static_cast<uint32_t>(cmd.vertices.size());
            cmd.vertices.insert(cmd.vertices.end(), vertices_.begin() + item.firstVertex,
                                vertices_.begin() + item.firstVertex + item.vertexCount);
            for (uint32_t i = 0; i < item.indexCount; ++i)
                cmd.indices.push_back(base + indices_[item.firstIndex + i]);
        }
        begin = end;
    }
}

}  // namespace engine
