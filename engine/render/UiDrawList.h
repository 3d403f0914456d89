#pragma once
// What the interface hands the renderer each frame: triangles in screen pixels (origin
// bottom-left), grouped by texture and material, already in drawing order.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"

namespace engine {

struct UiVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
    // Where the vertex lies in its element's own rectangle, 0 to 1 across and up: unlike the
    // texture coordinates it does not bend at a nine-slice border. Filled by the interface.
    Vec2 rectUv{0};
};

struct UiDrawCommand {
    TexturePtr texture;    // null: plain white
    MaterialPtr material;  // null: the default interface shader
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;  // triangles into `vertices`
    bool clip = false;
    Vec4 clipRect{0};      // x, y, width, height in pixels
    float clipRadius = 0;  // rounded corners of the clip, in pixels
};

struct UiDrawList {
    int width = 0;  // screen size in pixels the list was laid out for
    int height = 0;
    std::vector<UiDrawCommand> commands;
    // Changes whenever the interface rebuilds the list; 0 for lists made elsewhere. Equal
    // non-zero versions mean equal contents, so a renderer may keep what it uploaded.
    uint64_t version = 0;
    // Commands [0, backdropCommands) lie under a full-screen veil, the last of them: a renderer
    // may keep the picture they make over the 3D views, and reuse it while `backdropKey` (0:
    // no veil) stays the same, whatever changes under the veil meanwhile.
    size_t backdropCommands = 0;
    uint64_t backdropKey = 0;
    void Clear() {
        commands.clear();
        backdropCommands = 0;
        backdropKey = 0;
    }
};

// Implemented by the renderer; the interface system calls it once per frame.
class UiDrawSink {
  public:
    virtual ~UiDrawSink() = default;
    virtual void DrawUi(const UiDrawList& list) = 0;
    // False when nothing would be drawn (no renderer): the interface then builds its draw
    // list only if someone asks for it.
    virtual bool WantsUi() const { return true; }
};

}  // namespace engine
