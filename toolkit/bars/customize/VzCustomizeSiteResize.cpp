// The customize site's field resizing: a text or combo field's width changed with the mouse in customize
// mode, one resize at a time, through the rubber frame of CResizerWnd.
#include "toolkit/bars/customize/VzCustomizeSite.h"

#include <algorithm>

#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/customize/VzCustomizeResizerWnd.h"
#include "toolkit/core/commands/VzCmdItem.h"

namespace {
constexpr int kMaxFieldWidth = 0x7FFF;
} // namespace

void CVzCustomizeSite::GetFieldResizeLimits(CObject* /*pButton*/, CVzCustomizeCmdTreeNode* /*pNode*/,
                                            int& nMin, int& nMax)
{
    nMin = 2 * ::GetSystemMetrics(SM_CXHTHUMB);
    nMax = kMaxFieldWidth;
}

bool CVzCustomizeSite::TrackFieldResize(int nSide, CWnd* pParent, CObject* /*pButton*/,
                                        CVzCustomizeCmdTreeNode* pNode, int nMin, int nMax, RECT& rect)
{
    if (m_pResizingField || !pNode || !pParent)
        return false;
    m_pResizingField = pNode;
    const int nWidthBefore = rect.right - rect.left;
    bool bAccepted = false;
    {
        CResizerWnd resizer(true);
        bAccepted = resizer.TrackResize(pParent, rect, nSide, nMin, nMax);
    }
    m_pResizingField = nullptr;
    const int nChange = (rect.right - rect.left) - nWidthBefore;
    if (!bAccepted || nChange == 0)
        return false;
    const int nWidth = std::clamp(pNode->GetFieldWidth() + nChange, nMin, std::max(nMin, nMax));
    pNode->SetFieldWidth(nWidth);
    // Field buttons read their width from the command.
    if (CVzCmdItem* pItem = GetCmdItem(pNode->GetCmdID(false)))
        pItem->m_nTextFieldWidth = nWidth;
    return true;
}
