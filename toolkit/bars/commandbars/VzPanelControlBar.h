// CVzPanelControlBar: a tool bar in panel mode that carries one child window (a control or a dialog)
// and sizes itself to that child plus four margins. It docks and floats like any bar but shows no
// content-expand button, takes no part in customization and paints only its background; the themes
// treat it as a panel host of its child's background. Created dynamically through its class record.
#pragma once

#include "toolkit/bars/commandbars/VzToolControlBar.h"

class CVzPanelControlBar : public CVzToolControlBar
{
    DECLARE_DYNCREATE(CVzPanelControlBar)
public:
    static constexpr int kDefaultMargin = 5;
    // Size kinds of CalcSizeForKind.
    static constexpr int kKindFloating = 0, kKindDockedHorz = 1, kKindDockedVert = 2;

    CVzPanelControlBar();

    // ---- New virtual operations ----
    // The first child's size plus the margins; the flag does not change the answer.
    virtual CSize CalcPanelSize(bool bHorz) const;
    virtual void GetMargins(CRect& rcMargins) const { rcMargins = m_rcMargins; }
    // The kind does not change the answer either: a panel is as large however it is placed.
    virtual CSize CalcSizeForKind(int nKind) const;
    // Keeps the first child at the client area's top-left corner inside the margins.
    virtual void RepositionChild(bool bRedraw);
    virtual CSize GetChildSize() const;

    // ---- Overrides ----
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcLayoutSize(DWORD dwMode, int nLength) override;
    int GetMinExtentHorz() const override;
    int GetMinExtentVert() const override;
    CSize GetMinSize() const override;
    // A floating frame never shrinks the panel below its child and margins.
    CSize GetDefaultFloatingSize() const override { return CalcSizeForKind(kKindFloating); }
    int GetHelpContextId(int x, int y) override;
    // The panel's background alone: printing and painting show no buttons.
    void DoPaint(CDC* pDC) override;
    // The panel's child stays usable while the command bars are customized, and the panel takes no
    // dropped commands.
    void DisableChildWindow() override {}
    // No customize site serves a panel: it keeps none it is offered.
    CVzCustomizeSite* GetBarCustomizeSite() const override { return nullptr; }
    bool SetBarCustomizeSite(CVzCustomizeSite*) override { return false; }

    CRect m_rcMargins = CRect(kDefaultMargin, kDefaultMargin, kDefaultMargin, kDefaultMargin);

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnWindowPosChanged(WINDOWPOS*);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    CWnd* GetFirstChild() const;
};
