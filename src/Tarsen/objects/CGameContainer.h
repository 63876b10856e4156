// CGameContainer.h — a container in an area (chests, bodies, shelves and ground piles): its
// items in slots that may hold holes, its pick box and polygon, its lock and trap, the
// expiry of a ground pile, and its image for the peers. An area file's container keeps its
// record; what changes (items, flags, trap values) goes back into it before the area is
// written.
#pragma once
#include <vector>

#include "Tarsen/areas/CAreaFileRecord.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "sarnic/res/CResRef.h"

constexpr int CGAMECONTAINER_RECORD_BYTES = 192; // its record as the area file holds it
constexpr int CGAMECONTAINER_SCRIPT_BYTES = 8;    // its script resource name
constexpr DWORD CGAMECONTAINER_TRANSFER_LIMIT = 4096; // the largest image a peer is sent
constexpr WORD CGAMECONTAINER_TYPE_PILE = 4;
constexpr DWORD CGAMECONTAINER_EXPIRY_TICKS = 108000; // a game day: an untouched pile empties

class CGameEffect;
class CItem;

class CGameContainer : public CGameAIBase {
public:
    // Made for an area (null: none yet), which its announcement names before it is placed.
    explicit CGameContainer(CGameArea* pArea);
    // Destroys the items it holds.
    ~CGameContainer() override;
    // A container of an area file: its record, outline and items kept as the file holds them,
    // entered in the object table and placed at the record's point. Null when a range lies
    // outside its table or the table refuses it (it is then destroyed).
    // FIXME: locks, traps and the items' own objects come with the containers.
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
    // A ground pile left alone for more than a day loses every item whose header flag bit 0
    // is clear; FALSE, and removed at its next update, when none stays.
    BOOL CompressTime(DWORD nDeltaTime) override;
    void AIUpdate() override;
    // KNOCK, DETECTTRAPS and CAST_SPELL act on the container; the effect is deleted in every
    // case.
    void AddEffect(CGameEffect* pEffect, BYTE nList, BOOL bNoSave, BOOL bImmediateApply) override;
    // The trap goes off for the opener: trigger 82 here and for the nearest object (within
    // 500 pixels, in the visible area) named by the notify name; disarmed unless it resets.
    void FireTrap(const CAIObjectType& opener);
    // The pieces a box is drawn in, none wider or taller than 512 pixels (the largest
    // surface a fill is prepared on): rows and columns of 512 from the top left, the last of
    // each the rest; a box that fits is its own one piece.
    static void BuildDrawTiles(const RECT& box, std::vector<RECT>& aTiles);
    BOOL IsPile() const { return m_bGroundPile != 0 || m_nContainerType == CGAMECONTAINER_TYPE_PILE; }

    // Its flag word, trap values, script name and items back into the record its area writes.
    void StoreState();

    static constexpr DWORD FLAG_LOCKED = 0x1;

    // Its items, in slot order; it owns them. SendAddItem takes the item (a full container,
    // nLimit items, refuses it: FALSE and the caller keeps it).
    // FIXME: the peers learn of the change once the container's messages have frames; the
    // items of the area file's records join with the containers.
    BOOL SendAddItem(CItem* pItem, int nCount, int nLimit);
    // Takes ownership of the item, at the end.
    void AddItem(CItem* pItem);
    int GetItemCount() const { return (int)m_aItems.size(); }
    // Null out of range and for a hole.
    CItem* GetItem(int nSlot) const;
    // Replaces the slot's item without destroying it (null leaves a hole); past the last slot
    // an item is appended and none changes nothing (FALSE).
    BOOL SetItem(int nSlot, CItem* pItem);
    // Destroys the slot's item and closes the gap.
    void RemoveItem(int nSlot);
    // Closes the holes SetItem left.
    void CompressItems();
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
    // The record's fields, box, polygon and items; where the container stands.
    POINT ReadRecord(const BYTE* pRecord);

    CAreaFileRecord m_record;
    std::vector<CItem*> m_aItems;
    // FIXME: an item changed in place (its charges) counts only with a change of the slots.
    BOOL m_bItemsChanged = FALSE; // the slots changed since the record was read
};
