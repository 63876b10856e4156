// CAreaRecordObject.h — an object of an area read from its record (door, trigger region, tiled
// object, spawn point, ambient sound, static animation): it stands in the area at the record's
// place and in the list its kind belongs to, answers to its script name, and keeps its
// record, vertex lists and items to write them back byte for byte. The kinds that keep state
// of their own (CGameDoor, CGameTrigger, CGameTiledObject, CGameSpawning, CGameStatic) read it
// from the record and put it back before the area is written.
#pragma once
#include "Tarsen/areas/CAreaFileRecord.h"
#include "Tarsen/objects/CGameAIBase.h"

class CGameArea;

class CAreaRecordObject : public CGameAIBase {
public:
    // Builds the object of that type (CGameObject::TYPE_DOOR, TYPE_TRIGGER, TYPE_TILED,
    // TYPE_SPAWNING, TYPE_SOUND or TYPE_STATIC) from its record, enters it in the object table
    // and places it in the area. Null when a range of the record lies outside its table or
    // the table refuses the object (which is then destroyed).
    static CAreaRecordObject* Create(CGameArea* pArea, BYTE nType, const BYTE* pRecord, const BYTE* pVertices,
                                     DWORD nVertices);
    ~CAreaRecordObject() override;

    BOOL CanSaveGame(DWORD& nStrref) override
    {
        nStrref = (DWORD)-1;
        return TRUE;
    }

    const CAreaFileRecord& GetRecord() const { return m_record; }
    // The layout of a kind's records; null for a type that has none.
    static const CAreaRecordLayout* GetLayout(BYTE nType);
    // Writes the object's own state back into its record; nothing for an object made
    // without one.
    void StoreState()
    {
        if (m_record.GetLayout() != nullptr)
            WriteState(m_record);
    }

protected:
    explicit CAreaRecordObject(BYTE nType) { m_objectType = nType; }
    // The kind's state from the record just read, and back into it.
    virtual void ReadState(const BYTE* pRecord) {}
    virtual void WriteState(CAreaFileRecord& record) {}
    // Once it stands in its area: what it marks in the area's maps.
    virtual void OnAddedToArea() {}

private:
    // The object of the kind's own class, type set.
    static CAreaRecordObject* NewOfType(BYTE nType);

    CAreaFileRecord m_record;
};
