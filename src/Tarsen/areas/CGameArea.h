// CGameArea.h — an area of the world: its name, size and sight range, and the three
// drawing lists that hold the ids of its objects. Area loading, the search and visibility
// maps and the viewport come with the areas themselves.
#pragma once
#include "platform/CCriticalSection.h"
#include "platform/CPtrList.h"
#include "platform/WinTypes.h"
#include "sarnic/res/CResRef.h"
#include "Tarsen/game/CGameObjectNameTable.h"
#include "Tarsen/game/CGameVariableArray.h"

constexpr int CGAMEAREA_VARIABLES = 512; // slots of its variables, buckets of its names

class CGameArea {
public:
    static constexpr BYTE LIST_COUNT = 3; // CGameObject::LIST_FRONT, LIST_BACK, LIST_TOP

    CGameArea() = default;
    CGameArea(const CGameArea&) = delete;
    CGameArea& operator=(const CGameArea&) = delete;

    // Enters the id into the drawing list of that type and records the list position in
    // the object, which the update thread reaches through the object table. FALSE when the
    // id names no object. Any list type but 0, 1 and 2 is our own error.
    BOOL AddToVertList(LONG nObjectId, BYTE nListType);
    // Removes one entry, under the list lock.
    void RemoveFromVertList(POSITION pos, BYTE nListType, LONG nObjectId);
    // The drawing list of that type; walked from last to first by its users.
    CPtrList& GetVertList(BYTE nListType);
    // The list lock: held by any thread walking a drawing list.
    CCriticalSection& GetListLock() { return m_csVertList; }
    // The area's variables (scope MYAREA or its name) and its objects' script names.
    CGameVariableArray* GetVariables() { return &m_cVariables; }
    CGameObjectNameTable* GetObjectNameTable() { return &m_cObjectNameTable; }

    CResRef m_resRef;          // the area's resource name
    LONG m_nWidth = 0;         // pixels
    LONG m_nHeight = 0;
    WORD m_nSightRange = 14;   // in units of 32 pixels
    LONG m_nAreaPlayerId = 0;  // the pseudo-player of the objects its load created
    WORD m_nFirstObjectSequence = 0xFFFF; // the first object sequence its load created

private:
    CGameVariableArray m_cVariables{CGAMEAREA_VARIABLES};
    CGameObjectNameTable m_cObjectNameTable{CGAMEAREA_VARIABLES};
    CPtrList m_lVertSortFront{10};
    CPtrList m_lVertSortBack{10};
    CPtrList m_lVertSortTop{10};
    CCriticalSection m_csVertList;
};
