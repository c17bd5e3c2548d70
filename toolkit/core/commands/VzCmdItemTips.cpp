// CVzCmdItem: the tooltip and status tip from the string resource of the command id.
#include "toolkit/core/commands/VzCmdItem.h"

#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

// Fills an item's two tip texts from the string resource numbered like its command id; both
// methods clear the old tips first, so a failed load leaves them empty.
bool CVzCmdItem::LoadTipTextsFromResource()
{
    ClearTipTexts();
    if (!IsRegistrableId(m_nCmdId))
        return false;
    CString strText;
    if (!g_ResourceManager->LoadString(strText, m_nCmdId))
        return false;
    return SetTipTextsFromString(strText);
}

bool CVzCmdItem::SetTipTextsFromString(CString strText)
{
    ClearTipTexts();
    strText.Replace(_T('\t'), _T(' '));
    strText.Remove(_T('\r'));
    strText.Trim();
    if (strText.IsEmpty())
        return false;
    // After the trim, "Open a file\nOpen" gives status "Open a file" and tooltip "Open", but
    // "\nOpen" is only a status tip.
    const int nLineFeed = strText.ReverseFind(_T('\n'));
    if (nLineFeed < 0) {
        m_sTipStatus = strText;
        return true;
    }
    m_sTipTool = strText.Mid(nLineFeed + 1);
    m_sTipTool.Trim();
    m_sTipStatus = strText.Left(nLineFeed);
    m_sTipStatus.Trim();
    return true;
}
