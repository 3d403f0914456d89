// The course's textures as the GPU holds them, through SDL's offscreen driver: every one has
// its mipmaps and samples them (no smearing or shimmering far away), with anisotropic
// filtering on a graphics card that has it, more of it the higher the level.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "scenes/courses/CourseLook.h"

namespace scenes::courses {
namespace {

using namespace engine;

TEST(CourseTexturesPicture, AreMipmappedAndFilteredAtEveryLevel) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Harness h;
    Platform platform;
    PlatformOptions o;
    o.width = 64, o.height = 64;
    if (!platform.Init(o)) GTEST_SKIP() << "no GL context through the offscreen driver";
    RenderSettings::Reset();
    const CourseLook& look = Look();
    std::set<Texture*> textures;
    GameObject* cam = GameObject::Create("cam");
    cam->AddComponent<Camera>();
    cam->transform().SetPosition(Vec3(0, 0, -3));
    for (const MaterialPtr& m :
         {look.asphalt, look.dots, look.edge, look.wall, look.cap, look.metal, look.tube,
          look.tubeInner, look.ring, look.bar, look.gutter, look.platform, look.targetTop,
          look.targetSide, look.arrow, look.marker}) {
        ASSERT_NE(m, nullptr);
        CreatePrimitive(PrimitiveType::Quad, nullptr, m);
        for (const auto& [id, value] : m->values())
            if (auto* t = std::get_if<TexturePtr>(&value); t && *t) textures.insert(t->get());
    }
    // The pieces hand these to their renderers through property blocks.
    GameObject* block = CreatePrimitive(PrimitiveType::Quad, nullptr, look.gutter);
    MaterialPropertyBlock b;
    b.SetTexture("_NormalMap", look.metalNormal);
    b.SetTexture("_MaskTex", look.gutterMask);
    block->GetComponent<MeshRenderer>()->SetPropertyBlock(b);
    textures.insert(look.metalNormal.get());
    textures.insert(look.gutterMask.get());
    // The dotted deck's mask is the finest pattern of all.
    TexturePtr dots = look.dots->GetTexture(PropertyToID("_MaskTex"));
    ASSERT_NE(dots, nullptr);
    EXPECT_LT(dots->mipBias, 0);
    GLfloat maxAnisotropy = 1;
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic"))
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy);
    // A graphics card gets more of it the higher the level; a software rasteriser none at all.
    struct Case {
        bool software;
        int quality;
        float anisotropy;
    };
    for (Case c : {Case{false, 2, 8}, Case{false, 0, 2}, Case{true, 2, 1}, Case{false, 1, 4}}) {
        SCOPED_TRACE(testing::Message() << "software " << c.software << " quality " << c.quality);
        QualitySettings::softwareRenderer = c.software;
        QualitySettings::SetQualityLevel(c.quality);
        h.Frame();
        for (Texture* t : textures) {
            SCOPED_TRACE(t->name);
            ASSERT_NE(t->gpu.id, 0u) << "never drawn";
            glBindTexture(GL_TEXTURE_2D, t->gpu.id);
            GLint minFilter = 0, level1 = 0;
            glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &level1);
            EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR);
            EXPECT_GT(level1, 0) << "no mipmaps";
            // The low level lights per vertex and never reads the normal map, which keeps
            // its sampling until it is drawn again.
            bool sampled = c.quality > 0 || t != look.metalNormal.get();
            if (maxAnisotropy >= 2 && sampled) {
                GLfloat anisotropy = 0;
                glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
                EXPECT_EQ(anisotropy, std::min(maxAnisotropy, c.anisotropy));
            }
            // Without filtering along the view, the fine patterns lean on their mipmap bias.
            if (sampled) {
                GLfloat bias = 1;
                glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, &bias);
                bool along = maxAnisotropy >= 2 && c.anisotropy > 1;
                EXPECT_EQ(bias, along ? 0.0f : t->mipBias);
            }
        }
    }
    QualitySettings::SetQualityLevel(2);
    platform.Shutdown();
}

}  // namespace
}  // namespace scenes::courses
