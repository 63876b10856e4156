// CGameContainer.h — a container in an area (chests, bodies, shelves and ground piles): its
// items in slots that may hold holes, its pick box and polygon, its lock and trap, the
// expiry of a ground pile, and its image for the peers. An area file's container keeps its
// record; what changes (items, flags, trap values) goes back into it before the area is
// written.
#pragma once
#include <memory>
#include <vector>

#include "Tarsen/areas/CAreaFileRecord.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "sarnic/res/CResRef.h"

constexpr int CGAMECONTAINER_RECORD_BYTES = 192; // its record as the area file holds it
constexpr int CGAMECONTAINER_SCRIPT_BYTES = 8;    // its script resource name
constexpr DWORD CGAMECONTAINER_TRANSFER_LIMIT = 4096; // the largest image a peer is sent
constexpr WORD CGAMECONTAINER_TYPE_PILE = 4;
constexpr DWORD CGAMECONTAINER_EXPIRY_TICKS = 108000; // a game day: an untouched pile empties

// Highlight colours (0x00BBGGRR) of containers and doors.
constexpr COLORREF CGAMECONTAINER_COLOUR_HOVER = 0x00A04020;
constexpr COLORREF CGAMECONTAINER_COLOUR_TARGET = 0x0000FA00;     // a lock or trap the pointer acts on
constexpr COLORREF CGAMECONTAINER_COLOUR_FOUND_SECRET = 0x00FF00FF;
constexpr COLORREF CGAMECONTAINER_COLOUR_COUNTDOWN = 0x000000FF;
constexpr LONG CGAMECONTAINER_DRAW_PIECE = 512; // the largest FX rectangle a fill is prepared on

class CGameEffect;
class CItem;
class COrvanith;
class CVidCell;
class CVidMode;

class CGameContainer : public CGameAIBase {
public:
    // Made for an area (null: none yet), which its announcement names before it is placed.
    explicit CGameContainer(CGameArea* pArea);
    // Destroys the items it holds.
    ~CGameContainer() override;
    // A container of an area file: its record, outline and items kept as the file holds them,
    // entered in the object table and placed at the record's point. Null when a range lies
    // outside its table or the table refuses it (it is then destroyed). Its lock, trap and
    // items (as item objects) come from the record.
    static CGameContainer* Create(CGameArea* pArea, const BYTE* pRecord, const BYTE* pVertices, DWORD nVertices,
                                  const BYTE* pItems, DWORD nItems);
    const CAreaFileRecord& GetRecord() const { return m_record; }

    BOOL CanSaveGame(DWORD& nStrref) override
    {
        nStrref = (DWORD)-1;
        return TRUE;
    }
    // Its object data for a new-object announcement: the area's name (length byte, text), the
    // outline point and item counts, the record, points and items. A new buffer of exactly
    // *pSize bytes that the caller frees with delete[]; FALSE (nothing made, one log line)
    // when the image would pass CGAMECONTAINER_TRANSFER_LIMIT.
    BOOL MarshalTransfer(BYTE** ppData, DWORD* pSize);
    // A peer's image (MarshalTransfer's layout) built into the loaded area it names. Null,
    // with one log line, for an image that does not hold exactly its counts, a name longer
    // than 8 characters, an area not loaded here, or a record whose ranges leave the image.
    static CGameContainer* ReceiveTransfer(const BYTE* pData, DWORD nSize);
    // A ground pile left alone for more than a day loses every item whose header flag bit 0
    // is clear; FALSE, and removed at its next update, when none stays.
    BOOL CompressTime(DWORD nDeltaTime) override;
    void AIUpdate() override;
    // With bEchoToScreen, its area, place, kind, lock, trap and items as lines of the world
    // screen's message log.
    void DebugDump(const CString& sMessage, BOOL bEchoToScreen) override;
    // Where its trap's projectiles leave it, as its record keeps the point.
    POINT GetLaunchPoint() const;
    // KNOCK, DETECTTRAPS and CAST_SPELL act on the container; the effect is deleted in every
    // case.
    void AddEffect(CGameEffect* pEffect, BYTE nList, BOOL bNoSave, BOOL bImmediateApply) override;
    // The trap goes off for the opener: trigger 82 here and for the nearest object (within
    // 500 pixels, in the visible area) named by the notify name; disarmed unless it resets.
    void FireTrap(const CAIObjectType& opener);
    // Fires a projectile of the type from the container toward the point (and the target,
    // -1 for none) on this machine and on the peers: type 210 fires projectile 211, every
    // other type the visual effect of that number. ACTION_STATUS_COMPLETED; a type that no
    // machine could fire (above 0xFFFF - 4097) fires nothing.
    SHORT FireProjectile(const POINT& pt, LONG nTargetId, LONG nType, LONG nParameter);
    static constexpr LONG PROJECTILE_SPECIAL = 210;
    static constexpr WORD PROJECTILE_SPECIAL_TYPE = 211;
    // The pieces a box is drawn in, none wider or taller than 512 pixels (the largest
    // surface a fill is prepared on): rows and columns of 512 from the top left, the last of
    // each the rest; a box that fits is its own one piece.
    static void BuildDrawTiles(const RECT& box, std::vector<RECT>& aTiles);
    // Pointer and drawing (CGameContainer_Pointer.cpp). A pile without items is never hit;
    // only a party leader's selection hits anything.
    BOOL IsOver(const POINT& pt) override;
    void SetCursor(LONG nToolTip) override;
    void OnActionButton(const POINT& pt) override;
    // Outlines (and with "Translucent Blts", outside the 3D mode, fills) the pick polygon for
    // the hover, a lock or trap the pointer acts on, the highlight-all key and the countdown.
    void Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface) override;
    // The translucent fill of the pick polygon in the colour, piece by piece.
    virtual void RenderHighlight(COrvanith* pViewport, CVidMode* pMode, DWORD nSurface, COLORREF rgb);
    // Fills the polygon (world pixels) translucently in the colour, one FX rectangle for each
    // piece that meets the viewport's world rectangle; main thread, inside the area's draw.
    static void FillPolygonPieces(COrvanith& viewport, CVidMode* pMode, const std::vector<RECT>& aPieces,
                                  const std::vector<POINT>& aPolygon, COLORREF rgb);
    // Whether highlight fills are drawn: "Translucent Blts" on and not the 3D mode.
    static BOOL HighlightFillsShown();
    // The skill value (a statistic) of the character selected in the portraits; FALSE when
    // no character can be taken.
    static BOOL GetSelectedCharacterStat(int nStat, LONG& nValue);
    // Whether the visibility cell of the point was ever seen.
    static BOOL IsExploredAt(CGameArea* pArea, const POINT& pt);
    // Whether the world screen is active and its highlight-all key is held.
    static BOOL HighlightAllShown();
    BOOL IsPile() const { return m_bGroundPile != 0 || m_nContainerType == CGAMECONTAINER_TYPE_PILE; }

    // Its flag word, trap values, script name and items back into the record its area writes.
    void StoreState();

    static constexpr DWORD FLAG_LOCKED = 0x1;
    static constexpr SHORT ACTION_OPEN = 112;
    static constexpr SHORT ACTION_UNLOCK_WITH_KEY = 148;
    static constexpr SHORT ACTION_REMOVE_TRAP = 28;
    static constexpr SHORT ACTION_PICK_LOCK = 145;
    static constexpr BYTE POINTER_KEY = 12;        // pending-action cursor numbers of mode 2
    static constexpr BYTE POINTER_ABILITY = 20;
    static constexpr BYTE POINTER_THIEVING = 36;
    static constexpr int CURSOR_PICK_LOCK = 26;
    static constexpr int CURSOR_DISARM = 38;
    static constexpr int CURSOR_CONTAINER = 2;
    static constexpr int STAT_LOCK = 26;           // 0: the character cannot pick a lock
    static constexpr int STAT_TRAP = 27;           // 0: the character cannot disarm a trap
    static constexpr BYTE BUTTON_STATE_AFTER_ACTION = 100;

    // Its items, in slot order; it owns them. SendAddItem takes the item into a new last slot
    // at once (a full container, nLimit items, refuses it: FALSE and the caller keeps it).
    // The peers hear the list from the machine that controls the container; elsewhere in a
    // session that machine is asked to add a copy, and its list replaces this one.
    BOOL SendAddItem(CItem* pItem, int nCount, int nLimit);
    // Takes ownership of the item, at the end.
    void AddItem(CItem* pItem);
    int GetItemCount() const { return (int)m_aItems.size(); }
    // Null out of range and for a hole.
    CItem* GetItem(int nSlot) const;
    // Replaces the slot's item without destroying it (null leaves a hole); past the last slot
    // an item is appended and none changes nothing (FALSE). A change goes to the peers.
    BOOL SetItem(int nSlot, CItem* pItem);
    // The slot's item goes to the game's pending items and the gap closes; the controlling
    // machine is asked to compact, which the peers then hear.
    void RemoveItem(int nSlot);
    // Closes the holes SetItem left and tells the peers; in a session only where the
    // container is controlled (elsewhere the controller's list arrives instead).
    void CompressItems();
    // Holes appended until it has at least nSlots slots.
    void ExtendSlots(int nSlots);
    // Moves every item whose name differs from the given one (without regard to case; an
    // empty name keeps none) into the ground pile under the container, one slot after
    // another. 255 done (also for a container in no area or without slots), 254 when the
    // pile cannot be had.
    SHORT DropAllItemsExcept(const CResRef& item);
    // A pile shows the ground icons of its first three items ("GSACK01" for an item without
    // one); other containers show none.
    void RefreshIcons();
    static constexpr int ICON_CELLS = 3;
    static constexpr DWORD ICON_FX_FLAGS = 0x30101; // cleared to the key, the pile's light as tint
    BYTE m_nIcons = 0;
    std::unique_ptr<CVidCell> m_apIconCells[ICON_CELLS];
    // In the area "AR6051" a script finds the container holding the item 60HEARTn by the name
    // HCn in the area's name table: an item given enters the name for this container, none
    // removes the name of the slot's heart while it still names this container.
    void UpdateHeartName(int nSlot, const CItem* pItem);
    // The first slot holding an item of that name (holes count as slots), -1 when none.
    int GetItemIndex(const CResRef& item) const;
    // The items of that name: a stacking item by its usage count of ability 0, any other 1;
    // bags are not opened.
    WORD CountItems(const CResRef& item) const;
    // The items of every other name (an empty name excepts none): a stacking item by its
    // usage count of ability 0, a bag by the items in its bag store, any other 1.
    WORD CountItemsExcept(const CResRef& item) const;

    CResRef m_areaResRef; // the area it is made for
    BYTE m_bGroundPile = 0; // the items lying under an object
    BYTE m_aRecord[CGAMECONTAINER_RECORD_BYTES] = {};
    DWORD m_dwFlags = 0;  // bit 0 locked
    WORD m_nContainerType = 0;
    RECT m_box{0, 0, 0, 0}; // the pick box, right and bottom exclusive
    std::vector<POINT> m_aPickPoints; // the pick polygon; empty: the box alone
    WORD m_nLockDifficulty = 0;
    WORD m_nTrapDetectionDifficulty = 0;
    WORD m_nTrapped = 0;
    WORD m_nTrapDetected = 0;
    CResRef m_keyItem;
    CString m_trapNotifyName; // the script name of the object its trap tells
    SHORT m_nHighlightCountdown = 0;
    BYTE m_bRemoveSelf = 0; // an expired pile that lost every item
    std::vector<RECT> m_aDrawTiles; // of m_box
    char m_scriptResRef[CGAMECONTAINER_SCRIPT_BYTES] = {}; // not always terminated

private:
    // The whole list to the peers, from the machine that controls the container in a session.
    void SendChange();
    // The world screen's container panel hears of a changed slot (-1: every slot).
    void NotifySlotChanged(int nSlot);
    // Whether it lies in the area whose hearts are found by name.
    BOOL InHeartArea() const;
    // The pile's icons, last to first, in the light where it lies.
    void RenderIcons(CGameArea& area, BOOL bHovered);
    // The record's fields, box, polygon and items; where the container stands.
    POINT ReadRecord(const BYTE* pRecord);

    CAreaFileRecord m_record;
    std::vector<CItem*> m_aItems;
    // The records the items would be written as now.
    std::vector<BYTE> ItemRecords() const;
    // The slots changed since the record was read; an item changed in place is found by
    // comparing the records with m_aItemsAsRead when the container is stored.
    BOOL m_bItemsChanged = FALSE;
    std::vector<BYTE> m_aItemsAsRead;
};
