// The OpenGL 3.3 core render device: start-up, resources and the scene passes.
#include "engine/render/GlDevice.h"

#include "engine/core/Application.h"

namespace engine {
using namespace gl;
namespace gl {

bool GlDevice::Init() {
    if (epoxy_gl_version() < 33) {
        Log::Error("OpenGL 3.3 is not available (got " + std::to_string(epoxy_gl_version()) +
                   "); run with --headless to play without a renderer.");
        return false;
    }
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &windowFbo_);
    generation_ = g_nextDevice++;
    g_liveDevice = generation_;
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
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          (void*)offsetof(ParticleVertex, position));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          (void*)offsetof(ParticleVertex, uv));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          (void*)offsetof(ParticleVertex, color));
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
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          (void*)offsetof(UiVertex, position));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          (void*)offsetof(UiVertex, uv));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          (void*)offsetof(UiVertex, color));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          (void*)offsetof(UiVertex, rectUv));
    glBindVertexArray(0);
    black_ = std::make_shared<Texture>(4, 4, Color::Clear());
    flatNormal_ = std::make_shared<Texture>(4, 4, Color(0.5f, 0.5f, 1, 1));
    glFrontFace(GL_CW);  // left-handed: clockwise triangles face the viewer
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
        epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy_);
    return true;
}

GlDevice::~GlDevice() {
    // The context outlives the device, so everything made here is given back to it.
    if (frameFence_) glDeleteSync(frameFence_);
    meshes_.clear();
    scene_.Free();
    frame_.Free();
    backdrop_.Free();
    // Only what was made: a device that failed Init may sit on a context without these calls.
    for (auto* programs : {&meshPrograms_, &lowMeshPrograms_, &uiPrograms_})
        for (auto& [name, p] : *programs)
            if (p.id) glDeleteProgram(p.id);
    for (const Program* p : {&sky_, &lowSky_, &particles_, &shadow_, &blit_})
        if (p->id) glDeleteProgram(p->id);
    for (GLuint vao : {emptyVao_, dynVao_, uiVao_, lowSkyVao_})
        if (vao) glDeleteVertexArrays(1, &vao);
    for (GLuint buffer : {dynVbo_, dynIbo_, uiVbo_, uiIbo_, lowSkyIbo_})
        if (buffer) glDeleteBuffers(1, &buffer);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowMap_) glDeleteTextures(1, &shadowMap_);
    black_.reset();  // while this device is still the live one, so they free their ids
    flatNormal_.reset();
    if (g_liveDevice == generation_) g_liveDevice = 0;
}

namespace {

// The low quality level compiles the mesh shaders with vertex lighting and has a sky of its own.
bool LowQualityShaders() {
    return QualitySettings::GetQualityLevel() == 0;
}

std::string WithDefine(const char* source, bool low) {
    std::string s = source;
    if (!low) return s;
    size_t line = s.find('\n');
    s.insert(line == std::string::npos ? 0 : line + 1, "#define VELKARO_VERTEX_LIGHTING 1\n");
    return s;
}

Program LinkVariant(const gl::ShaderSource& src, const std::string& name, bool low) {
    std::string vs = WithDefine(src.vertex, low), fs = WithDefine(src.fragment, low);
    return Link({vs.c_str(), fs.c_str()}, name);
}

}  // namespace

Program& GlDevice::MeshProgram(const std::string& shader) {
    bool low = LowQualityShaders();
    auto& programs = low ? lowMeshPrograms_ : meshPrograms_;
    auto it = programs.find(shader);
    if (it != programs.end()) return it->second;
    const gl::ShaderSource* src = gl::MeshShader(shader);
    if (!src) {
        if (warnedShaders_.insert(shader).second)
            Log::Warning("Unknown shader \"" + shader + "\"; drawing with Standard.");
        src = gl::MeshShader("Standard");
    }
    Program& p = programs[shader] = LinkVariant(*src, shader, low);
    p.clearMainTex = src == gl::MeshShader("CarBody");
    return p;
}

float GlDevice::Anisotropy() const {
    // A graphics card filters along the view almost for free. A software rasteriser pays for
    // every extra sample (eight of them make a high frame several times slower), so there
    // every level leans on the mipmaps alone.
    if (QualitySettings::softwareRenderer) return 1;
    static const float wanted[] = {2, 4, 8};
    return std::min(maxAnisotropy_, wanted[std::clamp(QualitySettings::GetQualityLevel(), 0, 2)]);
}

void GlDevice::SetMipSampling(const Texture& t) {
    // Roads seen at a glancing angle stay sharp instead of smearing into the lower mipmaps:
    // filtered along the view where the driver can, else through the texture's own bias.
    float anisotropy = Anisotropy();
    if (maxAnisotropy_ > 1) {
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
        t.gpu.anisotropy = anisotropy;
    }
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, anisotropy > 1 ? 0.0f : t.mipBias);
}

Program& GlDevice::SkyProgram() {
    // Each sky is linked when first drawn: a start at the low level never makes the other.
    if (!LowQualityShaders()) {
        if (!sky_.id) sky_ = Link(gl::SkyShader(), "Sky");
        return sky_;
    }
    if (!lowSky_.id) lowSky_ = Link(gl::LowSkyShader(), "Sky (low)");
    return lowSky_;
}

Program& GlDevice::UiProgram(const Material* material, bool textured) {
    static const std::string kDefault = "UI/Default", kFlat = "UI/Default (untextured)";
    const std::string& name = material && material->shader != kDefault ? material->shader
                              : textured                               ? kDefault
                                                                       : kFlat;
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
        if (!t->gpu.id) {
            // Making its framebuffer binds it; the pass that samples it keeps its own target.
            GLint bound = 0;
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
            BindRenderTexture(const_cast<RenderTexture&>(*rt));
            glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
        }
        return t->gpu.id;
    }
    if (t->gpu.id && t->gpu.version == t->version()) {
        if (t->gpu.anisotropy != 0 && t->gpu.anisotropy != Anisotropy()) {
            // The graphics level changed since the upload.
            glBindTexture(GL_TEXTURE_2D, t->gpu.id);
            SetMipSampling(*t);
        }
        return t->gpu.id;
    }
    bool fresh = !t->gpu.id;
    if (fresh) {
        glGenTextures(1, &t->gpu.id);
        t->gpu.release = ReleaseTexture;
        t->gpu.owner = generation_;
    }
    glBindTexture(GL_TEXTURE_2D, t->gpu.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A picture changed at the same size (the font atlas gaining glyphs) is written into the
    // storage it has: specifying the texture afresh would make the driver hold a second copy
    // while frames still queued read the old one.
    bool same = !fresh && t->gpu.width == t->width() && t->gpu.height == t->height() &&
                t->gpu.alphaOnly == t->alphaOnly;
    auto image = [&](GLint internal, GLenum format, const void* data) {
        if (same)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t->width(), t->height(), format,
                            GL_UNSIGNED_BYTE, data);
        else
            glTexImage2D(GL_TEXTURE_2D, 0, internal, t->width(), t->height(), 0, format,
                         GL_UNSIGNED_BYTE, data);
    };
    t->gpu.width = t->width();
    t->gpu.height = t->height();
    t->gpu.alphaOnly = t->alphaOnly;
    if (t->alphaOnly) {
        // One channel, read back as white with that channel for alpha.
        size_t count = size_t(t->width()) * t->height();
        std::vector<uint8_t> own;
        const uint8_t* alpha = t->alpha && t->alpha->size() == count ? t->alpha->data() : nullptr;
        if (!alpha) {
            const auto& px = t->pixels();
            own.resize(count);
            for (size_t i = 0; i < count; ++i) own[i] = px[i * 4 + 3];
            alpha = own.data();
        }
        image(GL_R8, GL_RED, alpha);
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    } else {
        image(GL_RGBA8, GL_RGBA, t->pixels().data());
    }
    bool point = t->filterMode == FilterMode::Point;
    if (t->mipmaps && !point) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    point        ? GL_NEAREST
                    : t->mipmaps ? GL_LINEAR_MIPMAP_LINEAR
                                 : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    if (t->mipmaps && !point) SetMipSampling(*t);
    GLint wrap = t->wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    t->gpu.version = t->version();
    ++stats.textureUploads;
    // The GPU holds the picture now; one that can be made again needs no CPU copy.
    t->ReleasePixels();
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
        slot->submeshes.size() == mesh.submeshes.size()) {
        slot->lastUsed = frameNumber_;
        return *slot;
    }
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
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.version = mesh.version();
    g.vertexCount = n;
    g.lastUsed = frameNumber_;
    ++stats.meshUploads;
    return g;
}

void GlDevice::ApplyProperties(const Program& p, const PropertySet& props,
                               const Texture* mainTexture) {
    const Defaults& d = DefaultsFor();
    static const int mainTex = PropertyToID("_MainTex");
    static const int bumpMap = PropertyToID("_BumpMap");
    static const int normalMap = PropertyToID("_NormalMap");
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
                if (auto c = props.GetColor(u.property))
                    val = c->ToVec4();
                else if (auto v = props.GetVector(u.property))
                    val = *v;
                else {
                    auto it = d.vectors.find(u.property);
                    val = it != d.vectors.end() ? it->second : Vec4(0);
                }
                glUniform4f(u.location, val.x, val.y, val.z, val.w);
                break;
            }
            case Kind::Texture: {
                TexturePtr t;
                const Texture* tex = mainTexture && u.property == mainTex
                                         ? mainTexture
                                         : (t = props.GetTexture(u.property)).get();
                if (!tex) {
                    if (u.property == bumpMap || u.property == normalMap)
                        tex = flatNormal_.get();
                    else if (u.property == mainTex && p.clearMainTex)
                        tex = black_.get();
                    else
                        tex = Texture::White().get();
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
    if (p.viewStamp == viewStamp_) return;  // uniforms persist per program
    p.viewStamp = viewStamp_;
    auto m4 = [&](Builtin n, const Mat4& m) {
        if (GLint l = p.Loc(n); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, &m[0][0]);
    };
    auto v3 = [&](Builtin n, const Vec3& x) {
        if (GLint l = p.Loc(n); l >= 0) glUniform3f(l, x.x, x.y, x.z);
    };
    m4(kView, v.view);
    m4(kProjection, v.projection);
    m4(kShadowMatrix, v.shadowMatrix);
    v3(kCameraPos, v.cameraPosition);
    v3(kLightDir, glm::normalize(v.lightDirection));
    v3(kLightColor, Vec3(v.lightColor.r, v.lightColor.g, v.lightColor.b));
    v3(kAmbient, Vec3(v.ambient.r, v.ambient.g, v.ambient.b));
    v3(kFogColor, Vec3(v.fogColor.r, v.fogColor.g, v.fogColor.b));
    if (GLint l = p.Loc(kFogDensity); l >= 0) glUniform1f(l, v.fogDensity);
    if (GLint l = p.Loc(kFog); l >= 0) glUniform1i(l, v.fog ? 1 : 0);
    if (GLint l = p.Loc(kTime); l >= 0) glUniform1f(l, v.time);
    bool shadows = v.shadows && shadowReady_;
    if (GLint l = p.Loc(kShadows); l >= 0) glUniform1i(l, shadows ? 1 : 0);
    if (shadows) {
        glActiveTexture(GL_TEXTURE7);
        glBindTexture(GL_TEXTURE_2D, shadowMap_);
        glActiveTexture(GL_TEXTURE0);
    }
}

void GlDevice::BeginFrame(int width, int height, float resolutionScale, int msaa) {
    stats.Reset();
    ++viewStamp_;
    // Meshes nobody drew for a while (rebuilt or destroyed ones) give their buffers back.
    if (++frameNumber_ % 120 == 0)
        std::erase_if(meshes_,
                      [&](const auto& e) { return frameNumber_ - e.second->lastUsed > 240; });
    // The driver is let run at most a frame behind: a software rasteriser keeps every batch
    // of work it was handed and not yet drawn (a quarter of a megabyte and more each), and
    // never gives that memory back, so a run that hands frames faster than they are drawn
    // would grow by tens of megabytes.
    if (frameFence_) {
        glClientWaitSync(frameFence_, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(1'000'000'000));
        glDeleteSync(frameFence_);
    }
    frameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // A kept frame nobody drew for a few frames (its veil is gone) gives its buffer back.
    if (backdrop_.fbo && ++backdropIdle_ > 3) {
        backdrop_.Free();
        backdrop_.width = backdrop_.height = 0;
        backdropKey_ = 0;
    }
    width_ = width, height_ = height;
    sceneW_ = std::max(1, int(width * resolutionScale));
    sceneH_ = std::max(1, int(height * resolutionScale));
    // The frame only takes the scene's colour and the interface, which draws without depth.
    if (keepFrames_)
        frame_.Resize(width_, height_, 1, false);
    else
        frame_.Free();
    // Multisampled targets resolve only into one of the same size.
    scene_.Resize(sceneW_, sceneH_, sceneW_ == width_ && sceneH_ == height_ ? msaa : 1);
    sceneDirty_ = false;
    clearPending_ = sceneDrawn_ = false;
    shadowReady_ = false;
}

void GlDevice::DrawingIntoScene() {
    if (target_) return;
    sceneDrawn_ = true;
    if (!clearPending_) return;
    clearPending_ = false;
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(pendingClear_.r, pendingClear_.g, pendingClear_.b, pendingClear_.a);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlDevice::SetTarget(RenderTexture* target, const Rect& viewport) {
    ++viewStamp_;  // a new target starts a new view
    target_ = target;
    if (target) {
        BindRenderTexture(*target);
        glViewport(int(viewport.x), int(viewport.y), int(viewport.width), int(viewport.height));
        glScissor(int(viewport.x), int(viewport.y), int(viewport.width), int(viewport.height));
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
        float sx = float(sceneW_) / width_, sy = float(sceneH_) / height_;
        Rect r = viewport.width > 0 ? viewport : Rect(0, 0, float(width_), float(height_));
        fullScreenTarget_ =
            r.x <= 0 && r.y <= 0 && r.width >= float(width_) && r.height >= float(height_);
        glViewport(int(r.x * sx), int(r.y * sy), int(r.width * sx + 0.5f),
                   int(r.height * sy + 0.5f));
        glScissor(int(r.x * sx), int(r.y * sy), int(r.width * sx + 0.5f),
                  int(r.height * sy + 0.5f));
        sceneDirty_ = true;
    }
}

void GlDevice::Clear(bool color, bool depth, const Color& c) {
    if (!target_ && !sceneDrawn_ && color && depth && fullScreenTarget_) {
        clearPending_ = true;
        pendingClear_ = c;
        return;
    }
    DrawingIntoScene();  // a partial clear lands on top of the pending one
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
    DrawingIntoScene();
    glUseProgram(p.id);
    SetView(p, view);
    if (GLint l = p.Loc(kModel); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, &model[0][0]);
    ApplyProperties(p, props);
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, (void*)offset);
    ++stats.drawCalls;
    stats.triangles += count / 3;
}

}  // namespace gl

std::unique_ptr<RenderDevice> CreateGlDevice() {
    auto d = std::make_unique<GlDevice>();
    if (!d->Init()) return nullptr;
    return d;
}

}  // namespace engine
