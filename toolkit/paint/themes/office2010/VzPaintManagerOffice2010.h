// The Office 2010 skinned themes: the Office 2007 skinned class with the images of the MDI buttons of
// the ribbon's document area, and four variants that set their values and colours. Few of their skins
// are in the program's resources, so they mostly draw with their colours and each operation's fallback.
#pragma once

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"

class CVzPaintManagerOffice2010_Impl : public CVzPaintManagerOffice2007_Impl
{
    DECLARE_DYNAMIC(CVzPaintManagerOffice2010_Impl)
public:
    CVzPaintManagerOffice2010_Impl();
    // Separators between neighbouring button groups of a ribbon row.
    bool HasRibbonButtonGroupSeparators() const override { return !IsHighContrast(); }
    // The document skin stretched over the whole client area (ops/backgrounds/...Office2007Backgrounds.cpp).
    bool PaintDocumentBackground(CDC& dc, CWnd* pWnd, LPARAM lParam = 0) override;
    // The navigation-pane splitter gets a bottom line and no grip dots.
    void PaintNavigationPaneSplitter(CDC& dc, const RECT& rect, bool bGrip) override;
    void PaintNavigationPaneSplitterGrip(CDC& dc, const RECT& rect, int nOffsetY) override;
    bool IsRibbonOffice2010Style() const override { return true; }
    // Ribbon bar frame (ops/ribbon/VzPaintManagerOffice2010RibbonFrame.cpp).
    bool IsRibbonTabRowOnGlass() const override;
    bool HasRibbonQuickAccessSeparator() const override;
    int GetRibbonQuickAccessLeft(CVzRibbonBar* pBar, LPARAM lParam = 0) override;
    bool LayoutRibbonFileButton(CVzRibbonButtonFile* pButton, LPARAM lParam = 0) override;
    // The file button is the tab row's first tab.
    bool IsRibbonFileButtonInCaption() const override { return false; }
    // The skin's frame with the button's text over it, or its picture when the application gave it one.
    bool PaintRibbonFileButton(CDC& dc, CVzRibbonButtonFile* pButton, LPARAM lParam = 0) override;

    // Minimize, maximize-or-restore and close.
    CVzCmdIcon m_arrMdiButtonIcons[3];
    // The ribbon's document-window buttons: framed by the ribbon's button operation, with their image
    // (or, without one, their glyph) inside; every other button as a push button.
    void PaintPushButtonMdiRight(CDC& dc, PAINTPUSHBUTTONDATA& data) override;

    // The skin ids and colours that differ between the variants.
    struct VariantValues;

    // The ribbon ids and colours that differ between the variants.
    struct RibbonValues;
    static const RibbonValues kRibbonR1, kRibbonBlue, kRibbonSilver, kRibbonBlack;

protected:
    void ApplyVariant(const VariantValues& values);
    void ApplyRibbon(const RibbonValues& values);
    void InstallOffice2010Colors(const ColorEntry* own, size_t count);
};

class CVzPaintManagerOffice2010_R1 : public CVzPaintManagerOffice2010_Impl
{
    DECLARE_SERIAL(CVzPaintManagerOffice2010_R1)
public:
    CVzPaintManagerOffice2010_R1();
    UINT GetThemeNameStringId() const override;
    void InitColorMap() override;
};

class CVzPaintManagerOffice2010_R2_Blue : public CVzPaintManagerOffice2010_Impl
{
    DECLARE_SERIAL(CVzPaintManagerOffice2010_R2_Blue)
public:
    CVzPaintManagerOffice2010_R2_Blue();
    UINT GetThemeNameStringId() const override;
    void InitColorMap() override;
};

class CVzPaintManagerOffice2010_R2_Silver : public CVzPaintManagerOffice2010_Impl
{
    DECLARE_SERIAL(CVzPaintManagerOffice2010_R2_Silver)
public:
    CVzPaintManagerOffice2010_R2_Silver();
    UINT GetThemeNameStringId() const override;
    void InitColorMap() override;
};

class CVzPaintManagerOffice2010_R2_Black : public CVzPaintManagerOffice2010_Impl
{
    DECLARE_SERIAL(CVzPaintManagerOffice2010_R2_Black)
public:
    CVzPaintManagerOffice2010_R2_Black();
    UINT GetThemeNameStringId() const override;
    void InitColorMap() override;
    void PaintPushButton(CDC& dc, PAINTPUSHBUTTONDATA& data) override;
    // Light label, button and group-box text on the dark faces.
    COLORREF GetControlTextColor(CDC& dc, bool bEnabled, bool bFocused, bool bHover, bool bPressed, CObject* pSource,
                                 LPARAM lParam = 0) override;
};
