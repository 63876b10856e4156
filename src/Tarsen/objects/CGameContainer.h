// CGameContainer.h — a container in an area (ground piles too): for now the part the object
// table needs, its announcement to the peers. Items, outline and the container's own
// record fields come with the area objects.
#pragma once
#include <vector>

#include "Tarsen/areas/CAreaFileRecord.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "sarnic/res/CResRef.h"

constexpr int CGAMECONTAINER_RECORD_BYTES = 192; // its record as the area file holds it
constexpr int CGAMECONTAINER_SCRIPT_BYTES = 8;    // its script resource name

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
    // *pSize bytes that the caller frees with delete[].
    void Marshal(BYTE** ppData, DWORD* pSize);

    // Its flag word and script name back into the record its area writes.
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
    // Replaces the slot's item without destroying it (null leaves a hole); FALSE out of range.
    BOOL SetItem(int nSlot, CItem* pItem);
    // Destroys the slot's item and closes the gap.
    void RemoveItem(int nSlot);
    // Closes the holes SetItem left.
    void CompressItems();
    // The first slot holding an item of that name, -1 when none.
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
    char m_scriptResRef[CGAMECONTAINER_SCRIPT_BYTES] = {}; // not always terminated

private:
    CAreaFileRecord m_record;
    std::vector<CItem*> m_aItems;
};
