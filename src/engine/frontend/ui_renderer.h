#pragma once
// Draws the interface's draw list (UISystem::BuildDrawList): images as their sprite's flat shape in the
// sprite's colour times the image's final colour, texts glyph by glyph at the positions of their layout.
// Screen-space items are in screen pixels already; world-space items go through the camera's projector.

#include <vector>

#include "engine/frontend/glyph_cache.h"
#include "engine/frontend/image_geometry.h"
#include "engine/frontend/projector.h"
#include "engine/frontend/raster.h"
#include "engine/ui/ui_system.h"

namespace eng::frontend {

class UIRenderer {
public:
    // One item; a world-space item without a projector is skipped.
    void Draw(Raster& raster, const UIDrawItem& item, const Projector* projector);

    GlyphCache& glyphs() { return glyphs_; }

private:
    void DrawImage(Raster& raster, const UIDrawItem& item, const Projector* projector);
    void DrawText(Raster& raster, const UIDrawItem& item, const Projector* projector);
    // Maps points of the item's normalized rectangle to buffer pixels; false when nothing is in view.
    // In view, the plane of a world-space item is set for depth testing against the scene.
    bool MapToBuffer(const UIDrawItem& item, const Projector* projector, const Contours& in, Contours& out,
                     DepthPlane& plane, bool& hasPlane);

    GlyphCache glyphs_;
    float bufferHeight_ = 0.0f;
    Contours local_;
    Contours mapped_;
    std::vector<Vector3> world_;
    std::vector<Vector2> projected_;
    std::vector<float> nearness_;
};

}  // namespace eng::frontend
