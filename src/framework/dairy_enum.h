#pragma once
// DAIRY_ENUM(E, U, LIST) declares `enum class E : U` and its exact name/value table (eng::EnumName,
// eng::EnumParse) from one member list, so the stored names can never drift from the members.
// LIST is a macro taking (X, E) that expands X(E, Member, value) once per member:
//
//   #define DAIRY_FRUIT(X, E) X(E, Apple, 0) X(E, Pear, 7)
//   DAIRY_ENUM(Fruit, int32_t, DAIRY_FRUIT);

#include <cstdint>

#include "engine/platform/enum_table.h"

#define DAIRY_ENUM_MEMBER_(E, name, value) name = value,
#define DAIRY_ENUM_ENTRY_(E, name, value) eng::EnumEntry<E>{E::name, #name},
#define DAIRY_ENUM(E, U, LIST)                        \
    enum class E : U { LIST(DAIRY_ENUM_MEMBER_, E) }; \
    ENG_ENUM_TABLE(E, LIST(DAIRY_ENUM_ENTRY_, E))
