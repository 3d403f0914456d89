// The OpenGL 3.3 core render device. Every GL call of the engine lives in this file.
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
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

// The device whose context is current; GPU ids of any other device are stale.
unsigned g_liveDevice = 0;
unsigned g_nextDevice = 1;
void ReleaseTexture(unsigned id, unsigned owner) {
    if (owner == g_liveDevice) glDeleteTextures(1, &id);
}
void ReleaseFramebuffer(unsigned id, unsigned owner) {
    if (owner == g_liveDevice) glDeleteFramebuffers(1, &id);
}
void ReleaseRenderbuffer(unsigned id, unsigned owner) {
    if (owner == g_liveDevice) glDeleteRenderbuffers(1, &id);
}

GLuint Compile(GLenum type, const char* src, const std::string& name) {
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

// A linked program and where its uniforms are.
struct Program {
    GLuint id = 0;
    std::vector<MaterialUniform> properties;
    std::unordered_map<std::string, GLint> builtins;
    bool clearMainTex = false;  // an unset _MainTex is transparent (the car's decal)
    GLint Loc(const char* n) const {
        auto it = builtins.find(n);
        return it == builtins.end() ? -1 : it->second;
    }
};

Program Link(const gl::ShaderSource& src, const std::string& name) {
    Program p;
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
            Kind k = type == GL_FLOAT ? Kind::Float : type == GL_SAMPLER_2D ? Kind::Texture : Kind::Vec4;
            int u = k == Kind::Texture ? unit++ : -1;
            if (u >= 0) glUniform1i(loc, u);
            p.properties.push_back({PropertyToID(n), loc, k, u});
        } else {
            p.builtins[n] = loc;
        }
    }
    if (GLint s = p.Loc("uShadowMap"); s >= 0) glUniform1i(s, 7);
    return p;
}

// Values a shader sees for a property nobody set.
struct Defaults {
    std::map<int, float> floats;
    std::map<int, Vec4> vectors;
};

const Defaults& DefaultsFor() {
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
    std::vector<std::pair<size_t, int>> submeshes;  // byte offset, index count
    ~GpuMesh() {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
};

struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    void Resize(int w, int h) {
        if (w == width && h == height && fbo) return;
        Free();
        width = w, height = h;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    void Free() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (color) glDeleteTextures(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        fbo = color = depth = 0;
    }
};

class GlDevice : public RenderDevice {
public:
    bool Init();
    ~GlDevice() override;
    bool isNull() const override { return false; }
    void BeginFrame(int width, int height, float resolutionScale) override;
    void SetTarget(RenderTexture* target, const Rect& viewport) override;
    void Clear(bool color, bool depth, const Color& c) override;
    void DrawMesh(const Mesh& mesh, int submesh, const Material& material,
                  const PropertySet& properties, const Mat4& model, const ViewUniforms& view) override;
    void DrawSky(const Material& material, const ViewUniforms& view) override;
    void DrawParticles(const std::vector<ParticleVertex>& quads, const Texture* texture,
                       bool additive, const ViewUniforms& view) override;
    bool BeginShadowPass(int size) override;
    void DrawShadowCaster(const Mesh& mesh, const Mat4& model, const Mat4& lightViewProj) override;
    void EndShadowPass() override;
    void DrawUi(const UiDrawList& list) override;
    void Blit(const Texture& source, RenderTexture* dest, const Material* material) override;
    bool ReadPixels(RenderTexture* source, const Rect& rect, std::vector<uint8_t>& rgba) override;
    void EndFrame() override;

private:
    Program& MeshProgram(const std::string& shader);
    Program& UiProgram(const Material* material);
    GLuint TextureId(const Texture* t);
    GpuMesh& Upload(const Mesh& mesh);
    void ApplyProperties(const Program& p, const PropertySet& props);
    void SetView(const Program& p, const ViewUniforms& v);
    void ResolveScene();
    void BindRenderTexture(RenderTexture& rt);

    std::map<std::string, Program> meshPrograms_, uiPrograms_;
    Program sky_, particles_, shadow_, blit_;
    std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> meshes_;
    std::set<std::string> warnedShaders_;
    Target scene_, frame_;
    GLuint shadowFbo_ = 0, shadowMap_ = 0;
    int shadowSize_ = 0;
    bool shadowReady_ = false;
    GLuint emptyVao_ = 0, dynVao_ = 0, dynVbo_ = 0, dynIbo_ = 0;
    GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
    TexturePtr black_, flatNormal_;
    int width_ = 1, height_ = 1, sceneW_ = 1, sceneH_ = 1;
    bool sceneDirty_ = false;  // the scene target has content not yet copied to the frame
    RenderTexture* target_ = nullptr;
    GLint windowFbo_ = 0;
    unsigned generation_ = 0;
    // Forgets a handle made by an earlier device (its context is gone).
    void Adopt(GpuHandle& h) const {
        if (h.id && h.owner != generation_) h.id = 0, h.owner = 0, h.version = 0;
    }
};

bool GlDevice::Init() {
    if (epoxy_gl_version() < 33) {
        Log::Error("OpenGL 3.3 is not available (got " + std::to_string(epoxy_gl_version()) +
                   "); run with --headless to play without a renderer.");
        return false;
    }
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &windowFbo_);
    generation_ = g_nextDevice++;
    g_liveDevice = generation_;
    sky_ = Link(gl::SkyShader(), "Sky");
    particles_ = Link(gl::ParticleShader(), "Particles");
    shadow_ = Link(gl::ShadowShader(), "Shadow");
    blit_ = Link(gl::BlitShader(), "Blit");
    glGenVertexArrays(1, &emptyVao_);
    // Particles: position, uv, colour.
    glGenVertexArrays(1, &dynVao_);
    glGenBuffers(1, &dynVbo_);
    glGenBuffers(1, &dynIbo_);
    glBindVertexArray(dynVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynIbo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), (void*)offsetof(ParticleVertex, position));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), (void*)offsetof(ParticleVertex, uv));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), (void*)offsetof(ParticleVertex, color));
    // Interface: position, uv, colour.
    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glGenBuffers(1, &uiIbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, position));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, uv));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, color));
    glBindVertexArray(0);
    black_ = std::make_shared<Texture>(4, 4, Color::Clear());
    flatNormal_ = std::make_shared<Texture>(4, 4, Color(0.5f, 0.5f, 1, 1));
    glFrontFace(GL_CW);  // left-handed: clockwise triangles face the viewer
    return true;
}

GlDevice::~GlDevice() {
    meshes_.clear();
    scene_.Free();
    frame_.Free();
    if (g_liveDevice == generation_) g_liveDevice = 0;
}

Program& GlDevice::MeshProgram(const std::string& shader) {
    auto it = meshPrograms_.find(shader);
    if (it != meshPrograms_.end()) return it->second;
    const gl::ShaderSource* src = gl::MeshShader(shader);
    if (!src) {
        if (warnedShaders_.insert(shader).second)
            Log::Warning("Unknown shader \"" + shader + "\"; drawing with Standard.");
        src = gl::MeshShader("Standard");
    }
    Program& p = meshPrograms_[shader] = Link(*src, shader);
    p.clearMainTex = src == gl::MeshShader("CarBody");
    return p;
}

Program& GlDevice::UiProgram(const Material* material) {
    std::string name = material ? material->shader : "UI/Default";
    auto it = uiPrograms_.find(name);
    if (it != uiPrograms_.end()) return it->second;
    const gl::ShaderSource* src = gl::UiShader(name);
    if (!src) {
        if (warnedShaders_.insert(name).second)
            Log::Warning("Unknown interface shader \"" + name + "\"; drawing with UI/Default.");
        src = gl::UiShader("UI/Default");
    }
    return uiPrograms_[name] = Link(*src, name);
}

GLuint GlDevice::TextureId(const Texture* t) {
    if (!t) t = Texture::White().get();
    Adopt(t->gpu);
    auto* rt = dynamic_cast<const RenderTexture*>(t);
    if (rt) {
        if (!t->gpu.id) BindRenderTexture(const_cast<RenderTexture&>(*rt));
        return t->gpu.id;
    }
    if (t->gpu.id && t->gpu.version == t->version()) return t->gpu.id;
    bool fresh = !t->gpu.id;
    if (fresh) {
        glGenTextures(1, &t->gpu.id);
        t->gpu.release = ReleaseTexture;
        t->gpu.owner = generation_;
    }
    glBindTexture(GL_TEXTURE_2D, t->gpu.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t->pixels().data());
    bool point = t->filterMode == FilterMode::Point;
    if (t->mipmaps && !point) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    point ? GL_NEAREST : t->mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    GLint wrap = t->wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    t->gpu.version = t->version();
    ++stats.textureUploads;
    return t->gpu.id;
}

void GlDevice::BindRenderTexture(RenderTexture& rt) {
    Adopt(rt.gpu);
    Adopt(rt.framebuffer);
    Adopt(rt.depthBuffer);
    if (!rt.gpu.id) {
        glGenTextures(1, &rt.gpu.id);
        rt.gpu.release = ReleaseTexture;
        rt.gpu.owner = generation_;
        glBindTexture(GL_TEXTURE_2D, rt.gpu.id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rt.width(), rt.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    if (!rt.framebuffer.id) {
        glGenFramebuffers(1, &rt.framebuffer.id);
        rt.framebuffer.release = ReleaseFramebuffer;
        rt.framebuffer.owner = generation_;
        glBindFramebuffer(GL_FRAMEBUFFER, rt.framebuffer.id);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, rt.gpu.id, 0);
        if (rt.hasDepth()) {
            glGenRenderbuffers(1, &rt.depthBuffer.id);
            rt.depthBuffer.release = ReleaseRenderbuffer;
            rt.depthBuffer.owner = generation_;
            glBindRenderbuffer(GL_RENDERBUFFER, rt.depthBuffer.id);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, rt.width(), rt.height());
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      rt.depthBuffer.id);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, rt.framebuffer.id);
}

GpuMesh& GlDevice::Upload(const Mesh& mesh) {
    auto& slot = meshes_[&mesh];
    // A mesh at a recycled address must also match in shape to be trusted.
    if (slot && slot->version == mesh.version() && slot->vertexCount == mesh.vertices.size() &&
        slot->submeshes.size() == mesh.submeshes.size())
        return *slot;
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        glGenVertexArrays(1, &slot->vao);
        glGenBuffers(1, &slot->vbo);
        glGenBuffers(1, &slot->ibo);
    }
    GpuMesh& g = *slot;
    size_t n = mesh.vertices.size();
    // Attribute blocks one after another; absent ones fall back to a constant value.
    struct Block {
        GLuint index;
        int comps;
        const void* data;
        size_t count;
        Vec4 fallback;
    };
    Block blocks[] = {
        {0, 3, mesh.vertices.data(), mesh.vertices.size(), Vec4(0)},
        {1, 3, mesh.normals.data(), mesh.normals.size(), Vec4(0, 1, 0, 0)},
        {2, 4, mesh.tangents.data(), mesh.tangents.size(), Vec4(1, 0, 0, 1)},
        {3, 4, mesh.colors.data(), mesh.colors.size(), Vec4(1)},
        {4, 2, mesh.uv[0].data(), mesh.uv[0].size(), Vec4(0)},
        {5, 2, mesh.uv[1].data(), mesh.uv[1].size(), Vec4(0)},
        {6, 2, mesh.uv[2].data(), mesh.uv[2].size(), Vec4(0)},
        {7, 2, mesh.uv[3].data(), mesh.uv[3].size(), Vec4(0)},
    };
    size_t total = 0;
    for (const Block& b : blocks)
        if (b.count == n) total += n * b.comps * sizeof(float);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, total, nullptr, GL_STATIC_DRAW);
    size_t offset = 0;
    for (const Block& b : blocks) {
        if (b.count == n && n > 0) {
            size_t bytes = n * b.comps * sizeof(float);
            glBufferSubData(GL_ARRAY_BUFFER, offset, bytes, b.data);
            glEnableVertexAttribArray(b.index);
            glVertexAttribPointer(b.index, b.comps, GL_FLOAT, GL_FALSE, 0, (void*)offset);
            offset += bytes;
        } else {
            glDisableVertexAttribArray(b.index);
            glVertexAttrib4f(b.index, b.fallback.x, b.fallback.y, b.fallback.z, b.fallback.w);
        }
    }
    std::vector<uint32_t> indices;
    g.submeshes.clear();
    for (const auto& sub : mesh.submeshes) {
        g.submeshes.push_back({indices.size() * sizeof(uint32_t), int(sub.size())});
        for (uint32_t i : sub) indices.push_back(i < n ? i : 0);  // never read past the buffer
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.version = mesh.version();
    g.vertexCount = n;
    ++stats.meshUploads;
    return g;
}

void GlDevice::ApplyProperties(const Program& p, const PropertySet& props) {
    const Defaults& d = DefaultsFor();
    static const int mainTex = PropertyToID("_MainTex");
    static const int bumpMap = PropertyToID("_BumpMap");
    static const int normalMap = PropertyToID("_NormalMap");
    static const int maskTex = PropertyToID("_MaskTex");
    for (const MaterialUniform& u : p.properties) {
        switch (u.kind) {
            case Kind::Float: {
                auto v = props.GetFloat(u.property);
                auto it = d.floats.find(u.property);
                glUniform1f(u.location, v ? *v : it != d.floats.end() ? it->second : 0.0f);
                break;
            }
            case Kind::Vec4: {
                Vec4 val;
                if (auto c = props.GetColor(u.property)) val = c->ToVec4();
                else if (auto v = props.GetVector(u.property)) val = *v;
                else {
                    auto it = d.vectors.find(u.property);
                    val = it != d.vectors.end() ? it->second : Vec4(0);
                }
                glUniform4f(u.location, val.x, val.y, val.z, val.w);
                break;
            }
            case Kind::Texture: {
                TexturePtr t = props.GetTexture(u.property);
                const Texture* tex = t.get();
                if (!tex) {
                    if (u.property == bumpMap || u.property == normalMap) tex = flatNormal_.get();
                    else if (u.property == mainTex && p.clearMainTex) tex = black_.get();
                    else if (u.property == maskTex) tex = Texture::White().get();
                    else tex = Texture::White().get();
                }
                glActiveTexture(GL_TEXTURE0 + u.unit);
                glBindTexture(GL_TEXTURE_2D, TextureId(tex));
                break;
            }
        }
    }
    glActiveTexture(GL_TEXTURE0);
}

void GlDevice::SetView(const Program& p, const ViewUniforms& v) {
    auto m4 = [&](const char* n, const Mat4& m) {
        if (GLint l = p.Loc(n); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, &m[0][0]);
    };
    auto v3 = [&](const char* n, const Vec3& x) {
        if (GLint l = p.Loc(n); l >= 0) glUniform3f(l, x.x, x.y, x.z);
    };
    m4("uView", v.view);
    m4("uProjection", v.projection);
    m4("uShadowMatrix", v.shadowMatrix);
    v3("uCameraPos", v.cameraPosition);
    v3("uLightDir", glm::normalize(v.lightDirection));
    v3("uLightColor", Vec3(v.lightColor.r, v.lightColor.g, v.lightColor.b));
    v3("uAmbient", Vec3(v.ambient.r, v.ambient.g, v.ambient.b));
    v3("uFogColor", Vec3(v.fogColor.r, v.fogColor.g, v.fogColor.b));
    if (GLint l = p.Loc("uFogDensity"); l >= 0) glUniform1f(l, v.fogDensity);
    if (GLint l = p.Loc("uFog"); l >= 0) glUniform1i(l, v.fog ? 1 : 0);
    if (GLint l = p.Loc("uTime"); l >= 0) glUniform1f(l, v.time);
    bool shadows = v.shadows && shadowReady_;
    if (GLint l = p.Loc("uShadows"); l >= 0) glUniform1i(l, shadows ? 1 : 0);
    if (shadows) {
        glActiveTexture(GL_TEXTURE7);
        glBindTexture(GL_TEXTURE_2D, shadowMap_);
        glActiveTexture(GL_TEXTURE0);
    }
}

void GlDevice::BeginFrame(int width, int height, float resolutionScale) {
    stats.Reset();
    width_ = width, height_ = height;
    sceneW_ = std::max(1, int(width * resolutionScale));
    sceneH_ = std::max(1, int(height * resolutionScale));
    frame_.Resize(width_, height_);
    scene_.Resize(sceneW_, sceneH_);
    sceneDirty_ = false;
    shadowReady_ = false;
}

void GlDevice::SetTarget(RenderTexture* target, const Rect& viewport) {
    target_ = target;
    if (target) {
        BindRenderTexture(*target);
        glViewport(int(viewport.x), int(viewport.y), int(viewport.width), int(viewport.height));
        glScissor(int(viewport.x), int(viewport.y), int(viewport.width), int(viewport.height));
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
        float sx = float(sceneW_) / width_, sy = float(sceneH_) / height_;
        Rect r = viewport.width > 0 ? viewport : Rect(0, 0, float(width_), float(height_));
        glViewport(int(r.x * sx), int(r.y * sy), int(r.width * sx + 0.5f), int(r.height * sy + 0.5f));
        glScissor(int(r.x * sx), int(r.y * sy), int(r.width * sx + 0.5f), int(r.height * sy + 0.5f));
        sceneDirty_ = true;
    }
}

void GlDevice::Clear(bool color, bool depth, const Color& c) {
    glEnable(GL_SCISSOR_TEST);
    glClearColor(c.r, c.g, c.b, c.a);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0));
    glDisable(GL_SCISSOR_TEST);
}

void GlDevice::DrawMesh(const Mesh& mesh, int submesh, const Material& material,
                        const PropertySet& props, const Mat4& model, const ViewUniforms& view) {
    if (submesh >= mesh.subMeshCount()) return;
    GpuMesh& g = Upload(mesh);
    const auto& [offset, count] = g.submeshes[submesh];
    if (count == 0) return;
    Program& p = MeshProgram(material.shader);
    if (!p.id) return;
    bool transparent = material.renderQueue >= 3000;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glUseProgram(p.id);
    SetView(p, view);
    if (GLint l = p.Loc("uModel"); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, &model[0][0]);
    ApplyProperties(p, props);
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, (void*)offset);
    ++stats.drawCalls;
    stats.triangles += count / 3;
}

void GlDevice::DrawSky(const Material& material, const ViewUniforms& view) {
    if (!sky_.id) return;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(sky_.id);
    SetView(sky_, view);
    Mat4 inv = glm::inverse(view.projection * view.view);
    if (GLint l = sky_.Loc("uInvViewProj"); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, &inv[0][0]);
    ApplyProperties(sky_, material);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glDepthMask(GL_TRUE);
}

void GlDevice::DrawParticles(const std::vector<ParticleVertex>& quads, const Texture* texture,
                             bool additive, const ViewUniforms& view) {
    if (quads.empty() || !particles_.id) return;
    std::vector<uint32_t> idx;
    idx.reserve(quads.size() / 4 * 6);
    for (uint32_t q = 0; q < quads.size() / 4; ++q)
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(q * 4 + k);
    glBindVertexArray(dynVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
    glBufferData(GL_ARRAY_BUFFER, quads.size() * sizeof(ParticleVertex), quads.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, idx.size() * 4, idx.data(), GL_STREAM_DRAW);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    if (additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glUseProgram(particles_.id);
    SetView(particles_, view);
    if (GLint l = particles_.Loc("uHasTexture"); l >= 0) glUniform1i(l, texture ? 1 : 0);
    if (texture) {
        if (GLint l = particles_.Loc("uTexture"); l >= 0) glUniform1i(l, 0);
        glBindTexture(GL_TEXTURE_2D, TextureId(texture));
    }
    glDrawElements(GL_TRIANGLES, GLsizei(idx.size()), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

bool GlDevice::BeginShadowPass(int size) {
    if (!shadow_.id) return false;
    if (shadowSize_ != size) {
        if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
        if (shadowMap_) glDeleteTextures(1, &shadowMap_);
        glGenTextures(1, &shadowMap_);
        glBindTexture(GL_TEXTURE_2D, shadowMap_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        shadowSize_ = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, size, size);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(shadow_.id);
    return true;
}

void GlDevice::DrawShadowCaster(const Mesh& mesh, const Mat4& model, const Mat4& lightViewProj) {
    GpuMesh& g = Upload(mesh);
    glUseProgram(shadow_.id);
    if (GLint l = shadow_.Loc("uLightViewProj"); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, &lightViewProj[0][0]);
    if (GLint l = shadow_.Loc("uModel"); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, &model[0][0]);
    glBindVertexArray(g.vao);
    for (const auto& [offset, count] : g.submeshes) {
        if (!count) continue;
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, (void*)offset);
        ++stats.drawCalls;
    }
}

void GlDevice::EndShadowPass() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    shadowReady_ = true;
}

void GlDevice::ResolveScene() {
    if (!sceneDirty_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame_.fbo);
    glBlitFramebuffer(0, 0, sceneW_, sceneH_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      sceneW_ == width_ ? GL_NEAREST : GL_LINEAR);
    sceneDirty_ = false;
}

void GlDevice::DrawUi(const UiDrawList& list) {
    ResolveScene();
    if (list.commands.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.fbo);
    glViewport(0, 0, width_, height_);
    std::vector<UiVertex> verts;
    std::vector<uint32_t> idx;
    struct Batch {
        const UiDrawCommand* first;
        size_t indexStart, indexCount;
    };
    std::vector<Batch> batches;
    // Consecutive commands with the same texture, material and clip merge into one draw.
    auto sameState = [](const UiDrawCommand& a, const UiDrawCommand& b) {
        return a.texture == b.texture && a.material == b.material && a.clip == b.clip &&
               (!a.clip || a.clipRect == b.clipRect);
    };
    for (const UiDrawCommand& c : list.commands) {
        if (c.indices.empty()) continue;
        uint32_t base = static_cast<uint32_t>(verts.size());
        verts.insert(verts.end(), c.vertices.begin(), c.vertices.end());
        size_t start = idx.size();
        for (uint32_t i : c.indices) idx.push_back(base + (i < c.vertices.size() ? i : 0));
        if (!batches.empty() && sameState(*batches.back().first, c))
            batches.back().indexCount += c.indices.size();
        else
            batches.push_back({&c, start, c.indices.size()});
    }
    if (batches.empty()) return;
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, verts.size() * sizeof(UiVertex), verts.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, idx.size() * 4, idx.data(), GL_STREAM_DRAW);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The list may have been laid out for another size; scale it to the frame.
    float lw = list.width > 0 ? float(list.width) : float(width_);
    float lh = list.height > 0 ? float(list.height) : float(height_);
    for (const Batch& b : batches) {
        const UiDrawCommand& c = *b.first;
        Program& p = UiProgram(c.material.get());
        if (!p.id) continue;
        glUseProgram(p.id);
        if (GLint l = p.Loc("uScreenSize"); l >= 0) glUniform2f(l, lw, lh);
        static const int mainTex = PropertyToID("_MainTex");
        PropertySet props;
        if (c.material) props = *c.material;
        props.SetTexture(mainTex, c.texture ? c.texture : Texture::White());
        ApplyProperties(p, props);
        if (c.clip) {
            glEnable(GL_SCISSOR_TEST);
            float sx = width_ / lw, sy = height_ / lh;
            glScissor(int(c.clipRect.x * sx), int(c.clipRect.y * sy), int(c.clipRect.z * sx + 0.5f),
                      int(c.clipRect.w * sy + 0.5f));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT,
                       (void*)(b.indexStart * sizeof(uint32_t)));
        ++stats.drawCalls;
        stats.triangles += int(b.indexCount / 3);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

void GlDevice::Blit(const Texture& source, RenderTexture* dest, const Material* material) {
    if (dest) {
        BindRenderTexture(*dest);
        glViewport(0, 0, dest->width(), dest->height());
    } else {
        ResolveScene();
        glBindFramebuffer(GL_FRAMEBUFFER, frame_.fbo);
        glViewport(0, 0, width_, height_);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(blit_.id);
    PropertySet props;
    if (material) props = *material;
    static const int mainTex = PropertyToID("_MainTex");
    // Bind the source as it is: a render texture keeps its GPU picture.
    GLuint id = TextureId(&source);
    props.SetTexture(mainTex, nullptr);
    ApplyProperties(blit_, props);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
}

bool GlDevice::ReadPixels(RenderTexture* source, const Rect& rect, std::vector<uint8_t>& rgba) {
    if (source) {
        BindRenderTexture(*source);
    } else {
        ResolveScene();
        glBindFramebuffer(GL_FRAMEBUFFER, frame_.fbo);
    }
    int w = int(rect.width), h = int(rect.height);
    rgba.assign(size_t(w) * h * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(int(rect.x), int(rect.y), w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
}

void GlDevice::EndFrame() {
    ResolveScene();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, windowFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.fbo);
}

}  // namespace

std::unique_ptr<RenderDevice> CreateGlDevice() {
    auto d = std::make_unique<GlDevice>();
    if (!d->Init()) return nullptr;
    return d;
}

}  // namespace engine
