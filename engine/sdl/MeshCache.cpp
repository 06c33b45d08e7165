/*
 * Keeps one vertex array with its two buffers per mesh, keyed by instance id, and uploads when a
 * mesh is first asked for or its version has changed. Upload packs the mesh into scratch vectors
 * shared by all meshes, then fills the buffers and records the layout. Sweep drops entries whose
 * mesh is gone. Freeing makes GL calls, so the context must still be current when the cache is
 * destroyed.
 */
#include "engine/sdl/MeshCache.h"

namespace engine::sdl {

namespace {

// Position, normal and texture coordinates, interleaved.
constexpr int kFloatsPerVertex = 8;

// Grows the buffer bound at `target` when the data no longer fits, else
// writes it in place.
void Fill(GLenum target, std::size_t& capacity, const void* data, std::size_t bytes) {
    // The capacity never shrinks: after 960 bytes, an upload of 640 is written in place and the
    // tail keeps old data, which the new counts and indices do not reach.
    if (bytes > capacity) {
        gl.BufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
        capacity = bytes;
    } else {
        gl.BufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    }
}

}  // namespace

MeshCache::~MeshCache() {
    for (auto& [id, entry] : entries_) Free(entry);
}

const MeshCache::Entry* MeshCache::Get(const Mesh& mesh) {
    // Returns before an entry is made, so an empty mesh costs no GL objects and callers must
    // handle null.
    if (mesh.VertexCount() == 0) return nullptr;
    auto found = entries_.find(mesh.InstanceId());
    if (found == entries_.end()) {
        found = entries_.try_emplace(mesh.InstanceId()).first;
        Entry& entry = found->second;
        entry.source = Ref<const Mesh>(&mesh);
        gl.GenVertexArrays(1, &entry.vertexArray);
        gl.GenBuffers(1, &entry.vertexBuffer);
        gl.GenBuffers(1, &entry.indexBuffer);
        Upload(mesh, entry);
    } else if (found->second.version != mesh.Version()) {
        // Any difference in version counts, not just a higher one; the GL objects are reused.
        Upload(mesh, found->second);
    }
    return &found->second;
}

void MeshCache::Upload(const Mesh& mesh, Entry& entry) {
    const auto& positions = mesh.Vertices();
    const auto& normals = mesh.Normals();
    const auto& uv = mesh.Uv();
    vertices_.resize(positions.size() * kFloatsPerVertex);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        float* v = &vertices_[i * kFloatsPerVertex];
        v[0] = positions[i].x;
        v[1] = positions[i].y;
        v[2] = positions[i].z;
        // Missing normals become zeros so that the stride stays the same for all meshes;
        // hasNormals tells the two cases apart.
        const Vector3 n = normals.empty() ? Vector3::zero : normals[i];
        v[3] = n.x;
        v[4] = n.y;
        v[5] = n.z;
        const Vector2 t = uv.empty() ? Vector2::zero : uv[i];
        v[6] = t.x;
        v[7] = t.y;
    }
    indices_.clear();
    entry.subMeshes.resize(static_cast<std::size_t>(mesh.SubMeshCount()));
    for (int32_t s = 0; s < mesh.SubMeshCount(); ++s) {
        const std::vector<int32_t>& triangles = mesh.GetTriangles(s);
        SubMesh& sub = entry.subMeshes[static_cast<std::size_t>(s)];
        // In bytes, as glDrawElements takes it: after a first submesh of 6 indices, the second
        // starts at 24.
        sub.offset = indices_.size() * sizeof(uint32_t);
        sub.count = static_cast<GLsizei>(triangles.size());
        for (int32_t index : triangles) indices_.push_back(static_cast<uint32_t>(index));
    }

    gl.BindVertexArray(entry.vertexArray);
    gl.BindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    Fill(GL_ARRAY_BUFFER, entry.vertexBytes, vertices_.data(), vertices_.size() * sizeof(float));
    // The vertex array records this binding, so it must be bound before the index buffer is, and
    // unbound before another index buffer is bound elsewhere.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    if (!indices_.empty())
        Fill(GL_ELEMENT_ARRAY_BUFFER, entry.indexBytes, indices_.data(),
             indices_.size() * sizeof(uint32_t));
    constexpr GLsizei stride = kFloatsPerVertex * sizeof(float);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(3 * sizeof(float)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(6 * sizeof(float)));
    gl.BindVertexArray(0);
    entry.hasNormals = !normals.empty();
    entry.version = mesh.Version();
    ++uploads_;
}

void MeshCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source) {
            ++it;
            continue;
        }
        // The GL names live only in the entry, so they are deleted before it is erased.
        Free(it->second);
        it = entries_.erase(it);
    }
}

void MeshCache::Free(Entry& entry) {
    gl.DeleteBuffers(1, &entry.vertexBuffer);
    gl.DeleteBuffers(1, &entry.indexBuffer);
    gl.DeleteVertexArrays(1, &entry.vertexArray);
}

}  // namespace engine::sdl
