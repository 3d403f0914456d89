/*
 * Turns the world's cameras, meshes and particles into device calls. Interface lists are queued
 * through DrawUi first; Render then opens the frame, draws the cameras by depth, plays the queued
 * lists over them and empties the queue. DrawCamera handles one view: it gathers meshes, sorts
 * them, runs the shadow pass, then draws meshes, sky and particles with the values from MakeView.
 * Queue slots outlive the frame so that unchanged lists need no new copy.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

class NullDevice : public RenderDevice {
  public:
    bool isNull() const override { return true; }
    void BeginFrame(int, int, float, int) override { stats.Reset(); }
    void SetTarget(RenderTexture*, const Rect&) override {}
    void Clear(bool, bool, const Color&) override {}
    void DrawMesh(const Mesh&, int, const Material&, const PropertySet&, const Mat4&,
                  const ViewUniforms&) override {}
    void DrawSky(const Material&, const ViewUniforms&) override {}
    void DrawParticles(const std::vector<ParticleVertex>&, const Texture*, bool,
                       const ViewUniforms&) override {}
    // False tells the caller there is no shadow map, so it draws no casters and skips
    // EndShadowPass.
    bool BeginShadowPass(int) override { return false; }
    void DrawShadowCaster(const Mesh&, const Mat4&, const Mat4&) override {}
    void EndShadowPass() override {}
    void DrawUi(const UiDrawList&) override {}
    void Blit(const Texture&, RenderTexture*, const Material*) override {}
    bool ReadPixels(RenderTexture*, const Rect&, std::vector<uint8_t>&) override { return false; }
    void EndFrame() override {}
};

// A sun set in RenderSettings wins while it is active, whatever its type or intensity. Otherwise
// the strict comparison keeps the first light found when two are equally bright. Null when no
// light qualifies.
Light* FindSun() {
    if (RenderSettings::sun && RenderSettings::sun->isActiveAndEnabled())
        return RenderSettings::sun;
    Light* best = nullptr;
    for (Light* l : Engine::Current().world().FindAll<Light>(false))
        if (l->isActiveAndEnabled() && l->type == LightType::Directional &&
            (!best || l->intensity > best->intensity))
            best = l;
    return best;
}

bool Visible(const GameObject& go, unsigned mask) {
    // Masking with 31 keeps the shift inside 32 bits, so layer 33 tests the same bit as layer 1.
    return (mask >> (go.layer & 31)) & 1u;
}

// False when the mesh's bounds lie wholly outside one side of the view volume. Meshes whose
// bounds were never computed are always drawn.
bool InView(const Mesh& mesh, const Mat4& modelViewProj) {
    const Bounds& b = mesh.bounds;
    // Only three zero extents count as not computed; a flat mesh with one zero extent is still
    // tested.
    if (b.extents == Vec3(0)) return true;
    int outside[6] = {};
    // The three low bits of i pick the signs of x, y and z: i = 5 (binary 101) is the corner +x,
    // -y, +z.
    for (int i = 0; i < 8; ++i) {
        Vec3 corner = b.center + b.extents * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        Vec4 c = modelViewProj * Vec4(corner, 1);
        // In clip space a point is inside while x, y and z lie between -w and w. Testing before
        // the divide by w keeps the answer right for corners behind the eye.
        outside[0] += c.x<-c.w, outside[1] += c.x> c.w;
        outside[2] += c.y<-c.w, outside[3] += c.y> c.w;
        outside[4] += c.z<-c.w, outside[5] += c.z> c.w;
    }
    // The box is surely out only when all eight corners are beyond the same plane. Corners spread
    // over different planes keep it, which may draw an unseen mesh but does not drop a visible
    // one.
    for (int n : outside)
        if (n == 8) return false;
    return true;
}

}  // namespace

std::unique_ptr<RenderDevice> CreateNullDevice() {
    return std::make_unique<NullDevice>();
}

// device_ points into nullDevice_, so nullDevice_ has to stay declared first in the class: members
// are initialised in declaration order.
RenderSystem::RenderSystem() : nullDevice_(CreateNullDevice()), device_(nullDevice_.get()) {}
// The device is borrowed, not owned, and must outlive this system. Null keeps the null device, so
// device_ is never null.
RenderSystem::RenderSystem(RenderDevice* device) : RenderSystem() {
    if (device) device_ = device;
}
RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Current() {
    Engine* e = Engine::TryCurrent();
    return e ? e->FindSystem<RenderSystem>() : nullptr;
}

float RenderSystem::QualityResolutionScale() {
    static const float scale[] = {0.5f, 0.85f, 1.0f};
    // Levels outside the table use its nearest end: -1 gives 0.5 and 5 gives 1.
    return scale[std::clamp(QualitySettings::GetQualityLevel(), 0, 2)];
}

bool RenderSystem::QualityShadows() {
    return QualitySettings::GetQualityLevel() >= 2;
}

int RenderSystem::QualityMsaa() {
    return QualitySettings::GetQualityLevel() >= 2 ? 4 : 1;
}

bool RenderSystem::WantsUi() const {
    return !device_->isNull();
}

void RenderSystem::DrawUi(const UiDrawList& list) {
    if (device_->isNull()) return;  // nothing will draw it
    // A split needs both a key to keep the backdrop under and at least one command beneath the
    // veil.
    bool veiled = list.backdropKey != 0 && list.backdropCommands != 0;
    while (ui_.size() < uiCount_ + (veiled ? 2 : 1)) ui_.emplace_back();
    // The slots were added above, before any reference is taken: growing the vector here could
    // move its elements and leave `slot` dangling once `over` is fetched.
    UiDrawList& slot = ui_[uiCount_++];
    if (!veiled) {
        // Version 0 means unversioned and is copied each time. Otherwise the list is compared with
        // whatever this position held last, so a steady submission order saves the copies.
        if (list.version == 0 || slot.version != list.version) slot = list;
        return;
    }
    // A list with a veil goes in as two: what lies under the veil (kept by the device while
    // the veil stands) and what is drawn over it every frame.
    UiDrawList& over = ui_[uiCount_++];
    // The tag bits stop half a list from passing for the whole. Version 7 is stored as 7 with bit
    // 63 set and 7 with bit 62 set, so a later unveiled list 7 matches neither and is copied in
    // full. Versions must stay below bit 62 for this to hold.
    constexpr uint64_t kUnder = 1ull << 63, kOver = 1ull << 62;
    // Both halves are filled together, so checking the first one covers the second.
    if (list.version == 0 || slot.version != (list.version | kUnder)) {
        slot.Clear();
        slot.width = list.width, slot.height = list.height;
        slot.commands.assign(list.commands.begin(),
                             list.commands.begin() + long(list.backdropCommands));
        slot.version = list.version ? list.version | kUnder : 0;
        over.Clear();
        over.width = list.width, over.height = list.height;
        over.commands.assign(list.commands.begin() + long(list.backdropCommands),
                             list.commands.end());
        over.version = list.version ? list.version | kOver : 0;
    }
    // Set even when the commands were reused, because the version check does not look at the key.
    slot.backdropKey = list.backdropKey;
    slot.backdropCommands = slot.commands.size();
}

ViewUniforms RenderSystem::MakeView(Camera& camera) const {
    ViewUniforms v;
    v.view = camera.worldToCameraMatrix();
    v.projection = camera.projectionMatrix();
    v.cameraPosition = camera.transform().position();
    if (Light* sun = FindSun()) {
        v.lightDirection = sun->transform().forward();
        v.lightColor = sun->color * sun->intensity;
        // Only a request so far: DrawCamera fills in shadowMatrix, and clears the flag if the
        // device cannot start the pass.
        v.shadows = sun->shadows != LightShadows::None && QualityShadows();
    } else {
        v.lightDirection = glm::normalize(Vec3(-0.3f, -1, 0.5f));
        v.lightColor = Color(0.9f, 0.9f, 0.9f);
    }
    v.ambient = RenderSettings::ambientLight * RenderSettings::ambientIntensity;
    v.time = Engine::Current().clock().time;
    v.fog = RenderSettings::fog;
    v.fogColor = RenderSettings::fogColor;
    v.fogDensity = RenderSettings::fogDensity;
    // A sky that carries a haze fogs the distance in its own horizon colour, so the far sea
    // and islands melt into it.
    if (!v.fog && camera.clearFlags == CameraClearFlags::Skybox) {
        static const int density = PropertyToID("_FogDensity"), haze = PropertyToID("_GroundColor");
        const Material* sky = camera.skybox ? camera.skybox.get() : RenderSettings::skybox.get();
        // Fog switched on in RenderSettings takes precedence. A sky without a density, or with one
        // of zero, leaves fog off; one without a haze colour keeps the colour from RenderSettings.
        if (float d = sky ? sky->GetFloat(density).value_or(0) : 0; d > 0) {
            v.fog = true;
            v.fogDensity = d;
            v.fogColor = sky->GetColor(haze).value_or(v.fogColor);
        }
    }
    return v;
}

void RenderSystem::Render() {
    if (device_->isNull()) return;  // headless: nothing to draw, nothing to count
    // A window of size zero still gets a 1 x 1 frame.
    device_->BeginFrame(std::max(Screen::width, 1), std::max(Screen::height, 1),
                        QualityResolutionScale(), QualityMsaa());
    std::vector<Camera*> cameras;
    for (Camera* c : Engine::Current().world().FindAll<Camera>(false))
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    // The stable sort keeps cameras of equal depth in the order the world lists them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // Parts of the screen no camera covers show black, not an older frame.
    device_->SetTarget(nullptr, Rect(0, 0, float(Screen::width), float(Screen::height)));
    device_->Clear(true, true, Color::Black());
    // Under a full-screen veil the 3D views and the interface below it are drawn once and
    // kept while the veil stands: the level list over the home screen, the level-complete
    // screen over the play scene.
    size_t cover = uiCount_;
    // The last keyed list wins, and cover == uiCount_ means there is none. With a plain list
    // followed by a veiled one, the slots are plain, under, over, so cover is 1; once the copy is
    // kept, drawing resumes at slot 2.
    for (size_t i = 0; i < uiCount_; ++i)
        if (ui_[i].backdropKey != 0) cover = i;
    bool kept = cover < uiCount_ && device_->DrawKeptBackdrop(ui_[cover].backdropKey);
    // Cameras with a target texture draw even then, since the kept copy holds only the frame.
    for (Camera* c : cameras)
        if (!kept || c->targetTexture) DrawCamera(*c, c->targetTexture == nullptr);
    for (size_t i = kept ? cover + 1 : 0; i < uiCount_; ++i) {
        device_->DrawUi(ui_[i]);
        // The copy must be taken right here, after the last list under the veil and before the
        // first one over it.
        if (i == cover) device_->KeepBackdrop(ui_[i].backdropKey);
    }
    // Only the count is reset; the slots keep their contents and versions for the next frame's
    // comparison.
    uiCount_ = 0;
    device_->EndFrame();
    lastStats_ = device_->stats;
}

void RenderSystem::RenderCamera(Camera& camera) {
    DrawCamera(camera, camera.targetTexture == nullptr);
}

void RenderSystem::DrawCamera(Camera& camera, bool /*toScreen*/) {
    if (device_->isNull()) return;
    ViewUniforms view = MakeView(camera);
    World& world = Engine::Current().world();

    struct Item {
        // The raw pointers are borrowed from the renderers and their meshes, so an Item must not
        // outlive this call.
        const Mesh* mesh;
        int slot;
        const Material* material;
        PropertySet props;
        Mat4 model;
        bool castShadows;
        bool inView;
    };
    const Mat4 viewProj = view.projection * view.view;
    std::vector<Item> items;
    for (MeshRenderer* r : world.FindAll<MeshRenderer>(false)) {
        if (!r->isActiveAndEnabled() || !r->rendererEnabled) continue;
        if (!Visible(r->gameObject(), camera.cullingMask)) continue;
        MeshFilter* f = r->GetComponent<MeshFilter>();
        if (!f || !f->mesh || f->mesh->vertices.empty()) continue;
        Mat4 model = r->transform().localToWorldMatrix();
        bool inView = InView(*f->mesh, viewProj * model);
        // Out of view still matters as a shadow caster.
        if (!inView && !(r->castShadows && view.shadows)) continue;
        // A mesh that reports no submeshes still yields one item, for slot 0.
        int subs = std::max(f->mesh->subMeshCount(), 1);
        for (int s = 0; s < subs; ++s) {
            // Slots past the end of the material list fall back to the shared material.
            const Material* m =
                s < int(r->materials.size()) ? r->materials[s].get() : r->sharedMaterial().get();
            if (!m) continue;
            items.push_back(
                {f->mesh.get(), s, m, r->ResolvedProperties(s), model, r->castShadows, inView});
        }
    }
    // Opaque: fewer state changes, grouped by queue, shader, material, mesh. Transparent
    // (queue 3000 and up): back to front, so blending composes.
    Vec3 eye = view.cameraPosition;
    // Column 3 of the model matrix is its translation, so depth is measured to the object's
    // origin, not to the centre of its bounds.
    auto depthOf = [&](const Item& it) { return glm::distance(Vec3(it.model[3]), eye); };
    std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        if (a.material->renderQueue != b.material->renderQueue)
            return a.material->renderQueue < b.material->renderQueue;
        // The queues are equal by this point, so both items are transparent and the farther one
        // goes first.
        if (a.material->renderQueue >= 3000) return depthOf(a) > depthOf(b);
        if (a.material->shader != b.material->shader)
            return a.material->shader < b.material->shader;
        // Comparing addresses gives no meaningful order, but it puts items that share a material
        // or mesh side by side.
        if (a.material != b.material) return a.material < b.material;
        return a.mesh < b.mesh;
    });

    if (view.shadows) {
        // Fit the light's view around what the camera sees nearby.
        Vec3 focus = view.cameraPosition + camera.transform().forward() * 20.0f;
        Vec3 dir = glm::normalize(view.lightDirection);
        // lookAt needs an up vector that is not parallel to the view direction. Within about 18
        // degrees of vertical (|y| > 0.95) Z takes over from Y.
        Vec3 up = std::abs(dir.y) > 0.95f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
        Mat4 lv = glm::lookAtLH(focus - dir * 60.0f, focus, up);
        // The box is 70 units wide and high. The eye sits 60 units before the focus, so near 1 and
        // far 140 cover from 59 units before it to 80 beyond.
        Mat4 lp = glm::orthoLH_NO(-35.0f, 35.0f, -35.0f, 35.0f, 1.0f, 140.0f);
        view.shadowMatrix = lp * lv;
        if (device_->BeginShadowPass(2048)) {
            // Casters outside the camera's view are included, as their shadows may fall into it;
            // transparent items cast none.
            for (const Item& it : items)
                if (it.castShadows && it.material->renderQueue < 3000)
                    device_->DrawShadowCaster(*it.mesh, it.model, view.shadowMatrix);
            device_->EndShadowPass();
        } else {
            // Without a shadow map the meshes must be drawn as unshadowed, or their shaders would
            // be told to use one.
            view.shadows = false;
        }
    }

    Rect vp = camera.pixelRect();
    device_->SetTarget(camera.targetTexture, vp);
    const Material* sky = nullptr;
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            device_->Clear(true, true, camera.backgroundColor);
            sky = camera.skybox ? camera.skybox.get() : RenderSettings::skybox.get();
            break;
        case CameraClearFlags::SolidColor:
            device_->Clear(true, true, camera.backgroundColor);
            break;
        case CameraClearFlags::Depth:
            // Colour is kept, so this camera draws over what earlier ones left while its depth
            // test starts afresh.
            device_->Clear(false, true, camera.backgroundColor);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    // The sky goes in after the opaque meshes and before the transparent ones: it sits on the
    // far plane, so the depth test leaves only the pixels nothing covers for its costly shader.
    for (const Item& it : items) {
        // Items are sorted by queue, so the first one at 3000 or more marks the end of the opaque
        // meshes. Clearing `sky` makes sure it is drawn once.
        if (sky && it.material->renderQueue >= 3000) {
            device_->DrawSky(*sky, view);
            sky = nullptr;
        }
        // Items out of view were kept only for the shadow pass.
        if (it.inView) device_->DrawMesh(*it.mesh, it.slot, *it.material, it.props, it.model, view);
    }
    // Still set when the view has no transparent items.
    if (sky) device_->DrawSky(*sky, view);

    // Particles: camera-facing quads, one batch per texture and blend.
    Vec3 camRight = camera.transform().right(), camUp = camera.transform().up();
    Vec3 camForward = camera.transform().forward(), camPos = camera.transform().position();
    for (ParticleSystem* ps : world.FindAll<ParticleSystem>(false)) {
        if (!ps->isActiveAndEnabled() || ps->particles().empty()) continue;
        if (!Visible(ps->gameObject(), camera.cullingMask)) continue;
        std::vector<ParticleVertex> quads;
        quads.reserve(ps->particles().size() * 4);
        Mat4 toWorld = ps->worldSpace ? Mat4(1) : ps->transform().localToWorldMatrix();
        for (const auto& p : ps->particles()) {
            float t = p.age / p.lifetime;
            Color c = Color::Lerp(p.color, p.color * ps->endColor, t);
            // The final 0.5 gives a half-size, since corners are offset both ways from the centre:
            // size 2 shrinking to endSize 0 is 0.5 at mid-life, a quad 1 unit wide.
            float size = p.size * math::LerpUnclamped(1, ps->endSize, t) * 0.5f;
            Vec3 center = Vec3(toWorld * Vec4(p.position, 1));
            Vec3 r, u;
            // A streak lies along the particle's motion across its line of sight.
            Vec3 across(0), sight = camForward;
            if (ps->stretch > 0) {
                // With w = 0 the velocity is turned and scaled but not translated.
                across = Vec3(toWorld * Vec4(p.velocity, 0));
                Vec3 toward = center - camPos;
                // A particle at the camera has no direction to normalise, so it keeps the camera's
                // forward.
                if (glm::dot(toward, toward) > 1e-8f) sight = glm::normalize(toward);
                // Removes the motion along the line of sight, leaving the part that shows on
                // screen.
                across -= sight * glm::dot(across, sight);
            }
            float moved = glm::length(across);
            // Small motion falls back to a plain quad, which also avoids dividing by a zero
            // length.
            if (moved * ps->stretch > size * 0.1f) {
                // Half-size 0.1, speed 4 and stretch 0.5 give a half-length of 0.1 + 4 * 0.5 * 0.5
                // = 1.1: a streak 2.2 long, the 2 units of motion plus the particle's own 0.2.
                u = across / moved * (size + moved * ps->stretch * 0.5f);
                r = glm::normalize(glm::cross(across, sight)) * size;
            } else {
                float a = p.rotation * math::Deg2Rad;
                // Both axes turn by the same angle and stay perpendicular: at 90 degrees r points
                // along camUp and u against camRight.
                r = (camRight * std::cos(a) + camUp * std::sin(a)) * size;
                u = (camUp * std::cos(a) - camRight * std::sin(a)) * size;
            }
            // Four vertices make one quad, going round its edge, so each uv must stay with its
            // corner.
            quads.push_back({center - r - u, {0, 0}, c});
            quads.push_back({center - r + u, {0, 1}, c});
            quads.push_back({center + r + u, {1, 1}, c});
            quads.push_back({center + r - u, {1, 0}, c});
        }
        device_->DrawParticles(quads, ps->texture.get(), ps->blend == ParticleBlend::Additive,
                               view);
    }
}

}  // namespace engine
