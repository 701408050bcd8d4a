#pragma once
// The 3D scene as a painter draws it: every shape is a set of flat-shaded faces lit by one fixed sun, every
// sprite a flat quad in its own plane, every world-space canvas a picture in its plane; whole objects are
// drawn from the farthest to the nearest (by the depth of their centre), and the faces that turn away from
// the camera are left out, so convex shapes need no depth buffer.

#include <cstdint>
#include <vector>

#include "engine/frontend/image_geometry.h"
#include "engine/frontend/projector.h"
#include "engine/frontend/raster.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_system.h"

namespace eng::frontend {

class UIRenderer;

// Simple shapes around their object's origin, as the mesh renderers describe them by a size: a box's sides, a
// quad's sides (in the XY plane, facing -Z), a sphere's, cylinder's or capsule's diameter (x, also across z)
// and height (y); a capsule shorter than it is wide is a sphere.
enum class PrimitiveShape : std::uint8_t { Box, Cylinder, Sphere, Quad, Capsule };

struct SceneShape {
    PrimitiveShape shape = PrimitiveShape::Box;
    Matrix4x4 localToWorld = Matrix4x4::identity;
    Vector3 size{1, 1, 1};
    Color color = Color::white;
};

// A triangle mesh in its object's space, drawn from both sides.
struct SceneMesh {
    const std::vector<Vector3>* vertices = nullptr;
    const std::vector<int>* triangles = nullptr;
    Matrix4x4 localToWorld = Matrix4x4::identity;
    Color color = Color::white;
};

struct SceneSprite {
    Matrix4x4 localToWorld = Matrix4x4::identity;
    Vector2 size{1, 1};  // world units
    Vector2 pivot{0.5f, 0.5f};
    SpriteShape shape = SpriteShape::Rect;
    float cornerRadius = 0.0f;  // world units, for rounded sprites
    bool flipX = false;
    bool flipY = false;
    Color color = Color::white;
    int sortingOrder = 0;
};

// The direction the sun's light travels (world space), and how bright faces are: a face turned straight to
// the sun gets ambient + diffuse, one turned away ambient only.
inline constexpr Vector3 kSunDirection{0.35f, -0.8f, 0.45f};
inline constexpr float kAmbient = 0.5f;
inline constexpr float kDiffuse = 0.5f;
// The brightness of a face with that outward normal (world space, any length).
float FlatShade(Vector3 worldNormal);

class SceneRenderer {
public:
    SceneRenderer();

    void Begin(const Projector& projector);
    // `order` is the renderer's sorting order: lower draws first, whatever the depth.
    void AddShape(const SceneShape& shape, int order = 0);
    void AddMesh(const SceneMesh& mesh, int order = 0);
    void AddSprite(const SceneSprite& sprite);
    // The items [first, first + count) of a draw list, all of one world-space canvas whose centre is there.
    void AddCanvas(Vector3 worldCentre, std::size_t firstItem, std::size_t count);
    // Draws everything added since Begin, far to near.
    void Draw(Raster& raster, UIRenderer& ui, const std::vector<UIDrawItem>& items);

    std::size_t shapeCount() const { return shapes_.size(); }

private:
    struct Mesh {
        std::vector<Vector3> vertices;
        std::vector<int> indices;  // faces one after the other
        std::vector<int> faceSizes;
        std::vector<Vector3> normals;  // per face, outward
        float radius = 1.0f;           // bounding sphere about the origin
        bool twoSided = false;
    };
    enum class Kind : std::uint8_t { Shape, Mesh, Sprite, Canvas };
    struct Entry {
        int order;  // sorting order first, then far to near, then submission
        float depth;
        std::uint32_t sequence;
        Kind kind;
        std::uint32_t index;
    };
    struct CanvasRange {
        std::size_t first, count;
    };

    const Mesh& MeshFor(PrimitiveShape shape, float pixelRadius) const;
    void Add(Kind kind, std::uint32_t index, int order, float depth);
    void DrawShape(Raster& raster, const SceneShape& shape);
    void DrawMesh(Raster& raster, const SceneMesh& mesh);
    void DrawFace(Raster& raster, int size, Vector3 normal, bool twoSided, Color color);
    void DrawSprite(Raster& raster, const SceneSprite& sprite);

    Projector projector_;
    DepthBuffer depth_;
    std::vector<float> nearness_;
    Vector3 towardSunCamera_;
    std::vector<Mesh> meshes_;  // per shape, three levels of detail each
    std::vector<SceneShape> shapes_;
    std::vector<SceneMesh> meshes3d_;
    std::vector<SceneSprite> sprites_;
    std::vector<CanvasRange> canvases_;
    std::vector<Entry> entries_;
    std::vector<Vector3> camera_;
    std::vector<Vector3> face_;
    struct SortedFace {
        float depth;
        int first;
    };
    std::vector<SortedFace> sortedFaces_;
    std::vector<Vector2> projected_;
    std::vector<Vector2> outline_;
};

}  // namespace eng::frontend
