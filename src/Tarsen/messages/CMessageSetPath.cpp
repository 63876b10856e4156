#include "Tarsen/messages/CMessageSetPath.h"

#include <new>

#include "Tarsen/creatures/CGameSprite.h"

CMessageSetPath::CMessageSetPath(LONG nTargetId, LONG nSourceId, LONG nStartCell, const LONG* pPath, WORD nPath,
                                 WORD nStartIndex, const POINT& ptTarget)
    : CMessage(nTargetId, nSourceId), m_nStartCell(nStartCell),
      m_aPath(pPath != nullptr ? pPath : nullptr, pPath != nullptr ? pPath + nPath : nullptr),
      m_nStartIndex(nStartIndex), m_ptTarget(ptTarget)
{
}

void CMessageSetPath::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE && !m_aPath.empty()) {
        LONG* pPath = new (std::nothrow) LONG[m_aPath.size()];
        if (pPath != nullptr) {
            std::copy(m_aPath.begin(), m_aPath.end(), pPath);
            CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
            pSprite->m_ptWalkTarget = m_ptTarget;
            pSprite->SetPath(pPath, (WORD)m_aPath.size());
        }
    }
    ReleaseTarget();
}

CString CMessageSetPath::Describe() const
{
    CString sFields;
    sFields.Format("start %d cells %d first %d last %d index %d goal %d,%d", m_nStartCell, (int)m_aPath.size(),
                   m_aPath.empty() ? -1 : m_aPath.front(), m_aPath.empty() ? -1 : m_aPath.back(), m_nStartIndex,
                   m_ptTarget.x, m_ptTarget.y);
    return DescribeAs("CMessageSetPath", sFields);
}
