// The look of the system's own visual styles: parts are drawn through the visual-styles binding of the
// holder, and the classic look is kept where visual styles are off.
#pragma once

#include "VzPaintManager.h"

class CVzPaintManagerNativeXP : public CVzPaintManager
{
    DECLARE_SERIAL(CVzPaintManagerNativeXP)
public:
    CVzPaintManagerNativeXP();

    UINT GetThemeNameStringId() const override;
    bool IsThemedColorScheme() const override;
    COLORREF GetMenuBackgroundColor(CObject* pSource = nullptr, LPARAM lParam = 0) const override;
    void InitColorMap() override;
    CSize GetPushedContentOffset() const override;
    void PaintDockingCaptionButton(CDC& dc, PAINTDOCKINGCAPTIONBUTTONDATA& data) override;
    void PaintSeparator(CDC& dc, const RECT& rect, bool bVerticalLine, bool bTransparent, CObject* pSource,
                        LPARAM lParam = 0) override;
    void PaintControlBarBorders(CDC& dc, PAINTCONTROLBARBORDERSDATA& data) override;
    void PaintPushButton(CDC& dc, PAINTPUSHBUTTONDATA& data) override;
    void PaintPushButtonText(CDC& dc, const RECT& rcText, PAINTPUSHBUTTONDATA& data) override;
    void PaintPushButtonIcon(CDC& dc, const RECT& rcIcon, RECT& rcText, RECT& rcFocus,
                             PAINTPUSHBUTTONDATA& data) override;
    void PaintControlFrame(CDC& dc, PAINTCONTROLFRAMEDATA& data) override;
    void PaintComboFrame(CDC& dc, PAINTCOMBOFRAMEDATA& data) override;
    int GetDropDownButtonExtent(CObject* pSource = nullptr, LPARAM lParam = 0) const override;
    int GetDropDownArrowExtent(CObject* pSource = nullptr, LPARAM lParam = 0) const override;
    RECT GetControlContentMargins(RECT& rcMargins, CObject* pSource = nullptr, LPARAM lParam = 0) const override;
    void PaintResizingGripper(CDC& dc, const RECT& rect, CObject* pSource, LPARAM lParam = 0) override;
    bool PaintProgressBar(CDC& dc, ProgressBarPaintData& data) override;
    void PaintHeaderBackground(CDC& dc, const RECT& rect, CObject* pSource, LPARAM lParam = 0) override;
    void PaintHeaderItem(CDC& dc, const PAINTHEADERITEMDATA& data) override;
    bool QueryBackgroundTransparency(CObject* pSource, LPARAM lParam) const override;
    bool GetMiniFrameNcMetrics(int& nBorderWidth, int& nBorderHeight, int& nCaptionHeight, CWnd* pMiniFrame,
                               CObject* pBar, LPARAM lParam = 0) override;
    bool GetChevronButtonSize(SIZE& size, const SIZE& sizeComputed, CDC& dc, bool bHorz, CObject* pButton,
                              LPARAM lParam = 0) override;
    bool PaintWindowBackground(bool bClientArea, CDC& dc, CWnd* pWnd, LPARAM lParam = 0) override;
    bool PaintControlBarClientArea(CDC& dc, const RECT& rect, CObject* pBar, LPARAM lParam = 0) override;
    bool PaintDockBarClientArea(CDC& dc, const RECT& rect, CObject* pDockBar, LPARAM lParam = 0) override;
    CVzAnimationParameters* QueryAnimationParameters(int nKind, CObject* pObject, CVzAnimationClient* pClient,
                                                     LPARAM lParam) override;
};
