// CGameEffectList.h — a list of effects a creature owns and deletes: its equipped list (what
// lasts while an item is worn) or its timed list (everything else, what its file carries).
// Effects change the list while a pass runs: they remove others by type, dispel, finish. No
// effect is deleted while its update is on the stack: a removal that reaches the node being
// updated marks that effect done instead, and the pass deletes it when its update returns;
// a removal of the node the pass visits next moves the pass on to the node after it. Update
// thread only; nothing here locks.
#pragma once
#include "platform/CPtrList.h"
#include "platform/WinTypes.h"

class CGameEffect;
class CGameSprite;

class CGameEffectList : public CPtrList {
public:
    CGameEffectList();
    // Deletes what it holds.
    ~CGameEffectList();
    CGameEffectList(const CGameEffectList&) = delete;
    CGameEffectList& operator=(const CGameEffectList&) = delete;

    // One pass: each effect's Update in list order, done effects deleted. Once an update
    // answers FALSE the later effects are not updated in this pass (done ones still go) and
    // the pass answers FALSE. m_bStatsChanged tells afterwards whether any effect asked for
    // another pass. A pass asked for from inside a pass of the same list does nothing.
    BOOL Process(CGameSprite* pSprite);
    // Whether any effect's delay or duration has run out.
    BOOL HasDueEffect() const;
    BOOL HasEffectOfType(DWORD nOpcode) const;
    // Every effect of that opcode (low 16 bits) gets param1 = nAmount, or + nAmount with bAdd.
    BOOL SetParam1OfType(DWORD nOpcode, LONG nAmount, BOOL bAdd);
    // Removes and deletes the first effect IsEqual to the given one, source ignored; no
    // OnRemove. TRUE when one went.
    BOOL RemoveEffect(const CGameEffect& effect);
    // Removes every effect of that opcode (low 16 bits) and, unless nParam2 is -1, that param2,
    // calling OnRemove on each; the node at posRunning stays, and a pass in progress goes on
    // after it.
    void RemoveAllOfType(CGameSprite* pSprite, DWORD nOpcode, POSITION posRunning, LONG nParam2);
    // Removes, without OnRemove, every effect but the one at posRunning that passes both
    // filters (a dispel's level test against nRoll and nLevel; dispellable only). A pass in
    // progress ends after its running effect.
    void RemoveEffects(POSITION posRunning, BOOL bDispellableOnly, BOOL bLevelTest, BYTE nRoll, BYTE nLevel);
    // Removes and deletes every effect (the running one of a pass is marked done instead).
    void RemoveAllEffects();
    // Removes and deletes that very effect object, as the removals above do; FALSE when the
    // list does not hold it.
    BOOL RemoveEffectObject(CGameEffect* pEffect);

    // The effects as records back to back, in list order: 264-byte records (the initial
    // duration kept in the reserved bytes) or with bFullRecords FALSE 48-byte ones; with
    // bTiming9Only only those of timing 9. A new buffer in *ppData, the caller's, and its size;
    // 0 and *ppData untouched when nothing is written.
    DWORD Marshal(BYTE** ppData, BOOL bFullRecords, BOOL bTiming9Only) const;
    // Appends the effects of a stream of records of one form. A trailing part that is no whole
    // record is reported and left unread; a 264-byte record without the signature or with an
    // opcode past the catalogue, and a record whose opcode builds nothing, are skipped with a
    // report. The creature's own to-hit and spell-resistance records (opcodes 54 and 166 of
    // target type 9, and of target type 1 in the full form) are dropped.
    void Unmarshal(const BYTE* pData, DWORD nSize, CGameSprite* pSprite, BOOL bFullRecords);

    CGameEffect* GetEffect(POSITION pos) const { return static_cast<CGameEffect*>(GetAt(pos)); }
    // A walk over the effects for readers; no removal while it runs.
    class CIterator {
    public:
        CIterator(const CGameEffectList* pList, POSITION pos) : m_pList(pList), m_pos(pos) {}
        CGameEffect* operator*() const { return m_pList->GetEffect(m_pos); }
        CIterator& operator++()
        {
            m_pList->GetNext(m_pos);
            return *this;
        }
        bool operator!=(const CIterator& other) const { return m_pos != other.m_pos; }

    private:
        const CGameEffectList* m_pList;
        POSITION m_pos;
    };
    CIterator begin() const { return CIterator(this, GetHeadPosition()); }
    CIterator end() const { return CIterator(this, nullptr); }
    CGameEffect* GetEffectAt(int nIndex) const;

    POSITION m_posNext = nullptr;    // during a pass: the node it visits next
    POSITION m_posCurrent = nullptr; // during a pass: the node being updated
    BOOL m_bStatsChanged = FALSE;    // after a pass: an effect asked for another pass

private:
    // Takes the node out of the list for its caller to delete, moving the pass on when it is
    // the next one. The node being updated is not taken: its effect is marked done and null
    // is returned.
    CGameEffect* Detach(POSITION pos);

    BOOL m_bInPass = FALSE;
};
