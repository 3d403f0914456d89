#pragma once
// The OpenGL 3.3 core render device, shared by its two source files. Internal to engine/render:
// GL types never leave these files.
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/log/Log.h"
#include "engine/render/GlShaders.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"

namespace engine::gl {

// The device whose context is current; GPU ids of any other device are stale.
inline unsigned g_liveDevice = 0;
inline unsigned g_nextDevice = 1;
inline void ReleaseTexture(unsigned id, unsigned owner) {
    if (owner == g_liveDevice) glDeleteTextures(1, &id);
}
inline void ReleaseFramebuffer(unsigned id, unsigned owner) {
    if (owner == g_liveDevice) glDeleteFramebuffers(1, &id);
}
inline void ReleaseRenderbuffer(unsigned id, unsigned owner) {
    if (owner == g_liveDevice) glDeleteRenderbuffers(1, &id);
}

inline GLuint Compile(GLenum type, const char* src, const std::string& name) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("Shader " + name + " does not compile: " + log);
    }
    return s;
}

enum class Kind { Float, Vec4, Texture };

struct MaterialUniform {
    int property;
    GLint location;
    Kind kind;
    int unit;
};

// Engine-set uniforms, looked up once per program.
enum Builtin {
    kView,
    kProjection,
    kShadowMatrix,
    kCameraPos,
    kLightDir,
    kLightColor,
    kAmbient,
    kFogColor,
    kFogDensity,
    kFog,
    kTime,
    kShadows,
    kShadowMap,
    kModel,
    kInvViewProj,
    kLightViewProj,
    kScreenSize,
    kHasTexture,
    kTexture,
    kClipRect,
    kClipRadius,
    kBuiltinCount
};
inline constexpr const char* kBuiltinNames[kBuiltinCount] = {
    "uView",      "uProjection", "uShadowMatrix", "uCameraPos",     "uLightDir",   "uLightColor",
    "uAmbient",   "uFogColor",   "uFogDensity",   "uFog",           "uTime",       "uShadows",
    "uShadowMap", "uModel",      "uInvViewProj",  "uLightViewProj", "uScreenSize", "uHasTexture",
    "uTexture",   "uClipRect",   "uClipRadius",
};

// A linked program and where its uniforms are.
struct Program {
    GLuint id = 0;
    std::vector<MaterialUniform> properties;
    GLint loc[kBuiltinCount];
    bool clearMainTex = false;       // an unset _MainTex is transparent (the car's decal)
    mutable uint64_t viewStamp = 0;  // the view last set on this program
    GLint Loc(Builtin b) const { return loc[b]; }
};

inline Program Link(const gl::ShaderSource& src, const std::string& name) {
    Program p;
    std::fill(std::begin(p.loc), std::end(p.loc), -1);
    GLuint vs = Compile(GL_VERTEX_SHADER, src.vertex, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, src.fragment, name);
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glLinkProgram(p.id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
        Log::Error("Shader " + name + " does not link: " + log);
        return p;
    }
    // Material properties are the uniforms named with a leading underscore; their names
    // resolve to property ids once, here.
    GLint count = 0;
    glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
    glUseProgram(p.id);
    int unit = 0;
    for (GLint i = 0; i < count; ++i) {
        char buf[128];
        GLint size;
        GLenum type;
        glGetActiveUniform(p.id, i, sizeof buf, nullptr, &size, &type, buf);
        GLint loc = glGetUniformLocation(p.id, buf);
        std::string n = buf;
        if (n[0] == '_') {
            Kind k = type == GL_FLOAT        ? Kind::Float
                     : type == GL_SAMPLER_2D ? Kind::Texture
                                             : Kind::Vec4;
            int u = k == Kind::Texture ? unit++ : -1;
            if (u >= 0) glUniform1i(loc, u);
            p.properties.push_back({PropertyToID(n), loc, k, u});
        }
    }
    for (int b = 0; b < kBuiltinCount; ++b) p.loc[b] = glGetUniformLocation(p.id, kBuiltinNames[b]);
    if (GLint s = p.Loc(kShadowMap); s >= 0) glUniform1i(s, 7);
    return p;
}

// Values a shader sees for a property nobody set.
struct Defaults {
    std::map<int, float> floats;
    std::map<int, Vec4> vectors;
};

inline const Defaults& DefaultsFor() {
    static Defaults d = [] {
        Defaults d;
        for (const char* n : {"_MainTex_ST", "_MaskTex_ST", "_BumpMap_ST", "_LightTilingOffset"})
            d.vectors[PropertyToID(n)] = Vec4(1, 1, 0, 0);
        for (const char* n : {"_Color", "_MainColor", "_DecalColor", "_ColorB"})
            d.vectors[PropertyToID(n)] = Vec4(1);
        d.vectors[PropertyToID("_ColorA")] = Vec4(0.5f, 0.5f, 0.5f, 1);
        d.vectors[PropertyToID("_SpecColor")] = Vec4(0.3f, 0.3f, 0.3f, 1);
        d.floats[PropertyToID("_Shininess")] = 0.2f;
        d.floats[PropertyToID("_Exposure")] = 1;
        d.floats[PropertyToID("_CosAngle")] = 1;
        return d;
    }();
    return d;
}

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t version = 0;
    size_t vertexCount = 0;
    long long lastUsed = 0;                         // frame number
    std::vector<std::pair<size_t, int>> submeshes;  // byte offset, index count
    ~GpuMesh() {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
};

// An offscreen colour + depth target that is only blitted and read, never sampled.
struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0, samples = 0;
    void Resize(int w, int h, int msaa = 1, bool withDepth = true) {
        if (w == width && h == height && msaa == samples && fbo) return;
        Free();
        width = w, height = h, samples = msaa;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        auto storage = [&](GLuint rb, GLenum format) {
            glBindRenderbuffer(GL_RENDERBUFFER, rb);
            if (msaa > 1)
                glRenderbufferStorageMultisample(GL_RENDERBUFFER, msaa, format, w, h);
            else
                glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
        };
        glGenRenderbuffers(1, &color);
        storage(color, GL_RGBA8);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        if (!withDepth) return;
        glGenRenderbuffers(1, &depth);
        storage(depth, GL_DEPTH24_STENCIL8);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depth);
    }
    void Free() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (color) glDeleteRenderbuffers(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        fbo = color = depth = 0;
    }
};

class GlDevice : public RenderDevice {
  public:
    bool Init();
    ~GlDevice() override;
    bool isNull() const override { return false; }
    void BeginFrame(int width, int height, float resolutionScale, int msaa) override;
    void SetTarget(RenderTexture* target, const Rect& viewport) override;
    void Clear(bool color, bool depth, const Color& c) override;
    void DrawMesh(const Mesh& mesh, int submesh, const Material& material,
                  const PropertySet& properties, const Mat4& model,
                  const ViewUniforms& view) override;
    void DrawSky(const Material& material, const ViewUniforms& view) override;
    void DrawParticles(const std::vector<ParticleVertex>& quads, const Texture* texture,
                       bool additive, const ViewUniforms& view) override;
    bool BeginShadowPass(int size) override;
    void DrawShadowCaster(const Mesh& mesh, const Mat4& model, const Mat4& lightViewProj) override;
    void EndShadowPass() override;
    void DrawUi(const UiDrawList& list) override;
    bool KeepBackdrop(uint64_t key) override;
    bool DrawKeptBackdrop(uint64_t key) override;
    void Blit(const Texture& source, RenderTexture* dest, const Material* material) override;
    bool ReadPixels(RenderTexture* source, const Rect& rect, std::vector<uint8_t>& rgba) override;
    void SetKeepFrames(bool keep) override { keepFrames_ = keep; }
    void EndFrame() override;

  private:
    Program& MeshProgram(const std::string& shader);
    Program& SkyProgram();
    // `textured` false: the command draws plain colour (no texture of its own).
    Program& UiProgram(const Material* material, bool textured);
    GLuint TextureId(const Texture* t);
    float Anisotropy() const;  // for mipmapped textures at the current graphics level
    // Anisotropy and mipmap bias of the bound mipmapped texture, for the current level.
    void SetMipSampling(const Texture& t);
    GpuMesh& Upload(const Mesh& mesh);
    // `mainTexture`, when given, stands for the "_MainTex" property.
    void ApplyProperties(const Program& p, const PropertySet& props,
                         const Texture* mainTexture = nullptr);
    void SetView(const Program& p, const ViewUniforms& v);
    void ResolveScene();
    GLenum BackdropFilter() const;
    void BindRenderTexture(RenderTexture& rt);

    std::map<std::string, Program> meshPrograms_, lowMeshPrograms_, uiPrograms_;
    Program sky_, lowSky_, particles_, shadow_, blit_;
    // Particles and shadows are linked when first drawn (each linked program holds about a
    // megabyte of the driver's); a level without them never makes theirs.
    bool particlesLinked_ = false, shadowLinked_ = false;
    std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> meshes_;
    std::set<std::string> warnedShaders_;
    Target scene_;
    // The frame's own copy, drawn into instead of the window while frames are kept.
    Target frame_;
    bool keepFrames_ = false;
    // Where the finished frame is put together: the upscaled scene and the interface.
    GLuint Canvas() const { return keepFrames_ ? frame_.fbo : GLuint(windowFbo_); }
    // The frame as it stood under a full-screen veil, and the veil's key (0: none kept).
    Target backdrop_;
    uint64_t backdropKey_ = 0;
    // Frames since the kept frame was last drawn or kept: once its veil is gone it is freed.
    int backdropIdle_ = 0;
    // Set at the start of each frame: done once the frame before has been drawn.
    GLsync frameFence_ = nullptr;
    GLuint shadowFbo_ = 0, shadowMap_ = 0;
    int shadowSize_ = 0;
    bool shadowReady_ = false;
    GLuint emptyVao_ = 0, dynVao_ = 0, dynVbo_ = 0, dynIbo_ = 0;
    // The low sky's grid: its corners are made from the vertex index, shared by the cells
    // round them (each corner shaded once, not once per triangle).
    GLuint lowSkyVao_ = 0, lowSkyIbo_ = 0;
    GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
    TexturePtr black_, flatNormal_;
    float maxAnisotropy_ = 1;  // 1: the driver filters without it
    // Scratch for the streamed draws, kept between frames so they do not allocate.
    struct UiBatch {
        size_t first;  // the list command whose state the batch draws with
        size_t indexStart, indexCount;
    };
    std::vector<UiVertex> uiVertices_;
    std::vector<uint32_t> uiIndices_;
    std::vector<UiBatch> uiBatches_;
    uint64_t uiUploaded_ = 0;            // version of the list whose batches sit in the ui buffers
    std::vector<uint32_t> quadIndices_;  // 0 1 2 0 2 3 per quad, grown as needed
    int width_ = 1, height_ = 1, sceneW_ = 1, sceneH_ = 1;
    bool sceneDirty_ = false;  // the scene target has content not yet copied to the canvas
    // A whole-screen clear of the scene target waits for the first draw into it: a frame
    // with nothing drawn in 3D (an interface-only screen) clears the frame itself instead of
    // copying a cleared, possibly multisampled, target into it.
    bool clearPending_ = false;
    bool sceneDrawn_ = false;
    bool fullScreenTarget_ = false;
    Color pendingClear_;
    void DrawingIntoScene();
    RenderTexture* target_ = nullptr;
    GLint windowFbo_ = 0;
    unsigned generation_ = 0;
    uint64_t viewStamp_ = 1;  // bumped whenever the view or shadow state may change
    long long frameNumber_ = 0;
    // Forgets a handle made by an earlier device (its context is gone).
    void Adopt(GpuHandle& h) const {
        if (h.id && h.owner != generation_) h.id = 0, h.owner = 0, h.version = 0;
    }
};

}  // namespace engine::gl
