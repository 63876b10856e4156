/*
 * Turns an area file's records into live objects: Create picks the layout and class for a type,
 * reads the record, registers the object and places it in the area. The type decides the position,
 * the drawing list and whether the name goes into the area's name table. The steps build on each
 * other: the state is read from a checked record, and the id given by the object array is needed
 * for the name table. Until that array accepts the object, Create owns it and deletes it on
 * failure.
 */
#include "Tarsen/areas/CAreaRecordObject.h"

#include <cstring>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/areas/CGameSpawning.h"
#include "Tarsen/areas/CGameSound.h"
#include "Tarsen/areas/CGameStatic.h"
#include "Tarsen/areas/CGameTiledObject.h"
#include "Tarsen/areas/CGameTrigger.h"
#include "Tarsen/game/CGameObjectNameTable.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "sarnic/core/CByteReader.h"

namespace {

// Where the kind stands: spawn points and sounds at their point, statics at their point moved
// down by their height (where the area sorts them), doors at the bottom centre of their
// current state's box, regions at the middle of their box, tiled objects at the origin.
POINT RecordPosition(BYTE nType, const BYTE* pRecord)
{
    auto word = [&](DWORD nAt) {
        CByteReader reader(pRecord + nAt, 2);
        return (LONG)reader.ReadU16();
    };
    switch (nType) {
    case CGameObject::TYPE_DOOR: return CGameDoor::StandingPointOf(pRecord);
    // Integer division drops the half: edges at 100 and 201 give 150.
    case CGameObject::TYPE_TRIGGER: return {(word(0x22) + word(0x26)) / 2, (word(0x24) + word(0x28)) / 2};
    case CGameObject::TYPE_TILED: return {0, 0};
    case CGameObject::TYPE_STATIC: return CGameStatic::StandingPointOf(pRecord);
    default: return {word(0x20), word(0x22)};
    }
}

BYTE ListType(BYTE nType, const BYTE* pRecord)
{
    switch (nType) {
    case CGameObject::TYPE_DOOR:
    case CGameObject::TYPE_TILED:
    case CGameObject::TYPE_STATIC: return CGameObject::LIST_FRONT;
    // Only a region whose two bytes at 0x20 are both 0 goes into the front list; the other regions
    // go to the back.
    case CGameObject::TYPE_TRIGGER: return pRecord[0x20] == 0 && pRecord[0x21] == 0 ? CGameObject::LIST_FRONT
                                                                                     : CGameObject::LIST_BACK;
    default: return CGameObject::LIST_BACK;
    }
}

} // namespace

const CAreaRecordLayout* CAreaRecordObject::GetLayout(BYTE nType)
{
    switch (nType) {
    case TYPE_DOOR: return &CAreaFileRecord::DOOR;
    case TYPE_TRIGGER: return &CAreaFileRecord::TRIGGER;
    case TYPE_TILED: return &CAreaFileRecord::TILED;
    case TYPE_SPAWNING: return &CAreaFileRecord::SPAWNING;
    case TYPE_SOUND: return &CAreaFileRecord::SOUND;
    case TYPE_STATIC: return &CAreaFileRecord::STATIC;
    default: return nullptr;
    }
}

// Create never reaches the default, because GetLayout has already refused such a type. A new kind
// belongs in both switches: added to GetLayout alone, it would become a plain base object that
// reads and writes no state of its own.
CAreaRecordObject* CAreaRecordObject::NewOfType(BYTE nType)
{
    switch (nType) {
    case TYPE_DOOR: return new CGameDoor;
    case TYPE_TRIGGER: return new CGameTrigger;
    case TYPE_TILED: return new CGameTiledObject;
    case TYPE_SPAWNING: return new CGameSpawning;
    case TYPE_SOUND: return new CGameSound;
    case TYPE_STATIC: return new CGameStatic;
    default: return new CAreaRecordObject(nType);
    }
}

CAreaRecordObject* CAreaRecordObject::Create(CGameArea* pArea, BYTE nType, const BYTE* pRecord,
                                             const BYTE* pVertices, DWORD nVertices)
{
    const CAreaRecordLayout* pLayout = GetLayout(nType);
    COrvGame* pGame = Game();
    // Tested before anything is allocated, so there is nothing to free here.
    if (pLayout == nullptr || pGame == nullptr)
        return nullptr;
    CAreaRecordObject* pObject = NewOfType(nType);
    // No item table is passed, which suits these kinds, as none of their layouts has items.
    if (!pObject->m_record.Read(*pLayout, pRecord, pVertices, nVertices, nullptr, 0)) {
        delete pObject;
        return nullptr;
    }
    // Runs before the object is registered or placed, so ReadState must not count on an id or an
    // area.
    pObject->ReadState(pRecord);
    memcpy(pObject->m_scriptName, pRecord, CGAMEAIBASE_SCRIPT_NAME_LENGTH);
    // Add fills in m_id, which the name table entry below needs.
    if (pGame->GetObjectArray().Add(&pObject->m_id, pObject, -1) != CGameObjectArray::SUCCESS) {
        delete pObject;
        return nullptr;
    }
    // Only statics pass a height; the other kinds are added with 0.
    const LONG nHeight = nType == TYPE_STATIC ? CGameStatic::HeightOf(pRecord) : 0;
    pObject->AddToArea(pArea, RecordPosition(nType, pRecord), nHeight, ListType(nType, pRecord));
    // Scripts of the area find regions, spawn points, sounds and statics by name; a door
    // enters its own once its cells are in place.
    if (nType == TYPE_TRIGGER || nType == TYPE_SPAWNING || nType == TYPE_SOUND || nType == TYPE_STATIC)
        pArea->GetObjectNameTable()->SetValue(pObject->GetScriptNameText(), pObject->m_id);
    // Comes last, so an override finds the object already placed, with its id set and, for the
    // kinds named above, its name entered.
    pObject->OnAddedToArea();
    return pObject;
}

CAreaRecordObject::~CAreaRecordObject() = default;
