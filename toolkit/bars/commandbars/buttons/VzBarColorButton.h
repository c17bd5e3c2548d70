// CVzBarColorButton: a bar button whose drop-down is the colour pop-up menu and whose icon shows its
// current colour. The pop-up reports the user's choice to the command target with its registered
// messages; the owner sets the chosen colour back with SetColor. Delivering the command sends the
// colour message with the selected colour and the button's notification value.
#pragma once

#include "toolkit/bars/commandbars/VzBarButton.h"

class CVzPopupColorMenuWnd;

class CVzBarColorButton : public CVzBarButton
{
    DECLARE_DYNCREATE(CVzBarColorButton)
public:
    // Icon kinds: 0 a box of the colour, 1 a frame of it, 2 the letter A over a colour bar, 3 and 4 the
    // fill and line glyphs over a colour bar.
    static constexpr int kIconBox = 0, kIconFrame = 1, kIconLetter = 2, kIconFillGlyph = 3, kIconLineGlyph = 4;
    static constexpr UINT kFillGlyphId = 30770, kLineGlyphId = 30771;
    // Node flags that mirror the two entries of the pop-up.
    static constexpr DWORD kNodeDefaultEntry = 0x10000, kNodeCustomEntry = 0x20000;

    explicit CVzBarColorButton(CVzToolControlBar* pBar = nullptr, UINT nCmdId = 0, DWORD dwStyle = 0,
                               COLORREF clrDefault = 0, COLORREF clrSelected = 0, LPARAM lNotifyValue = 0);

    // Builds the icon and stores it as the icon of the effective command in the bar's profile.
    virtual void RefreshIcon();
    // The customize site may answer for the node's colour; the site may change a colour before it is kept.
    virtual COLORREF GetColor(bool bSelected) const;
    virtual void SetColor(COLORREF clr, bool bSelected);
    virtual LPARAM GetNotifyValue() const;
    virtual void SetNotifyValue(LPARAM lValue);
    virtual bool IsDefaultColorEntryShown() const;
    virtual void SetDefaultColorEntryShown(bool bOn);
    virtual bool IsCustomColorEntryShown() const;
    virtual void SetCustomColorEntryShown(bool bOn);
    // Empty keeps the pop-up's own texts; the customize site may fill them first.
    virtual CString GetDefaultColorText() const;
    virtual void SetDefaultColorText(LPCTSTR lpszText) { m_sDefaultColorText = lpszText ? lpszText : _T(""); }
    virtual CString GetCustomColorText() const;
    virtual void SetCustomColorText(LPCTSTR lpszText) { m_sCustomColorText = lpszText ? lpszText : _T(""); }
    // The icon for the selected colour in the button's icon kind (an empty 16 x 16 picture for -1).
    virtual void GenerateIcon(CVzCmdIcon& icon);
    // The picture of a colour in an icon style: -1 an empty 16 x 16 image, else the style's box, frame,
    // letter or glyph with a colour bar.
    static void stat_DrawIcon(CVzCmdIcon& icon, COLORREF clr, int nIconKind);
    int GetIconKind() const { return m_nIconKind; }
    void SetIconKind(int nKind);

    // ---- Bar-button overrides ----
    // Outside customize mode the button always has its drop-down, menu handle or not.
    bool IsAbleToTrackMenu() const override { return !IsCustomizeMode(); }
    bool CanDropDownWhenDisabled() const override { return false; }
    // On a ribbon page the theme measures the button.
    CSize CalculateLayout(CDC& dc, CSize sizeDefault, bool bHorz) override;
    int OnTrackPopup(CPoint point, bool bSelectFirst, bool bNoAnimation) override;
    void DeliverCommand() override;
    bool PutToPopupMenu(CVzPopupMenuWnd* pPopup) override;
    bool CanStartCommandDrag() const override { return GetCmdNode() != nullptr; }
    // Help is the command's, the drop-down too.
    int OnHelpHitTest(CPoint) override { return int(GetCmdID()); }

    // The colour pop-up made for the bar's window and filled from the button; null when none can be.
    CVzPopupColorMenuWnd* CreateColorMenu();

protected:
    void FillColorMenu(CVzPopupColorMenuWnd& popup) const;
    // The customize site of the button's live bar, else none.
    CVzCustomizeSite* GetBarSite() const;
    // The same, only when the button has a node: the colours, the icon and the command are the node's.
    CVzCustomizeSite* GetNodeSite() const;
    // Kinds 3 and 4: the toolkit's glyph with the colour bar under it.
    static bool LoadGlyphWithColorBar(CVzCmdIcon& icon, UINT nResourceId, COLORREF clr);

    COLORREF m_clrDefault;
    COLORREF m_clrSelected;
    LPARAM m_lNotifyValue;
    static constexpr BYTE kOptDefaultEntry = 0x01, kOptCustomEntry = 0x02;
    BYTE m_nColorOptions = kOptDefaultEntry | kOptCustomEntry;
    // Filled by the customize site when it answers for the texts.
    mutable CString m_sDefaultColorText, m_sCustomColorText;
    int m_nIconKind = kIconBox;
};
