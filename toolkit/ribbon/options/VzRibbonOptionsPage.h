// CVzRibbonOptionsPage: the base of the pages of the ribbon options dialog: a child dialog painted
// white with the banner across its top and its header text in a larger font, with the small controls
// the pages use (buttons and labels that show the page behind them, a Marlett glyph button and the
// command list box).
#pragma once

#include "toolkit/bars/customize/VzCustomizeCommandListBox.h"
#include "toolkit/controls/buttons/VzButton.h"
#include "toolkit/controls/dialogs/VzResizableDialog.h"
#include "toolkit/controls/ncscroll/VzNCSB.h"
#include "toolkit/controls/statics/VzLabel.h"
#include "toolkit/core/images/VzBitmap.h"

class CVzRibbonBar;
class CVzRibbonOptionsDialog;

class CVzRibbonOptionsPage : public CVzResizableDialog
{
    DECLARE_DYNAMIC(CVzRibbonOptionsPage)
public:
    // A push button on the page's background: where the theme leaves option pages to the page, the
    // page shows round it and the theme paints the button over it transparently.
    class CSimpleButton : public CVzButton
    {
    protected:
        void PaintBuffered(CDC& dc, bool bInMenu, bool bMirror) override;
    };
    // A button showing a Marlett glyph ("5" up, "6" down) sized to the button.
    class CSimpleMarlettButton : public CSimpleButton
    {
    public:
        // 6, or two thirds of the smaller client side when that is above 5.
        static int stat_GlyphSize(const CSize& sizeClient);

    protected:
        void PreSubclassWindow() override;
        CFont m_fontGlyph;
    };
    // Paints the part of the page behind a child window (its client rectangle) into the child's DC;
    // false when the child is not on a page.
    static bool stat_PaintPageBehind(CWnd& wnd, CDC& dc, const RECT& rect);
    // A label whose background is the page's, banner included.
    class CConsistentLabel : public CVzLabel
    {
    public:
        void PaintBackground(CDC& dc, const RECT& rect) override;
    };
    // The customize command list painted without flicker: no erase of its own, each paint through an
    // off-screen buffer that first takes the parent's background.
    class CSimpleFlockerFreeListBox : public CVzCustomizeCommandListBox
    {
    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    };
    using CSimpleCommandsListBoxBase = CVzNCSB<CSimpleFlockerFreeListBox>;
    // The customize command list in the themed scroll bars; an empty list shows the face colour.
    class CSimpleCommandsListBox : public CSimpleCommandsListBoxBase
    {
    public:
        CSimpleCommandsListBox() : CSimpleCommandsListBoxBase(true, false) {}

    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    };

    explicit CVzRibbonOptionsPage(UINT nIDTemplate);

    virtual CVzRibbonBar* GetRibbonBar() const;
    virtual CVzRibbonOptionsDialog* GetOptionsDialog() const;
    virtual UINT GetPageTemplateId() const = 0;
    // Once all pages exist; false keeps the dialog from opening.
    virtual bool OnPageInit() { return true; }
    virtual void OnPageApply() {}
    virtual void OnPageCancel() {}
    // The page colour, the banner at the top left and the header text over the header label.
    virtual void PaintPageBackground(CDC& dc, const CRect& rect);

    const CString& GetPageCaption() const { return m_strPageCaption; }
    const CVzBitmap& GetBanner() const { return m_bmpBanner; }

    CFont m_fontPage;
    CVzBitmap m_bmpBanner;
    COLORREF m_clrHeaderText = RGB(0, 0, 0);
    COLORREF m_clrPageBackground = RGB(255, 255, 255);
    CString m_strPageCaption;
    CString m_strHeaderText;

protected:
    BOOL OnInitDialog() override;
    // The dialog makes its pages with new; each goes with its window.
    void PostNcDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
