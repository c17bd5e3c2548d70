// CVzComboBoxBase: the wrapper of the combo's own list window.
#include "toolkit/controls/combo/VzComboBoxBase.h"

#include "toolkit/controls/combo/VzComboBoxPopupListBox.h"
#include "toolkit/controls/ncscroll/VzNCSB.h"

namespace {
constexpr UINT kFrameChanged = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOOWNERZORDER;
}

CVzComboBoxBase::CDropDownList* CVzComboBoxBase::CreateDropDownListWnd()
{
    auto* pList = new CDropDownList(false, false);
    // A simple combo's list shows no border of its own: the combo's frame surrounds it.
    if (IsSimple())
        for (int& nSize : pList->m_nBorderSizes)
            nSize = 0;
    return pList;
}

CVzComboBoxBase::CDropDownList* CVzComboBoxBase::AttachDropDownList(HWND hWndList)
{
    if (m_hWnd == NULL)
        return nullptr;
    if (m_pDropDownList != nullptr) {
        if (hWndList != NULL && hWndList != m_pDropDownList->m_hWnd)
            return nullptr;
        if (hWndList != NULL)
            m_hWndDropDownList = hWndList;
        return m_pDropDownList;
    }
    if (hWndList == NULL || !::IsWindow(hWndList))
        return nullptr;
    CDropDownList* pList = nullptr;
    try {
        pList = CreateDropDownListWnd();
        pList->m_pOwnerCombo = this;
        pList->m_hWndOwnerCombo = m_hWnd;
        if (!pList->SubclassWindow(hWndList)) {
            delete pList;
            return nullptr;
        }
    } catch (CException* pException) {
        pException->Delete();
        // A wrapper that got its window deletes itself with it; one without is freed here.
        if (pList != nullptr && pList->m_hWnd == NULL)
            delete pList;
        return nullptr;
    }
    m_pDropDownList = pList;
    m_hWndDropDownList = hWndList;
    ::SetWindowPos(hWndList, NULL, 0, 0, 0, 0, kFrameChanged);
    return pList;
}

void CVzComboBoxBase::UnlinkDropDownList()
{
    if (m_pDropDownList != nullptr && m_hWndDropDownList != NULL && ::IsWindow(m_hWndDropDownList) &&
        CWnd::FromHandlePermanent(m_hWndDropDownList) == m_pDropDownList) {
        m_pDropDownList->m_pOwnerCombo = nullptr;
        m_pDropDownList->m_hWndOwnerCombo = NULL;
    }
}
