#pragma once
// A procedural mesh (vertices in the object's local space, triangles as index triples) for debug drawing,
// and the component that holds one for a MeshRenderer to draw.
//
//   auto mesh = std::make_shared<eng::Mesh>("view mesh");
//   mesh->Clear();
//   mesh->SetVertices(points);
//   mesh->SetTriangles(indices);          // refused (logged) when an index is out of range
//   mesh->RecalculateNormals();
//   holder->AddComponent<eng::MeshFilter>()->SetMesh(mesh);

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace eng {

class Mesh {
public:
    explicit Mesh(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<Vector3>& vertices() const { return vertices_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    // Triangles that would point past the new vertices are dropped (logged); normals are cleared.
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<int>& triangles() const { return triangles_; }
    // Three indices per triangle, each within the vertices. False (logged, triangles unchanged) otherwise.
    bool SetTriangles(std::vector<int> triangles);
    // One per vertex once computed: the area-weighted mean of the normals of the triangles around it
    // (clockwise triangles face the viewer); zero for a vertex of no proper triangle.
    const std::vector<Vector3>& normals() const { return normals_; }
    void RecalculateNormals();
    // Empties vertices, triangles and normals.
    void Clear();

private:
    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    std::vector<Vector3> normals_;
};

class MeshFilter final : public Component {
public:
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace eng
