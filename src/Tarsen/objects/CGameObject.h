// CGameObject.h — the base of every object placed in an area: its type, position, area and
// place in the area's drawing lists, its own selector and object id, the multiplayer
// control fields and the update throttle. Areas update, draw, hit-test, save-check and
// remove objects through its virtual operations.
#pragma once
#include "platform/CPtrList.h"
#include "platform/WinTypes.h"
#include "Tarsen/scripts/CAIObjectType.h"

class CGameArea;
class CVidMode;
class CScriptTrigger;

class CGameObject {
public:
    // Object types; bit 0 set means a scripted object.
    static constexpr BYTE TYPE_NONE = 0x00;
    static constexpr BYTE TYPE_AIBASE = 0x01;
    static constexpr BYTE TYPE_SOUND = 0x10;
    static constexpr BYTE TYPE_CONTAINER = 0x11;
    static constexpr BYTE TYPE_SPAWNING = 0x20;
    static constexpr BYTE TYPE_DOOR = 0x21;
    static constexpr BYTE TYPE_STATIC = 0x30;
    static constexpr BYTE TYPE_SPRITE = 0x31;
    static constexpr BYTE TYPE_ITEM = 0x40;
    static constexpr BYTE TYPE_TRIGGER = 0x41;
    static constexpr BYTE TYPE_TEXT = 0x50;
    static constexpr BYTE TYPE_TILED = 0x51;

    // The area's drawing lists.
    static constexpr BYTE LIST_FRONT = 0;
    static constexpr BYTE LIST_BACK = 1;
    static constexpr BYTE LIST_TOP = 2;

    // The string reference of "this object cannot be saved".
    static constexpr DWORD STRREF_CANNOT_SAVE = 16502;

    CGameObject();
    virtual ~CGameObject();
    CGameObject(const CGameObject&) = delete;
    CGameObject& operator=(const CGameObject&) = delete;

    virtual BYTE GetObjectType() { return m_objectType; }
    // Places the object: nothing when it already has an area or a list position. It enters
    // the area's drawing list at the area's next sort.
    virtual void AddToArea(CGameArea* pNewArea, const POINT& pos, LONG nHeight, BYTE nListType);
    // Run by the area under the object's exclusive hold.
    virtual void AIUpdate() {}
    virtual const CAIObjectType& GetAIType() { return m_typeAI; }
    virtual LONG GetTargetId() { return -1; }
    virtual void GetPos(POINT& pos) { pos = m_pos; }
    virtual POINT* GetPosPtr() { return &m_pos; }
    virtual POSITION GetVertListPos() { return m_posVertList; }
    virtual BYTE GetVertListType() { return m_listType; }
    // FALSE with the reason's string reference when the game cannot be saved now.
    virtual BOOL CanSaveGame(DWORD& nStrref);
    // nDeltaTime ticks pass at once (rest, travel); FALSE when the object does not survive.
    virtual BOOL CompressTime(DWORD nDeltaTime);
    virtual void DebugDump(const CString& sMessage, BOOL bEchoToScreen) {}
    virtual BOOL IsOver(const POINT& pt) { return FALSE; }
    virtual BOOL IsInRect(const RECT& rect) { return FALSE; }
    virtual BOOL IsInArea() { return m_pArea != nullptr && m_pos.x >= 0 && m_pos.y >= 0; }
    // A left click on the object, by the game's pointer mode: 0 orders the selection to the
    // point (a repeated click on the same point does nothing until the selection changes),
    // 2 forgets the last click, 3 orders the selection to the press point facing the click
    // and ends the mode. The area calls it in these modes only; another is our own error.
    virtual void OnActionButton(const POINT& pt);
    // A right click: in mode 0 a pending right drag orders the selection; modes 1 and 2 end
    // the pending choice. Another mode is our own error.
    virtual void OnFormationButton(const POINT& pt);
    // The pointer over the object: its cursor by the pointer mode.
    virtual void SetCursor(LONG nToolTip);
    // Leaves the area and its drawing list. Most placed objects also leave the object
    // table and destroy themselves here.
    virtual void RemoveFromArea();
    // One frame's drawing of the object into the area's view, on the surface of the mode the
    // area draws with.
    virtual void Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface) {}
    // TRUE for projectiles only: the area's teardown removes them whole.
    virtual BOOL IsProjectile() { return FALSE; }
    // TRUE when active and the tick's masked bits equal the id's: mask 0 every tick, the
    // default 1 every second tick.
    virtual BOOL ShouldUpdate(BOOL bActive, DWORD nTick);
    virtual void SetAIType(const CAIObjectType& typeAI, BOOL bSetDefaults = TRUE) { m_typeAI = typeAI; }
    virtual void SetVertListPos(POSITION pos) { m_posVertList = pos; }
    // The truth of a status trigger for this object now; any value but 0 is true. The
    // caller applies its negation; the trigger is not changed.
    LONG EvaluateTrigger(const CScriptTrigger& trigger);
    // The same with the trigger's id and first value passed beside it, as a script's walk
    // holds them: an answer that needs nothing else never reads the trigger itself.
    virtual LONG EvaluateTrigger(const CScriptTrigger& trigger, SHORT nTriggerId, LONG nParam1) { return FALSE; }

    LONG GetId() const { return m_id; }
    CGameArea* GetArea() const { return m_pArea; }
    // TRUE in a game without a network provider, or when this machine's player controls
    // the object; scripts and actions run only where this holds.
    BOOL IsLocallyControlled() const;
    // Replaces the text shown over the object (a region's stands above its launch point);
    // string reference 0 only removes it. With "Duplicate Floating Text" on, a text placed
    // is also written to the world screen's message window.
    void DisplayFloatingText(DWORD nStrref, COLORREF rgbColor1, COLORREF rgbColor2);
    // Sends every item of a container, or every movable item of a creature, to the target (a
    // container or a creature) by game messages; an action status: FAILED for any other
    // source or target.
    SHORT MoveAllItemsTo(CGameObject* pTarget);

    BYTE m_objectType = TYPE_NONE;
    POINT m_pos{-1, -1};
    LONG m_posZ = 0;                     // the area's ground height where it stands
    CGameArea* m_pArea = nullptr;
    POSITION m_posVertList = nullptr;
    BYTE m_listType = LIST_FRONT;
    LONG m_nFloatingTextId = 0;          // the text shown over it, 0 none
    CAIObjectType m_typeAI{CAIObjectType::INACTIVE};
    LONG m_id = -1;                      // written by the object table's Add
    SHORT m_nUpdateCountdown = 0;        // counted by creatures only
    LONG m_remotePlayerId = 0;           // the player whose machine runs it
    LONG m_remoteObjectId = -1;          // its id on that machine
    BYTE m_AIUpdateMask = 1;
    BYTE m_bLocalOnly = 0;               // its messages are not broadcast
    BYTE m_nUpdateCycle = 0;             // stepped by creatures only

private:
    // The base removal, also run by the destructor without a virtual call.
    void RemoveFromAreaBase();
};
