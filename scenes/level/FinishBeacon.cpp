/*
 * Makes two banded masts, a lamp on each and a chequered banner between them, all scaled
 * primitives under one object hung from the platform. Sizes follow from the target's radius, the
 * sea depth and the start height, in the platform's frame with its top at y 0. The textures are
 * painted in code once and their materials are shared by every beacon, so the tiling, which
 * depends on a beacon's size, goes into a property block on the renderer instead of the material.
 */
#include "scenes/level/FinishBeacon.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"

namespace scenes::level {
namespace {

using namespace engine;

// A texture of `columns` x `rows` cells of 8 pixels, `a` and `b` by the cells' parity (a
// chequer) or by rows alone (bands).
TexturePtr Cells(const char* name, int columns, int rows, bool checker, Color a, Color b) {
    constexpr int kCell = 8;
    auto t = std::make_shared<Texture>(columns * kCell, rows * kCell);
    t->name = name;
    // The masts and the banner tile these few cells many times over, so coordinates past 1 have to
    // wrap.
    t->wrapMode = WrapMode::Repeat;
    for (int y = 0; y < rows * kCell; ++y)
        for (int x = 0; x < columns * kCell; ++x) {
            bool on = checker ? (x / kCell + y / kCell) % 2 == 0 : (y / kCell) % 2 == 0;
            t->SetPixel(x, y, on ? a : b);
        }
    t->Apply();
    return t;
}

struct Looks {
    MaterialPtr mast, banner, lamp;
};

const Looks& Materials() {
    // Built on the first call and kept for the rest of the run. Changing one of these materials
    // later would change every beacon that uses it.
    static const Looks looks = [] {
        Looks l;
        const Color white(0.95f, 0.95f, 0.92f), red(0.85f, 0.12f, 0.1f);
        l.mast = std::make_shared<Material>("Standard");
        l.mast->name = "BeaconMast";
        l.mast->SetTexture("_MainTex", Cells("mastBands", 1, 2, false, red, white));
        l.mast->SetColor("_Color", Color::White());
        l.mast->SetFloat("_Glossiness", 0.3f);
        l.banner = std::make_shared<Material>("Standard");
        l.banner->name = "BeaconBanner";
        l.banner->SetTexture("_MainTex",
                             Cells("chequer", 2, 2, true, white, Color(0.06f, 0.06f, 0.07f)));
        l.banner->SetColor("_Color", Color::White());
        l.banner->SetFloat("_Glossiness", 0.1f);
        // Lamps glow at their own colour, whatever the light and the haze.
        l.lamp = std::make_shared<Material>("Unlit");
        l.lamp->name = "BeaconLamp";
        l.lamp->SetColor("_Color", Color(1, 0.82f, 0.25f));
        l.lamp->SetVector("_MainTex_ST", Vec4(1, 1, 0, 0));
        return l;
    }();
    return looks;
}

GameObject* Part(PrimitiveType type, Transform& parent, const char* name, MaterialPtr material,
                 const Vec3& position, const Vec3& scale) {
    GameObject* o = CreatePrimitive(type, &parent, std::move(material));
    o->name = name;
    o->transform().SetLocalPosition(position);
    o->transform().SetLocalScale(scale);
    return o;
}

}  // namespace

GameObject* BuildFinishBeacon(Transform& platform, float radius, const Vec3& approach,
                              float seaDepth, float startHeight) {
    const Looks& looks = Materials();
    Vec3 back = approach;
    back.y = 0;
    // A vertical or zero approach has no horizontal direction, and normalizing it would give NaNs;
    // +X stands in for it.
    back = glm::length(back) > 1e-4f ? glm::normalize(back) : Vec3(1, 0, 0);
    GameObject* beacon = GameObject::Create("FinishBeacon", &platform);
    // Facing the course: its +Z points back along the approach.
    beacon->transform().SetLocalRotation(math::LookRotation(-back));
    beacon->transform().SetLocalPosition(back * (radius + 2.5f));

    // Tops well over the target and the start; feet a metre into the sea.
    const float top = std::max(30 + radius, startHeight + 14);
    // A sea above the platform's top counts as depth 0, so the feet end at least a metre below the
    // top: depth 40 gives -41, depth -3 gives -1.
    const float bottom = -std::max(seaDepth, 0.0f) - 1;
    const float half = radius * 0.85f, thick = 0.6f + radius * 0.05f;
    const float bannerHeight = 3.5f + radius * 0.1f;
    for (float side : {-1.0f, 1.0f}) {
        GameObject* mast =
            Part(PrimitiveType::Cube, beacon->transform(), "Mast", looks.mast,
                 Vec3(side * half, (top + bottom) / 2, 0), Vec3(thick, top - bottom, thick));
        // Red and white bands of two metres: the cube's sides run v up its height.
        MaterialPropertyBlock b;
        // One repeat holds a red and a white band, so it covers four metres: a mast from -42 to 38
        // is 80 high and gets 20 repeats. Rounding keeps the bands whole at both ends.
        b.SetVector("_MainTex_ST", Vec4(1, std::round((top - bottom) / 4), 0, 0));
        mast->GetComponent<MeshRenderer>()->SetPropertyBlock(b);
        Part(PrimitiveType::Sphere, beacon->transform(), "Lamp", looks.lamp,
             Vec3(side * half, top + thick, 0), Vec3(thick * 3));
    }
    GameObject* banner =
        Part(PrimitiveType::Cube, beacon->transform(), "Banner", looks.banner,
             Vec3(0, top - bannerHeight / 2 - 0.6f, 0), Vec3(half * 2, bannerHeight, 0.3f));
    MaterialPropertyBlock b;
    // Rounded to half repeats, which are whole cells, as a repeat is two cells wide. Radius 8
    // gives a banner 13.6 by 4.3: 6.33 rounds to 6, so 3 repeats, or six nearly square cells
    // across and two up.
    b.SetVector("_MainTex_ST", Vec4(std::round(half * 2 / bannerHeight * 2) / 2, 1, 0, 0));
    banner->GetComponent<MeshRenderer>()->SetPropertyBlock(b);
    return beacon;
}

}  // namespace scenes::level
