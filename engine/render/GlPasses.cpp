// The OpenGL 3.3 core render device: sky, particles, shadows, interface, copies and read-back.
#include "engine/render/GlDevice.h"

namespace engine::gl {

// Paints the sky into the 3D view from a material's properties. SkyProgram picks the full or the
// low form, and its address decides further down which geometry to draw. Without a linked program
// the call draws nothing.
void GlDevice::DrawSky(const Material& material, const ViewUniforms& view) {
    Program& sky = SkyProgram();
    if (!sky.id) return;
    DrawingIntoScene();
    // Drawn on the far plane behind what is already there: only uncovered pixels shade.
    glEnable(GL_DEPTH_TEST);
    // Both sky vertex shaders put z equal to w, which is depth 1.0, the value of a cleared depth
    // buffer; GL_LESS would reject the sky there.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(sky.id);
    SetView(sky, view);
    // The shaders use this inverse to turn a screen position on the far plane back into a world
    // position, from which they subtract the camera's to get the view ray.
    Mat4 inv = glm::inverse(view.projection * view.view);
    if (GLint l = sky.Loc(kInvViewProj); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, &inv[0][0]);
    ApplyProperties(sky, material);
    // The full sky is one triangle over the screen; the low one a grid of cells.
    if (&sky == &lowSky_) {
        constexpr int kCells = kLowSkyColumns * kLowSkyRows;
        if (!lowSkyVao_) {
            std::vector<uint16_t> indices;
            indices.reserve(size_t(kCells) * 6);
            for (int r = 0; r < kLowSkyRows; ++r)
                for (int c = 0; c < kLowSkyColumns; ++c) {
                    // Corners are numbered row by row, as LowSkyShader numbers them. Cell (0, 0)
                    // has a 0, b 1, d 25, e 26, so its triangles are 0, 1, 26 and 0, 26, 25. The
                    // highest corner is 25 * 15 - 1 = 374, which fits 16 bits.
                    const uint16_t a = uint16_t(r * (kLowSkyColumns + 1) + c), b = uint16_t(a + 1),
                                   d = uint16_t(a + kLowSkyColumns + 1), e = uint16_t(d + 1);
                    indices.insert(indices.end(), {a, b, e, a, e, d});
                }
            glGenVertexArrays(1, &lowSkyVao_);
            // Bound before the index buffer because the vertex array records that binding; later
            // frames then bind just the array. It has no attributes, as the shader works from
            // gl_VertexID.
            glBindVertexArray(lowSkyVao_);
            glGenBuffers(1, &lowSkyIbo_);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, lowSkyIbo_);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)),
                         indices.data(), GL_STATIC_DRAW);
        }
        glBindVertexArray(lowSkyVao_);
        glDrawElements(GL_TRIANGLES, kCells * 6, GL_UNSIGNED_SHORT, nullptr);
    } else {
        // A core profile refuses to draw without a vertex array bound, even when no attribute is
        // read.
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    ++stats.drawCalls;
    // glClear obeys the depth mask too, so a mask left off would keep a later depth clear from
    // working.
    glDepthMask(GL_TRUE);
}

// Draws quads of four consecutive world-space vertices in one call. Linking is tried once: after a
// failure the flag stays set, the program id is 0 and later calls return early.
void GlDevice::DrawParticles(const std::vector<ParticleVertex>& quads, const Texture* texture,
                             bool additive, const ViewUniforms& view) {
    if (quads.empty()) return;
    if (!particlesLinked_) particles_ = Link(gl::ParticleShader(), "Particles");
    particlesLinked_ = true;
    if (!particles_.id) return;
    DrawingIntoScene();
    // Eight vertices give 12 indices; one to three left over at the end are dropped by the integer
    // division.
    const size_t indexCount = quads.size() / 4 * 6;
    // The pattern depends just on the quad's number, so the list grows to the largest batch seen
    // and is reused. Quad 1 adds 4, 5, 6, 4, 6, 7.
    for (uint32_t q = uint32_t(quadIndices_.size() / 6); q < quads.size() / 4; ++q)
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) quadIndices_.push_back(q * 4 + k);
    glBindVertexArray(dynVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
    glBufferData(GL_ARRAY_BUFFER, quads.size() * sizeof(ParticleVertex), quads.data(),
                 GL_STREAM_DRAW);
    // Goes to the index buffer recorded in dynVao_, which is why that is bound first. The list may
    // be longer than this batch needs, so the size comes from indexCount.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexCount * 4, quadIndices_.data(), GL_STREAM_DRAW);
    glEnable(GL_DEPTH_TEST);
    // Tested against depth but not written: solid surfaces hide particles, while overlapping
    // particles don't cut holes in one another.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Source 0.8 at alpha 0.5 over 0.4 gives 0.4 + 0.4 = 0.8 when additive, otherwise 0.4 + 0.2 =
    // 0.6. The additive sum doesn't depend on draw order; the other does. Both keep the target's
    // alpha.
    if (additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glUseProgram(particles_.id);
    SetView(particles_, view);
    if (GLint l = particles_.Loc(kHasTexture); l >= 0) glUniform1i(l, texture ? 1 : 0);
    if (texture) {
        if (GLint l = particles_.Loc(kTexture); l >= 0) glUniform1i(l, 0);
        glBindTexture(GL_TEXTURE_2D, TextureId(texture));
    }
    glDrawElements(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Opens the shadow pass: DrawShadowCaster calls follow, then EndShadowPass. On false no target has
// been set up, so the caller must skip both.
bool GlDevice::BeginShadowPass(int size) {
    if (!shadowLinked_) shadow_ = Link(gl::ShadowShader(), "Shadow");
    shadowLinked_ = true;
    if (!shadow_.id) return false;
    if (shadowSize_ != size) {
        if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
        if (shadowMap_) glDeleteTextures(1, &shadowMap_);
        glGenTextures(1, &shadowMap_);
        glBindTexture(GL_TEXTURE_2D, shadowMap_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The lit shaders read this map through sampler2DShadow, which needs compare mode: a read
        // returns the result of reference <= stored depth instead of the depth itself.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
        // There is no colour attachment, and OpenGL 3.3 counts a framebuffer whose draw or read
        // buffer names a missing one as incomplete. The setting is stored with the framebuffer, so
        // once is enough.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        shadowSize_ = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, size, size);
    glEnable(GL_DEPTH_TEST);
    // Has to come before the clear, which would otherwise leave the old depths in place.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    // Pushes the stored depths away from the light, more on steep faces, so that lit surfaces
    // don't shadow themselves. It stays on until EndShadowPass.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(shadow_.id);
    return true;
}

// Relies on the target, viewport and depth state BeginShadowPass set, so it belongs between a
// successful Begin and the End. The whole mesh goes in, whatever its submeshes' materials.
void GlDevice::DrawShadowCaster(const Mesh& mesh, const Mat4& model, const Mat4& lightViewProj) {
    GpuMesh& g = Upload(mesh);
    glUseProgram(shadow_.id);
    if (GLint l = shadow_.Loc(kLightViewProj); l >= 0)
        glUniformMatrix4fv(l, 1, GL_FALSE, &lightViewProj[0][0]);
    if (GLint l = shadow_.Loc(kModel); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, &model[0][0]);
    glBindVertexArray(g.vao);
    for (const auto& [offset, count] : g.submeshes) {
        if (!count) continue;
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, (void*)offset);
        ++stats.drawCalls;
    }
}

// Leaves the shadow framebuffer and viewport bound; the next pass has to set its own.
void GlDevice::EndShadowPass() {
    ++viewStamp_;
    glDisable(GL_POLYGON_OFFSET_FILL);
    shadowReady_ = true;
}

// Brings the 3D view onto the canvas, and does nothing more until the scene is marked dirty again,
// so several callers in a frame may ask for it. It can leave the read and draw framebuffers
// different, so callers that go on bind theirs afresh.
void GlDevice::ResolveScene() {
    if (!sceneDirty_) return;
    if (!sceneDrawn_) {
        // Nothing was drawn in 3D: the frame only needs the clear colour.
        sceneDirty_ = false;
        Color c = clearPending_ ? pendingClear_ : Color::Black();
        clearPending_ = false;
        glBindFramebuffer(GL_FRAMEBUFFER, Canvas());
        // The scissor and the colour mask both limit glClear; leftovers of either would leave part
        // of the canvas uncleared.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(c.r, c.g, c.b, c.a);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    DrawingIntoScene();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, Canvas());
    glBlitFramebuffer(0, 0, sceneW_, sceneH_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      sceneW_ == width_ ? GL_NEAREST : GL_LINEAR);
    sceneDirty_ = false;
}

void GlDevice::DrawUi(const UiDrawList& list) {
    ResolveScene();
    if (list.commands.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, Canvas());
    glViewport(0, 0, width_, height_);
    std::vector<UiVertex>& verts = uiVertices_;
    std::vector<uint32_t>& idx = uiIndices_;
    std::vector<UiBatch>& batches = uiBatches_;
    // An unchanged interface keeps its merged batches and buffers from the last frame.
    bool reuse = list.version != 0 && list.version == uiUploaded_ && !batches.empty();
    // Batches name commands by position, so a list with an unchanged version must hold the same
    // commands in the same order. Version 0 opts out of reuse.
    if (!reuse) {
        verts.clear();
        idx.clear();
        batches.clear();
        // Consecutive commands with the same texture, material and clip merge into one draw.
        auto sameState = [](const UiDrawCommand& a, const UiDrawCommand& b) {
            return a.texture == b.texture && a.material == b.material && a.clip == b.clip &&
                   (!a.clip || (a.clipRect == b.clipRect && a.clipRadius == b.clipRadius));
        };
        for (const UiDrawCommand& c : list.commands) {
            if (c.indices.empty()) continue;
            uint32_t base = static_cast<uint32_t>(verts.size());
            verts.insert(verts.end(), c.vertices.begin(), c.vertices.end());
            size_t start = idx.size();
            // Indices are local to their command and shift by the vertices before it: two quads of
            // four become 0..3 and 4..7. One out of range falls back to the command's first
            // vertex, so the draw can't read past the buffer.
            for (uint32_t i : c.indices) idx.push_back(base + (i < c.vertices.size() ? i : 0));
            if (!batches.empty() && sameState(list.commands[batches.back().first], c))
                batches.back().indexCount += c.indices.size();
            else
                batches.push_back({size_t(&c - list.commands.data()), start, c.indices.size()});
        }
    }
    if (batches.empty()) {
        uiUploaded_ = 0;
        return;
    }
    glBindVertexArray(uiVao_);
    if (!reuse) {
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
        glBufferData(GL_ARRAY_BUFFER, verts.size() * sizeof(UiVertex), verts.data(),
                     GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, idx.size() * 4, idx.data(), GL_STREAM_DRAW);
        uiUploaded_ = list.version;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.25 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The list may have been laid out for another size; scale it to the frame.
    float lw = list.width > 0 ? float(list.width) : float(width_);
    // Positions stay in layout units and the size is a uniform, so a window resize needs no new
    // vertex upload.
    float lh = list.height > 0 ? float(list.height) : float(height_);
    static const PropertySet kNoProperties;
    for (const UiBatch& b : batches) {
        const UiDrawCommand& c = list.commands[b.first];
        Program& p = UiProgram(c.material.get(), c.texture != nullptr);
        if (!p.id) continue;
        glUseProgram(p.id);
        if (GLint l = p.Loc(kScreenSize); l >= 0) glUniform2f(l, lw, lh);
        // The command's texture is the material's _MainTex, without copying the material.
        ApplyProperties(p, c.material ? *c.material : kNoProperties,
                        c.texture ? c.texture.get() : Texture::White().get());
        // Rounded corners of a clip are cut in the shader; the scissor keeps the rest.
        if (GLint l = p.Loc(kClipRect); l >= 0)
            glUniform4f(l, c.clipRect.x, c.clipRect.y, c.clipRect.z, c.clipRect.w);
        // Radius 0 turns the shader's clip off, whatever rectangle an unclipped command carries.
        if (GLint l = p.Loc(kClipRadius); l >= 0) glUniform1f(l, c.clip ? c.clipRadius : 0.0f);
        if (c.clip) {
            glEnable(GL_SCISSOR_TEST);
            // A 1280-wide layout on a 1920-wide frame has sx 1.5, so a clip at x 100, width 200
            // becomes 150 and 300. Both the layout and glScissor count y from the bottom.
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
    // Clears and framebuffer blits obey the scissor, so the last clip must not outlive the list.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

// Copies between the window and the kept frame: exact when they are the same size.
GLenum GlDevice::BackdropFilter() const {
    return sceneW_ == width_ && sceneH_ == height_ ? GL_NEAREST : GL_LINEAR;
}

// The kept frame is held at the 3D view's resolution: under its veil it reads as a backdrop,
// and at the low graphics level (the view at half size) it takes a quarter of the memory.
bool GlDevice::KeepBackdrop(uint64_t key) {
    // The canvas is what gets copied, so the 3D view has to be on it first.
    ResolveScene();
    backdrop_.Resize(sceneW_, sceneH_, 1, false);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Canvas());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, backdrop_.fbo);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, sceneW_, sceneH_, GL_COLOR_BUFFER_BIT,
                      BackdropFilter());
    glBindFramebuffer(GL_FRAMEBUFFER, Canvas());
    backdropKey_ = key;
    backdropIdle_ = 0;
    return true;
}

bool GlDevice::DrawKeptBackdrop(uint64_t key) {
    // Key 0 means no backdrop. A size mismatch, as after a resize or a change of view resolution,
    // also refuses, and the caller has to draw the scene itself.
    if (key == 0 || key != backdropKey_ || backdrop_.width != sceneW_ ||
        backdrop_.height != sceneH_)
        return false;
    backdropIdle_ = 0;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, backdrop_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, Canvas());
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, sceneW_, sceneH_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      BackdropFilter());
    glBindFramebuffer(GL_FRAMEBUFFER, Canvas());
    // The frame is whole: nothing of the scene target is to be copied over it.
    sceneDirty_ = clearPending_ = false;
    return true;
}

void GlDevice::Blit(const Texture& source, RenderTexture* dest, const Material* material) {
    if (dest) {
        BindRenderTexture(*dest);
        glViewport(0, 0, dest->width(), dest->height());
    } else {
        // Resolved first, because a later resolve would paint the scene over this picture.
        ResolveScene();
        glBindFramebuffer(GL_FRAMEBUFFER, Canvas());
        glViewport(0, 0, width_, height_);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(blit_.id);
    // A copy, so that taking out _MainTex below leaves the caller's material alone.
    PropertySet props;
    if (material) props = *material;
    static const int mainTex = PropertyToID("_MainTex");
    // Bind the source as it is: a render texture keeps its GPU picture.
    GLuint id = TextureId(&source);
    props.SetTexture(mainTex, nullptr);
    ApplyProperties(blit_, props);
    // Bound last, so that nothing the property upload binds to unit 0 can replace the source.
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
        // Needed after ResolveScene, which may leave the scene target as the read framebuffer.
        glBindFramebuffer(GL_FRAMEBUFFER, Canvas());
    }
    int w = int(rect.width), h = int(rect.height);
    rgba.assign(size_t(w) * h * 4, 0);
    // Rows must be exactly w * 4 bytes to fit the vector: with an alignment of 8, a row of 3
    // pixels would take 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(int(rect.x), int(rect.y), w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
}

void GlDevice::EndFrame() {
    // Puts the 3D view on the canvas for frames in which no interface or copy asked for it.
    ResolveScene();
    if (!keepFrames_) return;  // drawn in the window's back buffer already
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, windowFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.fbo);
}

}  // namespace engine::gl
