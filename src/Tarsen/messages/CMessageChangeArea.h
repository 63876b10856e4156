// CMessageChangeArea.h — a creature's state for the other machines: where it stands, in which
// area, what it shows and a choice of its statistics, sent as the groups that changed since the
// creature last sent them (a change word marks them). A new area name moves the receivers' copy
// into that area; "NO_AREA" takes it out of every area. Never applied on the machine that sends it.
#pragma once
#include "Tarsen/creatures/CGameSpriteSentState.h"
#include "Tarsen/messages/CMessage.h"
#include "platform/CString.h"

class CGameSprite;

class CMessageChangeArea : public CMessage {
public:
    // The groups of the change word.
    static constexpr DWORD GROUP_PATH = 0x1;
    static constexpr DWORD GROUP_POSITION = 0x2;
    static constexpr DWORD GROUP_GENERAL_STATE = 0x4;
    static constexpr DWORD GROUP_HIT_POINTS = 0x8;
    static constexpr DWORD GROUP_ARMOR = 0x10;
    static constexpr DWORD GROUP_ICONS = 0x20;
    static constexpr DWORD GROUP_ALLEGIANCE = 0x40;
    static constexpr DWORD GROUP_LEVEL = 0x80;
    static constexpr DWORD GROUP_SEQUENCE = 0x100;
    static constexpr DWORD GROUP_FACING = 0x200;
    static constexpr DWORD GROUP_AREA = 0x400;
    static constexpr DWORD GROUP_BASE_FLAGS = 0x800;
    static constexpr DWORD GROUP_BASE_302 = 0x1000;
    static constexpr DWORD GROUP_OVERLAYS = 0x2000;
    static constexpr DWORD GROUP_STAT_60 = 0x4000;
    static constexpr DWORD GROUP_STATE_BITS = 0x8000;
    static constexpr DWORD GROUP_SKILLS = 0x10000;
    static constexpr DWORD GROUPS_KNOWN = 0x1FFFF;
    static constexpr DWORD CHANGE_ALL = 0xFFFFFFFF;
    static constexpr int GROUP_COUNT = 17;
    // The groups in the order the frame carries them.
    static const DWORD FRAME_ORDER[GROUP_COUNT];
    // Cells of the 320 x 320 grid; a path step past them is no cell.
    static constexpr LONG GRID_CELLS = 320 * 320;

    // The creature's state as it is now; the creature is not kept. Null: everything empty.
    CMessageChangeArea(CGameSprite* pSprite = nullptr, LONG nSourceId = -1, LONG nTargetId = -1);

    WORD GetCommType() const override { return CMESSAGE_PEERS_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 57; }
    // The difference against the creature's sent-state record, which takes the new values;
    // nothing when nothing changed or the creature cannot be had.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // Strict; the length must be exactly what the change word and the counts give, and every
    // value must be one the creature can take.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    void Run() override;
    CString Describe() const override;

    // Whether a waiting frame belongs to the area being entered: "NO_AREA" or that name.
    BOOL IsForArea(const CString& sArea) const;
    // The bytes a group takes in the frame.
    static DWORD GroupSize(DWORD dwGroup, const CGameSpriteStateValues& values);
    // The creature's values now; the area name and icons as Marshal takes them.
    static void Capture(CGameSprite& sprite, CGameSpriteStateValues& values);
    // The change word of the values against those last sent.
    static DWORD Compare(const CGameSpriteStateValues& now, const CGameSpriteStateValues& sent);

    CString m_sAreaName; // at construction, for the trace
    POINT m_pos{-1, -1};
    CGameSpriteStateValues m_state;
    DWORD m_dwChange = 0;
    BYTE m_bFootprint = 0; // 1: the creature's footprint is out of the search map

private:
    void ApplyTo(CGameSprite& sprite);
};
