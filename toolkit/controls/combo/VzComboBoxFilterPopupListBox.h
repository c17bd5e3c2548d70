// The autocomplete pop-up list of a toolkit combo box: a top-most, resizable list under the combo
// that never takes the activation; entries are chosen on the release of the left button and painted
// through the combo's item drawing. The combo wraps it in the non-client scroll-bar template for its
// toolkit scroll bars.
#pragma once

#include "framework/include/afxwin.h"

#include <memory>
#include <vector>

#include "toolkit/controls/combo/VzComboBoxBase.h"

class CVzComboBoxFilterPopupListBox : public CListBox
{
    DECLARE_DYNAMIC(CVzComboBoxFilterPopupListBox)
public:
    // Resize modes.
    static constexpr BYTE kResizeWidth = 0x01;
    static constexpr BYTE kResizeHeight = 0x02;
    // The band under the entries in which the sizing grip lies.
    static constexpr int kBandHeight = 14;

    struct LB_ITEM
    {
        CVzComboBoxBase::LB_ITEM* m_pComboItem = nullptr;
    };

    CVzComboBoxFilterPopupListBox(CVzComboBoxBase* pCombo);
    ~CVzComboBoxFilterPopupListBox() override;

    virtual bool OnTrackMouseMove(CPoint point);
    virtual bool OnTrackMouseClick(CPoint point, bool bDown, bool bLeft);
    // 17 corner, 15 bottom edge, 11 right edge, 1 inside, 0 outside (hit-test codes).
    UINT HitTestSizingZone(CPoint point) const;

    LB_ITEM* GetEntryRecord(int nIndex) const;
    // Forgets the combo (it is going away).
    void DetachCombo()
    {
        m_pCombo = nullptr;
        m_hWndCombo = NULL;
    }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CVzComboBoxBase* LiveCombo() const;
    bool IsEntryEnabled(int nIndex) const;
    void NavigateKey(UINT nVirtKey);
    void PaintEntries();
    void PaintNonClient();
    void CancelTracking();

    HWND m_hWndCombo = NULL;
    CVzComboBoxBase* m_pCombo = nullptr;
    BYTE m_nResizeMode = 0;
    CPoint m_ptLast{0, 0};
    HCURSOR m_hCursorWE, m_hCursorNS, m_hCursorNWSE;
    std::vector<std::unique_ptr<LB_ITEM>> m_arrEntries;
};
