/*
 * Keeps a mesh's triangle indices within its vertex list and derives normals from the two.
 * Vertices go in first, because SetTriangles checks every index against the vertices held at that
 * moment. RecalculateNormals comes last: it indexes without checks, relying on both setters, and
 * SetTriangles leaves the old normals in place.
 */
#include "engine/render/mesh.h"

#include "engine/platform/log.h"

namespace eng {

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    normals_.clear();
    // SetTriangles has already refused negative indices, so only the upper bound is tested here.
    // One bad index drops the whole list: with 3 vertices, an index of 3 is enough.
    for (int index : triangles_) {
        if (index >= static_cast<int>(vertices_.size())) {
            Log::Format(LogLevel::Error,
                        "Mesh '{}': {} vertices are too few for its triangles; triangles dropped", name_,
                        vertices_.size());
            triangles_.clear();
            return;
        }
    }
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Format(LogLevel::Error, "Mesh '{}': {} triangle indices is not a multiple of 3; ignored", name_,
                    triangles.size());
        return false;
    }
    // Every index is checked before anything is stored, so a refusal leaves the previous triangles
    // whole.
    for (int index : triangles) {
        if (index < 0 || index >= static_cast<int>(vertices_.size())) {
            Log::Format(LogLevel::Error, "Mesh '{}': triangle index {} outside {} vertices; ignored", name_,
                        index, vertices_.size());
            return false;
        }
    }
    triangles_ = std::move(triangles);
    return true;
}

void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), Vector3());
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const auto a = static_cast<std::size_t>(triangles_[i]);
        const auto b = static_cast<std::size_t>(triangles_[i + 1]);
        const auto c = static_cast<std::size_t>(triangles_[i + 2]);
        // Twice the area in length, so bigger triangles weigh more; zero for a degenerate one.
        Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals_[a] += face;
        normals_[b] += face;
        normals_[c] += face;
    }
    for (Vector3& n : normals_) {
        float length = n.magnitude();
        // A vertex used by no proper triangle has a sum of zero length; the threshold keeps it
        // from being divided by that.
        n = length > 1e-12f ? n / length : Vector3();
    }
}

void Mesh::Clear() {
    vertices_.clear();
    triangles_.clear();
    normals_.clear();
}

}  // namespace eng
