// CPendingMoveList.h — creatures on their way to another area: after a countdown (the timed
// list) or into an area that is not loaded (the waiting list). Until it arrives a creature
// stands in no area. The game object holds both lists; everything runs on the update thread.
#pragma once
#include <memory>
#include <vector>

#include "platform/WinTypes.h"
#include "sarnic/res/CResRef.h"

class CGameArea;

// One move: the creature, where it goes and how it faces, and the ticks left.
struct CPendingMove {
    LONG m_nObjectId = -1;
    CResRef m_area;
    LONG m_x = 0;
    LONG m_y = 0;
    BYTE m_nFacing = 0;  // 0-15
    LONG m_nCountdown = 0;
    // Set once the creature holds the move as an effect: a later save, or the master area's
    // own writer in the same save, must not hand it a second one.
    BYTE m_bHandedOver = 0;
};

class CPendingMoveList {
public:
    CPendingMoveList() = default;
    CPendingMoveList(const CPendingMoveList&) = delete;
    CPendingMoveList& operator=(const CPendingMoveList&) = delete;

    // Takes the move into the list.
    void Add(const CPendingMove& move);
    // The timed list, once an update of the world screen: counts each move down; one that
    // reaches 0 is delivered into its loaded area or goes to the game's waiting list.
    void Update();
    // The waiting list, at the end of an area's load: delivers every move into that area.
    void MoveIntoArea(CGameArea* pArea);
    // At a save: hands every move not yet handed over to its creature as an area-move effect
    // and notes the creature in the area's moved objects. The moves stay in the list.
    void ConvertToEffects(CGameArea* pArea);

    int GetCount() const { return (int)m_aMoves.size(); }
    // Deletes every move, carried out or not.
    void Clear() { m_aMoves.clear(); }
    const CPendingMove& GetAt(int n) const { return *m_aMoves[(size_t)n]; }

private:
    // Moves the creature into the area (exclusive hold, retried while busy). FALSE when the
    // creature cannot be had; its move is dropped.
    static BOOL Deliver(const CPendingMove& move, CGameArea* pArea);

    std::vector<std::unique_ptr<CPendingMove>> m_aMoves;
};
