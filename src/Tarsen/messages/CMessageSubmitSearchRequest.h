// CMessageSubmitSearchRequest.h — a path search for a creature, run on the machine that
// receives it: the query itself (its goals, the objects it may pass and its budgets) or,
// without one, a point to walk to. No machine sends it: frames are refused unless the debug
// switch takes them, and a query for an area not loaded here is dropped.
#pragma once
#include <memory>

#include "Tarsen/messages/CMessage.h"
#include "platform/CString.h"

class CSearchRequest;

class CMessageSubmitSearchRequest : public CMessage {
public:
    static constexpr DWORD POINT_FRAME_LENGTH = 21;   // without a query
    static constexpr DWORD REQUEST_FRAME_LENGTH = 88; // with one, before the name and the lists

    // The receive path's form: point (0, 0), no query, flag 0.
    explicit CMessageSubmitSearchRequest(LONG nSourceId = -1, LONG nTargetId = -1);
    ~CMessageSubmitSearchRequest() override;

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 51; }
    // Strict: nothing is sent when the target cannot be had. The query's area is the
    // target's; each object travels as its remote pair, the none pair when it cannot be had.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // The length must be exactly what the counts give; the lists must fit the query's
    // limits and every point the grid. Ids that do not map here are left out of their list.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    BOOL MayRunFrom(DWORD) const override { return s_bAcceptUnsentClasses; }
    // A creature standing in the query's area takes the query; without a query it walks
    // to the point, kept inside its area.
    void Run() override;
    CString Describe() const override;

    POINT m_pt{0, 0};
    std::unique_ptr<CSearchRequest> m_pRequest;
    BYTE m_nFlag = 0; // a background search
    CString m_sAreaName; // the area whose search map the query walks
};
