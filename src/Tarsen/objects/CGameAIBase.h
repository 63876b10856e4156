// CGameAIBase.h — the base of every object that runs scripts (creatures, containers, doors,
// trigger regions, the area's and the game's script objects): its script name, the objects
// it remembers for the object selectors, its sight and shout ranges and terrain tables,
// and the effects handed to it. Everything runs on the update thread, with the object held
// exclusively by its caller.
#pragma once
#include "platform/WinTypes.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/scripts/CAIObjectType.h"

class CGameEffect;

constexpr int CGAMEAIBASE_REMEMBERED_OBJECTS = 15;
constexpr int CGAMEAIBASE_SCRIPT_NAME_LENGTH = 32;
constexpr int CGAMEAIBASE_TERRAIN_CODES = 16;   // one cost byte per search-map terrain code
constexpr BYTE CGAMEAIBASE_TERRAIN_BLOCKED = 0xFF;
constexpr BYTE CGAMEAIBASE_TERRAIN_PASSABLE = 5;

class CGameAIBase : public CGameObject {
public:
    // Roles of the remembered objects that the selectors' special objects read.
    static constexpr int REMEMBERED_LAST_ATTACKER = 0;  // trigger 0x0002
    static constexpr int REMEMBERED_NEVER_SET = 11;     // keeps the fresh selector

    // Type TYPE_AIBASE; every remembered object the none selector but index 11, which is
    // the fresh one; an empty script name.
    CGameAIBase();
    ~CGameAIBase() override;

    // Takes ownership. The base keeps no effects and destroys it; creatures keep theirs.
    virtual void AddEffect(CGameEffect* pEffect, BYTE nList, BOOL bNoSave, BOOL bImmediateApply);
    // The area's sight range times 32 pixels; 0 outside an area.
    virtual SHORT GetVisualRange();
    // The area's sight range times 48 pixels: how far a shout carries; 0 outside an area.
    virtual SHORT GetShoutRange();
    // Sixteen cost bytes; 0xFF blocks. The first for walking lines of sight, the second
    // for what can be seen across.
    virtual const BYTE* GetTerrainTable();
    virtual const BYTE* GetVisibleTerrainTable();
    // Whether searches made for this object count invisible objects; the base always does.
    virtual BOOL CanSeeInvisible() { return TRUE; }

    // The address of the 32-character script name, read and written in place.
    char* GetScriptName() { return m_scriptName; }
    // The name as text, at most 32 characters.
    CString GetScriptNameText() const;
    void SetRememberedObject12(const CAIObjectType& type) { m_rememberedObjects[12] = type; }
    void SetRememberedObject13(const CAIObjectType& type) { m_rememberedObjects[13] = type; }
    void SetRememberedObject14(const CAIObjectType& type) { m_rememberedObjects[14] = type; }

    CAIObjectType m_rememberedObjects[CGAMEAIBASE_REMEMBERED_OBJECTS];
    LONG m_lastTriggerValue = 0; // the parameter of the last trigger 0x0002 or 0x0020
    char m_scriptName[CGAMEAIBASE_SCRIPT_NAME_LENGTH];
};
