#pragma once
// Letter spacing and a size scale for an interface text: each character after the first moves right by
// one more spacing, and the object is scaled by CurrentSize / DefaultSize.

#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "framework/base_behavior.h"

class TextSpacing : public BaseBehavior {
public:
    // The name of the text's font, stored at the last rebuild.
    std::string Font;
    float _textSpacing = 1.0f;
    float DefaultSize = 32.0f;
    float CurrentSize = 32.0f;

    // Applied to a text's mesh, four corners per character, when the mesh is rebuilt while the effect is
    // active and the mesh has vertices.
    void ModifyMesh(std::vector<eng::Vector3>& vertices);
    // Moves character k (from 0) right by spacing x k.
    static void Space(std::vector<eng::Vector3>& vertices, float spacing);
};
