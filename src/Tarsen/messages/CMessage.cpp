#include "Tarsen/messages/CMessage.h"

CString CMessage::DescribeAs(LPCSTR pszClass, const CString& sFields) const
{
    CString sText;
    sText.Format("%s target %d source %d%s%s", pszClass, m_targetId, m_sourceId, sFields.IsEmpty() ? "" : " ",
                 sFields.GetString());
    return sText;
}
