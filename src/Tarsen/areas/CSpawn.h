// CSpawn.h — one critter section of an area's spawn INI: which creatures to make, how many,
// where, and under which conditions. Built and checked once at the area's load; an invalid
// section is dropped there. Runs on the update thread.
#pragma once
#include <vector>

#include "Tarsen/areas/CSpawnIni.h"
#include "Tarsen/areas/CSpawnVar.h"
#include "Tarsen/scripts/CAIObjectType.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CGameArea;
class CGameSprite;
class CMemINISection;

constexpr int CSPAWN_SCRIPT_LEVELS = 7;
constexpr int CSPAWN_OVERRIDES = 7; // EA, General, Race, Class, Gender, Specific, Alignment

class CSpawn {
public:
    enum : BYTE { SELECT_RANDOM = 0, SELECT_SEQUENTIAL = 1, SELECT_INDEXED = 2, SELECT_EXPLICIT = 3 };
    enum : BYTE { OPERATION_GREATER = 0, OPERATION_LESS = 1, OPERATION_EQUAL = 2, OPERATION_NOT_EQUAL = 3 };

    // Reads the section; m_bValid tells whether it holds a usable spawn.
    explicit CSpawn(const CMemINISection& section);

    // Makes the creatures at the selected point: their number, 0 when a gate stops the
    // spawn, -1 when no point can be chosen.
    LONG CreateCreatures(CGameArea* pArea);
    // Chooses the point the next creature stands on: 1 when one was chosen, 0 when none
    // qualifies (the previous choice stays).
    LONG SelectSpawnPoint(CGameArea* pArea);
    // The first candidate point by the selection mode.
    LONG NextPointIndex();

    CString m_sName;
    BOOL m_bValid = FALSE;
    BOOL m_bCondition = FALSE;
    BOOL m_bLimitVariable = FALSE;
    BOOL m_bRectangle = FALSE;
    BOOL m_bCircle = FALSE;
    BOOL m_bQuantityVariable = FALSE;
    BOOL m_bNoQuantity = FALSE;
    BOOL m_bIgnoreSeen = FALSE;
    BOOL m_bSafest = FALSE;
    BOOL m_bAdvanceIndex = FALSE;
    BOOL m_bHoldPoint = FALSE;
    BOOL m_bNoCreation = FALSE;

    CAIObjectType m_countedSelector;
    BOOL m_bCountedSelector = FALSE;
    LONG m_nLimit = 1;
    CSpawnVar m_limitVar;
    LONG m_aCountArea[4] = {}; // left, top, right, bottom; or centre x, y and radius
    CSpawnVar m_conditionVar;
    LONG m_nConditionValue = 0;
    BYTE m_nConditionOperation = OPERATION_NOT_EQUAL;
    LONG m_nConditionIncrement = 0;
    std::vector<CString> m_asCreatures;
    LONG m_nQuantity = 0;
    CSpawnVar m_quantityVar;
    CString m_sScriptName;
    BYTE m_aOverrides[CSPAWN_OVERRIDES] = {};
    CString m_asScripts[CSPAWN_SCRIPT_LEVELS];
    std::vector<CString> m_asDialogs;
    CSpawnPointArray m_aPoints;
    CSpawnPoint m_selected;
    BYTE m_nSelectMode = SELECT_RANDOM;
    CSpawnVar m_indexVar;
    LONG m_nSequentialIndex = 0;
    CSpawnVar m_explicitPointVar;
    CSpawnVar m_explicitFacingVar;
    CSpawnVar m_savePointVar;
    BYTE m_aDifficulty[3] = {1, 1, 1};

private:
    BOOL Read(const CMemINISection& section);
    BOOL ReadCountedSelector(const CString& sValue);
    // The number of matching objects in the count area.
    LONG CountMatching(CGameArea* pArea);
    BOOL ConditionHolds();
    static BOOL IsInside(CGameArea* pArea, const CSpawnPoint& point);
    // One creature of the section at the selected point, standing in the area; null when
    // none can be made.
    CGameSprite* MakeCreature(CGameArea* pArea);
};
