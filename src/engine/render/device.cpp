/*
 * Draws batches, copies and clears through OpenGL ES 3. Textures arrive lazily: Admit gives one
 * its storage when it is first needed, and FramebufferOf adds a framebuffer once it is drawn on or
 * read from. Draw admits everything first, uploads the batcher's vertices and indices, then issues
 * the batches in order, changing blending and layout only where the shader changes. The vertex
 * array, the two buffers and the scissor test are set up by the constructor and stay in force, and
 * the other methods rely on that.
 */
#include "engine/render/device.h"

#include <algorithm>
#include <cstddef>

#include <GLES3/gl3.h>
#include <malloc.h>

#include "base/numbers.h"
#include "base/text.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace qv::engine {
namespace {

/// The software renderer's threads start only at a flush, so flushing now and then lets them work beside this one.
constexpr std::size_t kIndicesBetweenFlushes = 2000;

constinit Device* gCurrent = nullptr;
// Each device takes the next number, from 1, so a texture admitted by an earlier device does not
// pass for one held by a later one.
constinit unsigned gLastSerial = 0;

std::string Text(GLenum what) {
    const GLubyte* text = glGetString(what);
    return text ? reinterpret_cast<const char*>(text) : "";
}

int Integer(GLenum what) {
    GLint value = 0;
    glGetIntegerv(what, &value);
    return value;
}

bool HasVersion32() {
    // Pairs compare the major number first, so 4.0 passes and 3.1 does not.
    return std::pair(Integer(GL_MAJOR_VERSION), Integer(GL_MINOR_VERSION)) >= std::pair(3, 2);
}

/// The software renderer takes tens of kilobytes from the heap for each draw, and frees them after the frame. If they
/// then went back to the system, faulting them in again would be most of the next frame's work on this thread.
void KeepFreedHeap() {
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    mallopt(M_MMAP_THRESHOLD, 16 << 20);  // Setting the one stops the other from adapting.
}

// From 0 to 3: smooth and clamped is 0, point and clamped 1, smooth and repeating 2, point and
// repeating 3. The constructor fills the samplers by this index and Bind looks them up by it.
std::size_t SamplerIndex(FilterMode filter, WrapMode wrap) {
    return (filter == FilterMode::Point ? 1 : 0) + (wrap == WrapMode::Repeat ? 2 : 0);
}

GLint ToGl(FilterMode filter) {
    return filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
}

/// The edges left, bottom, right and top, in whole pixels and far from overflowing.
glm::ivec4 EdgesOf(const Rect& area) {
    const auto edge = [](float value) { return Clamp(RoundToInt(value), -32768, 32768); };
    return {edge(area.x), edge(area.y), edge(area.XMax()), edge(area.YMax())};
}

// Sizes come from the rounded edges: 0.4 to 10.6 becomes 0 to 11, a width of 11. A negative size
// becomes 0, because GL refuses one with an error and would keep the earlier area. It serves
// glViewport too, which has the same signature.
void SetArea(decltype(&glScissor) set, const Rect& area) {
    const glm::ivec4 edges = EdgesOf(area);
    set(edges[0], edges[1], std::max(edges[2] - edges[0], 0), std::max(edges[3] - edges[1], 0));
}

void ClearAll(GLuint framebuffer, const Color& color) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // The scissor would confine the clear to the last area set. It goes back on at once, as the
    // rest of the code counts on it.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
}

/// Whatever the mode, alpha adds up as coverage does.
void SetBlend(BlendMode mode) {
    const auto blend = [](GLenum source, GLenum destination) {
        glEnable(GL_BLEND);
        // Half-covering a pixel whose alpha is 0.5 gives 0.5 + 0.5 * (1 - 0.5) = 0.75.
        glBlendFuncSeparate(source, destination, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    };
    switch (mode) {
        case BlendMode::Opaque: return glDisable(GL_BLEND);
        case BlendMode::Alpha: return blend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        case BlendMode::Premultiplied: return blend(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        case BlendMode::Add: return blend(GL_SRC_ALPHA, GL_ONE);
        case BlendMode::Screen: return blend(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
    }
}

const void* BufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr): as the interface has it
}

void SetVertexLayout(const ShaderSource& shader, std::size_t start) {
    const auto stride = static_cast<GLsizei>(BatchVertex::StrideFor(shader));
    const auto at = [start](std::size_t offset) { return BufferOffset(start + offset); };
    // Four floats take in viewPosition and localPosition together, so these two must stay side by
    // side in BatchVertex.
    glVertexAttribPointer(kPositionsAttribute, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(BatchVertex, viewPosition)));
    glVertexAttribPointer(kUvAttribute, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(BatchVertex, uv)));
    // Normalised, so that a byte of 255 reaches the shader as 1.
    glVertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(BatchVertex, color)));
    // The integer form of the call, since the slot must arrive as an integer and not be converted
    // to a float.
    glVertexAttribIPointer(kSlotAttribute, 1, GL_INT, stride, at(offsetof(BatchVertex, slot)));
    for (GLuint i = 0; i < ShaderSource::kMostNumbers; ++i) {
        const GLuint attribute = kFirstNumberAttribute + i;
        if (i < shader.numbers.size()) {
            glEnableVertexAttribArray(attribute);
            glVertexAttribPointer(attribute, 4, GL_FLOAT, GL_FALSE, stride,
                                  at(sizeof(BatchVertex) + i * sizeof(Vector4)));
        } else {
            // Left enabled by a shader with more numbers, it would go on reading with that
            // shader's stride and offset.
            glDisableVertexAttribArray(attribute);
        }
    }
}

template <class T>
void Upload(GLenum buffer, std::span<const T> data) {
    glBufferData(buffer, static_cast<GLsizeiptr>(data.size_bytes()), data.data(), GL_STREAM_DRAW);
}

}  // namespace

// Mesa's software renderer runs both sides of every branch, so choosing among n textures with branches costs n reads
// for each pixel. But it shades one triangle at a time, so there, unlike on a GPU, the slot may index the samplers.
Device::Device()
    : mSerial(++gLastSerial), mIsSoftware(Contains(Name(), "llvmpipe")), mPrograms(mIsSoftware && HasVersion32()) {
    if (mIsSoftware) KeepFreedHeap();
    glGenVertexArrays(1, &mVertexArray);
    // Bound before the index buffer, because that binding is recorded in the vertex array, and so
    // are the attributes enabled below.
    glBindVertexArray(mVertexArray);
    glGenBuffers(2, mBuffers.data());
    glBindBuffer(GL_ARRAY_BUFFER, mBuffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mBuffers[1]);
    for (GLuint attribute = 0; attribute < kFirstNumberAttribute; ++attribute) glEnableVertexAttribArray(attribute);

    // A bound sampler overrides the texture's own filter and wrapping, so textures need no
    // parameters set. The filters use no mipmaps, which suits the single level that Admit
    // allocates.
    glGenSamplers(4, mSamplers.data());
    for (const FilterMode filter : {FilterMode::Point, FilterMode::Bilinear}) {
        for (const WrapMode wrap : {WrapMode::Clamp, WrapMode::Repeat}) {
            const GLuint sampler = mSamplers[SamplerIndex(filter, wrap)];
            const GLint edge = wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
            glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, ToGl(filter));
            glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, ToGl(filter));
            glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, edge);
            glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, edge);
        }
    }
    glDisable(GL_DITHER);
    glEnable(GL_SCISSOR_TEST);
    gCurrent = this;
}

// The names of textures that are still alive go with the context.
Device::~Device() {
    gCurrent = nullptr;
    glDeleteSamplers(4, mSamplers.data());
    glDeleteBuffers(2, mBuffers.data());
    glDeleteVertexArrays(1, &mVertexArray);
}

Device* Device::Current() {
    return gCurrent;
}

std::string Device::Name() const {
    return Text(GL_RENDERER);
}

std::string Device::Vendor() const {
    return Text(GL_VENDOR);
}

std::string Device::Version() const {
    return Text(GL_VERSION);
}

int Device::MaxTextureSize() const {
    return std::min(Integer(GL_MAX_TEXTURE_SIZE), Image::kLongestSide);
}

BatchLimits Device::BestLimits() const {
    // The defaults: eight textures to a draw, alike or not.
    if (!mIsSoftware) return {};
    // The software renderer compiles a shader anew for each arrangement of unlike textures that it meets.
    return {.textures = HasVersion32() ? 8 : 2, .likeTexturesOnly = true};
}

bool Device::Compiles(const Shader& shader) {
    // Three keywords give binary 111. The shift is done in 64 bits because with 32 keywords it
    // would be undefined in 32.
    const auto allKeywords = static_cast<std::uint32_t>((std::uint64_t{1} << shader.Source().keywords.size()) - 1);
    bool compiles = true;
    // Tries each pass with no keywords and with all of them, for one texture. After a failure
    // nothing more is compiled.
    for (int pass = 0; pass < shader.Source().passCount; ++pass) {
        compiles =
            compiles && mPrograms.For(shader, pass, 0, 1) != 0 && mPrograms.For(shader, pass, allKeywords, 1) != 0;
    }
    mPrograms.ReportFailures();
    return compiles;
}

void Device::Clear(Texture& target, const Rect& area, const Color& color) {
    // The argument is worked out before the bind, so whatever admitting the target does to the
    // bindings is over by then.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, FramebufferOf(&target));
    SetArea(glScissor, area);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Device::Draw(const Batcher& batches, RenderTexture& target, const Rect& viewport, const Rect& scissor) {
    // First, because admitting a texture disturbs the bindings.
    for (const Batch& batch : batches.Batches()) {
        for (Texture* texture : std::span(batch.mainTextures).first(batch.mainTextureCount)) Admit(*texture);
        for (Texture* texture : batch.otherTextures) {
            if (texture) Admit(*texture);
        }
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, FramebufferOf(&target));
    SetArea(glViewport, viewport);
    SetArea(glScissor, scissor);
    Upload(GL_ARRAY_BUFFER, batches.Vertices());
    Upload(GL_ELEMENT_ARRAY_BUFFER, batches.Indices());

    const Shader* shader = nullptr;
    std::size_t flushedIndices = 0;
    for (const Batch& batch : batches.Batches()) {
        // After the exchange, shader is already this batch's. One layout serves the whole run, as
        // neighbouring batches of one shader share their vertexOffset.
        if (std::exchange(shader, batch.shader) != batch.shader) {
            SetBlend(shader->Source().blend);
            SetVertexLayout(shader->Source(), batch.vertexOffset);
        }
        // Only two widths are compiled, so that a new number of textures is no reason to stall.
        DrawBatch(batch, batch.mainTextureCount == 1 ? 1 : batches.limits.textures);
        // Counts up to the start of the batch just drawn. If batches start at 0, 1500 and 2400,
        // the flush follows the third, and the next is due from 4400.
        if (mIsSoftware && batch.firstIndex - flushedIndices >= kIndicesBetweenFlushes) {
            Flush();
            flushedIndices = batch.firstIndex;
        }
    }
    mPrograms.ReportFailures();
}

void Device::DrawBatch(const Batch& batch, int slots) {
    const GLuint program = mPrograms.For(*batch.shader, batch.pass, batch.keywordBits, slots);
    // A batch without a program is left out, and those after it are still drawn.
    if (program == 0) return;
    glUseProgram(program);
    // Spare slots repeat the last texture: with three textures and a width of 8, slots 3 to 7 all
    // show the third. None keeps a texture from an earlier draw.
    for (int slot = 0; slot < slots; ++slot)
        Bind(slot, *batch.mainTextures[std::min(slot, batch.mainTextureCount - 1)]);
    // The other textures start at unit 14 whatever the width, clear of the main ones. Null entries
    // take no unit, so those after them move down.
    int unit = BatchLimits::kMostTextures;
    for (const Texture* texture : batch.otherTextures) {
        if (texture) Bind(unit++, *texture);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   BufferOffset(batch.firstIndex * sizeof(std::uint32_t)));
}

void Device::Bind(int unit, const Texture& texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture.mResidence.texture);
    glBindSampler(unit, mSamplers[SamplerIndex(texture.Filter(), texture.Wrap())]);
}

void Device::Copy(Texture& source, RenderTexture* target, const Rect& area, const Rect& scissor) {
    // Both framebuffers are obtained before the read binding is made, because FramebufferOf may
    // itself bind a new one for reading.
    const GLuint from = FramebufferOf(&source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, FramebufferOf(target));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    SetArea(glScissor, scissor);
    const glm::ivec4 to = EdgesOf(area);
    glBlitFramebuffer(0, 0, source.Width(), source.Height(), to[0], to[1], to[2], to[3], GL_COLOR_BUFFER_BIT,
                      ToGl(source.Filter()));
}

void Device::Wipe(RenderTexture* target) {
    // Not through Clear, so no scissor area limits it.
    ClearAll(FramebufferOf(target), Color::Black());
}

void Device::Flush() {
    glFlush();
}

void Device::Finish() {
    glFinish();
}

bool Device::Holds(const Texture& texture) const {
    // By number and not by address, which a later device might happen to reuse.
    return texture.mResidence.device == mSerial;
}

void Device::Write(Texture& texture, int x, int y, const Image& patch) {
    // This binds on whichever unit was last active, so it must not come between Bind and the draw
    // that needs that unit.
    glBindTexture(GL_TEXTURE_2D, texture.mResidence.texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, patch.Width(), patch.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    patch.Pixels().data());
}

Image Device::Read(Texture& texture) {
    Image image(texture.Width(), texture.Height());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, FramebufferOf(&texture));
    // At four bytes a pixel, rows of any width meet GL's default alignment of 4, so they follow
    // one another without padding.
    glReadPixels(0, 0, image.Width(), image.Height(), GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
    return image;
}

void Device::Free(Texture& texture) {
    // GL passes over the name 0, so a texture that never needed a framebuffer can be freed too.
    glDeleteFramebuffers(1, &texture.mResidence.framebuffer);
    glDeleteTextures(1, &texture.mResidence.texture);
}

void Device::Admit(Texture& texture) {
    if (Holds(texture)) return;
    // Marked as held before anything else, because FramebufferOf below calls Admit again, and the
    // two would otherwise recurse without end.
    texture.mResidence = {.device = mSerial};
    glGenTextures(1, &texture.mResidence.texture);
    glBindTexture(GL_TEXTURE_2D, texture.mResidence.texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, texture.Width(), texture.Height());
    // New storage has undefined contents, so a texture with no pixels waiting starts out
    // transparent.
    if (texture.mWaiting.IsEmpty()) {
        ClearAll(FramebufferOf(&texture), Color::Clear());
    } else {
        // The exchange leaves the texture with an empty image, so its copy of the pixels is given
        // up once they are uploaded.
        Write(texture, 0, 0, std::exchange(texture.mWaiting, {}));
    }
}

/// Null is the window. It may disturb the bindings.
unsigned Device::FramebufferOf(Texture* texture) {
    if (!texture) return 0;
    Admit(*texture);
    Texture::Residence& residence = texture->mResidence;
    if (residence.framebuffer == 0) {
        glGenFramebuffers(1, &residence.framebuffer);
        // Attached through the read binding, which leaves the draw framebuffer as it was.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, residence.framebuffer);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, residence.texture, 0);
    }
    return residence.framebuffer;
}

}  // namespace qv::engine
