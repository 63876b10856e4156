// PlacedObjects.h — the objects a scene placed in the game's object array and in an area, taken
// out of both and deleted, as the scene's end leaves the game for the next one.
#pragma once
#include <vector>

#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/objects/CGameObjectArray.h"

inline void DeletePlacedObjects(COrvGame& game, const std::vector<LONG>& aIds)
{
    for (LONG nId : aIds) {
        CGameObject* pObject = nullptr;
        game.GetObjectArray().Delete(nId, 0, &pObject, -1);
        if (pObject != nullptr)
            pObject->CGameObject::RemoveFromArea();
        delete pObject;
    }
}
