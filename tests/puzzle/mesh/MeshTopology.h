#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace puzzle_test {

// What the surface of one submesh looks like once vertices at the same
// position are welded (texture and normal seams split vertices, not the
// surface).
struct Topology {
    // Every edge is used by exactly two triangles, once in each direction.
    bool closedAndConsistent = false;
    // Why not, for the message.
    std::string problem;
    // Signed volume from the triangles' winding: positive when the cross
    // product (p2 - p1) x (p3 - p1) of every triangle points outward.
    double signedVolume = 0.0;
    int32_t distinctPositions = 0;
};

inline Topology CheckSurface(const engine::Mesh& mesh, int32_t subMesh,
                             float weldDistance = 1e-4f) {
    Topology result;
    const auto& vertices = mesh.Vertices();
    std::vector<engine::Vector3> welded;
    std::vector<int32_t> weldOf(vertices.size(), -1);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        for (std::size_t w = 0; w < welded.size(); ++w) {
            if (engine::Vector3::Distance(welded[w], vertices[i]) < weldDistance) {
                weldOf[i] = static_cast<int32_t>(w);
                break;
            }
        }
        if (weldOf[i] < 0) {
            weldOf[i] = static_cast<int32_t>(welded.size());
            welded.push_back(vertices[i]);
        }
    }
    result.distinctPositions = static_cast<int32_t>(welded.size());

    const auto& indices = mesh.GetTriangles(subMesh);
    std::map<std::pair<int32_t, int32_t>, int32_t> directed;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int32_t a = weldOf[static_cast<std::size_t>(indices[t])];
        const int32_t b = weldOf[static_cast<std::size_t>(indices[t + 1])];
        const int32_t c = weldOf[static_cast<std::size_t>(indices[t + 2])];
        if (a == b || b == c || c == a) {
            result.problem = "triangle " + std::to_string(t / 3) + " is degenerate";
            return result;
        }
        ++directed[{a, b}];
        ++directed[{b, c}];
        ++directed[{c, a}];
        const engine::Vector3& p1 = welded[static_cast<std::size_t>(a)];
        const engine::Vector3& p2 = welded[static_cast<std::size_t>(b)];
        const engine::Vector3& p3 = welded[static_cast<std::size_t>(c)];
        result.signedVolume +=
            static_cast<double>(engine::Vector3::Dot(p1, engine::Vector3::Cross(p2, p3))) / 6.0;
    }
    for (const auto& [edge, count] : directed) {
        const auto reverse = directed.find({edge.second, edge.first});
        if (count != 1 || reverse == directed.end() || reverse->second != 1) {
            result.problem =
                "edge " + std::to_string(edge.first) + "-" + std::to_string(edge.second) +
                " is used " + std::to_string(count) + " time(s) this way and " +
                std::to_string(reverse == directed.end() ? 0 : reverse->second) + " the other";
            return result;
        }
    }
    result.closedAndConsistent = true;
    return result;
}

// Every triangle of submesh 0 winds so that its face normal leans the way
// its vertex normals point.
inline void ExpectFaceNormalsAgreeWithTheVertexNormals(const engine::Mesh& mesh) {
    const auto& v = mesh.Vertices();
    const auto& n = mesh.Normals();
    const auto& t = mesh.GetTriangles(0);
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const auto a = static_cast<std::size_t>(t[i]);
        const auto b = static_cast<std::size_t>(t[i + 1]);
        const auto c = static_cast<std::size_t>(t[i + 2]);
        const engine::Vector3 face = engine::Vector3::Cross(v[b] - v[a], v[c] - v[a]);
        EXPECT_GT(engine::Vector3::Dot(face, n[a] + n[b] + n[c]), 0.0f) << "triangle " << i / 3;
    }
}

}  // namespace puzzle_test
