/*
 * Compares each entry's type and sets its object's active flag.
 */
#include "screens/icons.h"

void Icons::ShowIcon(ResourcesType type) {
    for (const ResourcesIcon& icon : resourcesIcons)
        if (eng::GameObject* go = icon.iconObj.get()) go->SetActive(icon.resourcesType == type);
}
