#pragma once
// The platform core in one include: objects, components, transforms, scenes, templates, time, routines.
//
// Naming, for every engine module: namespace eng; methods PascalCase (GetComponent<T>(), SetActive(bool),
// StartCoroutine(...)); property-like reads are lowerCamel accessors (name(), tag(), layer(), activeSelf(),
// enabled(), transform(), position(), childCount()); each has a setter named Set<Property> (SetName,
// SetPosition, SetLocalScale, SetEnabled). Game code keeps eng::Ref<T> to scene objects, never owning
// pointers; objects belong to their scene.

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/routine/routine.h"
