/*
 * Hands a feedback line to the application's DisplayTextRef, with the message's one colour given
 * for both colour arguments and the source and target passed along.
 */
#include "Tarsen/messages/CMessageDisplayTextRefColor.h"

#include "Tarsen/CTarsenSarnic.h"

void CMessageDisplayTextRefColor::Run()
{
    g_pTarsenSarnic->m_cTarsenMessage.DisplayTextRef((DWORD)m_nSpeakerRef, (DWORD)m_nTextRef, m_rgbColour, m_rgbColour,
                                                     -1, m_sourceId, m_targetId);
}

CString CMessageDisplayTextRefColor::Describe() const
{
    CString sFields;
    sFields.Format("speaker %d text %d colour 0x%06x", m_nSpeakerRef, m_nTextRef, (unsigned)m_rgbColour);
    return DescribeAs("CMessageDisplayTextRefColor", sFields);
}
