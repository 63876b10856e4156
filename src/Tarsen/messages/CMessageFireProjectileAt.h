// CMessageFireProjectileAt.h — a projectile or a visual effect made at a point by a creature
// action, on every machine, the sending one too. Frame: the firing object's pair, the
// projectile id (signed 16-bit, type + 1; above 4096 a visual effect), the pair of the
// projectile's target ((0, -1) for none), x, y, height and an extra value (signed 32-bit
// each) and the creation argument (8-bit): 38 bytes.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageFireProjectileAt : public CMessage {
public:
    explicit CMessageFireProjectileAt(WORD nProjectileId = 0, LONG nProjectileTargetId = -1, POINT pt = POINT{0, 0},
                                      LONG nHeight = 0, LONG nSourceId = -1, LONG nTargetId = -1,
                                      BYTE nCreationArgument = 0, LONG nExtra = 0)
        : CMessage(nTargetId, nSourceId), m_nProjectileId(nProjectileId), m_nProjectileTargetId(nProjectileTargetId),
          m_pt(pt), m_nHeight(nHeight), m_nExtra(nExtra), m_nCreationArgument(nCreationArgument)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 115; }
    // The firing object's pair is the none pair when it cannot be reached; the frame is
    // still sent.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // Lenient for the firing object (-1 when its pair does not map); strict for the
    // projectile's target, whose pair must map or be the none pair. An id the projectile
    // factory does not know is refused.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // Only from the machine that controls the firing object.
    BOOL MayRunFrom(DWORD nSenderId) const override;
    // The firing object, held exclusively, must stand in an area: the new projectile leaves
    // from it toward the point and the target (type 304 takes the extra value).
    void Run() override;
    CString Describe() const override;

    WORD m_nProjectileId;
    LONG m_nProjectileTargetId;
    POINT m_pt;
    LONG m_nHeight;
    LONG m_nExtra;
    BYTE m_nCreationArgument;
};
