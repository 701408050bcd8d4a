/*
 * Spreads the characters in the mesh itself but sets the size through the object's transform, so
 * the scale also widens the spacing.
 */
#include "head_factory_screens/text_spacing.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"

void TextSpacing::Space(std::vector<eng::Vector3>& vertices, float spacing) {
    // Four corners per character; a trailing part of a character is left as it is.
    const std::size_t characters = vertices.size() / 4;
    // With a spacing of 2, characters 0, 1 and 2 move by 0, 2 and 4.
    for (std::size_t k = 1; k < characters; ++k)
        for (std::size_t corner = 0; corner < 4; ++corner)
            vertices[4 * k + corner].x += spacing * static_cast<float>(k);
}

void TextSpacing::ModifyMesh(std::vector<eng::Vector3>& vertices) {
    if (!isActiveAndEnabled() || vertices.empty()) return;
    Space(vertices, _textSpacing);
    // 48 over 32 scales by 1.5; a DefaultSize of 0 keeps 1 instead of dividing by zero.
    const float scale = DefaultSize != 0.0f ? CurrentSize / DefaultSize : 1.0f;
    transform()->SetLocalScale(eng::Vector3(scale, scale, scale));
    if (const auto* text = GetComponent<eng::Text>())
        if (text->font()) Font = text->font()->name();
}
