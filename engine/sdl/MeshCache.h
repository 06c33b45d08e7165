#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/sdl/Gl.h"

namespace engine::sdl {

// The meshes on the GPU, by mesh identity (instance id, never reused): a
// mesh is uploaded the first time it is drawn and again only when its
// Version moves; its buffers go once the mesh is destroyed (Sweep). Lives
// inside the frame renderer, on the context's thread.
class MeshCache {
  public:
    struct SubMesh {
        // Offset in bytes into the index buffer, and the index count.
        std::size_t offset = 0;
        GLsizei count = 0;
    };
    struct Entry {
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        std::size_t vertexBytes = 0;
        std::size_t indexBytes = 0;
        uint64_t version = 0;
        bool hasNormals = false;
        std::vector<SubMesh> subMeshes;
        Ref<const Mesh> source;
    };

    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The uploaded form of `mesh`, uploading it first when it is new here or
    // changed since; nullptr for a mesh without vertices.
    const Entry* Get(const Mesh& mesh);
    // Frees the buffers of meshes destroyed since the last sweep.
    void Sweep();

    std::size_t Size() const { return entries_.size(); }
    // Uploads since the cache was made.
    int64_t Uploads() const { return uploads_; }

  private:
    void Upload(const Mesh& mesh, Entry& entry);
    static void Free(Entry& entry);

    std::unordered_map<int32_t, Entry> entries_;
    // Staging for uploads, kept so a re-upload of the same size allocates
    // nothing.
    std::vector<float> vertices_;
    std::vector<uint32_t> indices_;
    int64_t uploads_ = 0;
};

}  // namespace engine::sdl
