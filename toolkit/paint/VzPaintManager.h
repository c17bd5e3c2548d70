// The toolkit's drawing contract: one theme object answers every colour, brush, font and metric a
// toolkit window asks for, and paints its parts. The global holder (CVzPaintManagerAutoPtr) owns the
// current theme; windows reach it through GetPaintManager or their bridge. Operations join this
// interface family by family; the ones declared here are the colour, font and metric queries.
#pragma once

#include <afxwin.h>

#include "VzBitmap.h"

class CVzCmdIcon;

class CVzAnimationClient;
class CVzAnimationParameters;

class CVzPaintManager : public CObject
{
    DECLARE_SERIAL(CVzPaintManager)
public:
    class CVzPaintManagerAutoPtr;
    // Paint parameter records (VzPaintRecords.h).
    struct PAINTPUSHBUTTONDATA;
    struct PAINTCHECKRADIOBUTTONDATA;
    struct PAINTINHERITEDBACKGROUNDDATA;
    struct MONITORINFODATA;
    struct PAINTMENUITEMDATA;
    struct PAINTCOMBOFRAMEDATA;
    struct PAINTCONTROLFRAMEDATA;
    struct PAINTCONTROLBARBORDERSDATA;
    struct PAINTDOCKINGCAPTIONBUTTONDATA;
    struct PAINTGRIPPERDATA;
    struct PAINTBARCAPTIONDATA;
    struct PAINTTOOLBARTEXTFIELDDATA;
    struct ProgressBarPaintData;
    // Skin of a scroll bar or zoom slider, built by the skinned themes (VzScrollBarSkinData.h).
    struct SCROLLBARSKINDATA;
    // Layout and skinned painting of one scroll bar (VzPaintScrollBarData.h).
    struct PAINTSCROLLBARDATA;
    // Glyph records (VzPaintManagerGlyph.h) and the built-in glyphs.
    struct GLYPHDATA;
    static constexpr int kGlyphCount = 60;
    static const GLYPHDATA glyphArrowDownSmall, glyphArrowDownSmallTurned90, glyphArrowDownSmallTurned270;
    static const GLYPHDATA glyphBarArrowDown, glyphBarArrowDownTurned90, glyphBarArrowDownTurned270;
    static const GLYPHDATA glyphChevronRight, glyphChevronRightTurned90;
    static const GLYPHDATA glyphChevronRightSmall, glyphChevronRightSmallTurned90;
    static const GLYPHDATA glyphSubmenuArrow, glyphSubmenuArrowSplit;
    static const GLYPHDATA glyphDoubleChevronUp, glyphDoubleChevronDown;

    // Registered request a window sends up its parent chain to have its background painted there.
    static const UINT g_nMsgPaintInheritedBackground;

    // Entries 0 to 49 of the colour and brush tables are the system colours by COLOR_ number.
    static constexpr int kSystemColorCount = 50;
    // Indexes from here on are extended colour ids, mapped per theme through colorIdMap.
    static constexpr int kFirstExtendedColorId = 1000;
    // What an unknown index or id yields: COLOR_3DFACE.
    static constexpr int kFallbackColorIndex = COLOR_3DFACE;
    // Screens of this many bits per pixel or fewer use palettes: no gradients, checker brushes.
    static constexpr int kPaletteScreenMaxBits = 8;

    CVzPaintManager();
    ~CVzPaintManager() override;
    void Serialize(CArchive& ar) override;

    // Metrics (DPI).
    virtual bool IsDpiScalingEnabled(int nAxis) const;
    virtual int ScaleForDpi(int nValue, int nAxis) const;
    // Fonts.
    virtual void InitAdditionalFonts();
    // Identity and general queries.
    virtual UINT GetThemeNameStringId() const;
    virtual int GetSeparatorItemHeight() const;
    // Tab windows: the background and the colours of one item.
    virtual void PaintTabWindowBackground(CDC& dc, const RECT& rect, CObject* pTabWnd, LPARAM lParam);
    virtual void GetOneNoteTabItemColors(bool bSelected, bool bHover, bool bEnabled, COLORREF& clrBackground,
                                         COLORREF& clrBorder, COLORREF& clrGradientStart,
                                         COLORREF& clrGradientEnd, COLORREF& clrText);
    virtual void GetTabItemColors(bool bSelected, bool bIgnored, bool bEnabled, COLORREF& clrBorder,
                                  COLORREF& clrLightEdge, COLORREF& clrBackground, COLORREF& clrText);
    // Whether the colours follow the system's visual-style colour scheme.
    virtual bool IsThemedColorScheme() const;
    // The system colour scheme: 1 Luna blue, 2 olive, 3 silver, 4 Royale, 5 themed Vista or later,
    // 6 desktop composition on, 0 none.
    virtual int QueryVisualStyleLevel() const;
    virtual bool IsHighContrast() const;
    virtual void SerializeSyncState(CArchive& ar);
    // The process-wide animation-parameter set an animated state change of the object uses (kind as
    // the client's animation type; no object for the client's own question).
    virtual CVzAnimationParameters* QueryAnimationParameters(int nKind, CObject* pObject,
                                                             CVzAnimationClient* pClient, LPARAM lParam);
    virtual void OnThemeRefresh(CObject* pSource, LPARAM lParam);
    virtual bool QueryThemeFlag(CObject* pSource, LPARAM lValue1, LPARAM lValue2);
    // A dialog template to use instead of the given one, null for none (the base theme).
    virtual LPCDLGTEMPLATE ReplaceDialogTemplate(LPCDLGTEMPLATE pTemplate, CWnd* pWnd, bool bWizard,
                                                 LPARAM lReserved);
    // Fonts and the system part of the colour tables.
    virtual HFONT CreateDefaultFont();
    virtual HFONT CreateCaptionFont();
    virtual void InitFontsAndSystemColors();
    // Colours and brushes.
    virtual HBRUSH BrushByIndex(int nIndex) const;
    virtual COLORREF ColorByIndex(int nIndex, CObject* pSource = nullptr, LPARAM lParam = 0) const;
    virtual COLORREF GetMenuBackgroundColor(CObject* pSource = nullptr, LPARAM lParam = 0) const;
    virtual COLORREF GetAccentShadowColor() const;
    virtual void InitColorMap();
    virtual void InitDerivedColorsAndBrushes();
    virtual CSize GetPushedContentOffset() const;
    // Glyphs and built-in images.
    virtual bool LoadTreeExpandButtonIcon(CVzCmdIcon* pIcon, bool bExpanded, bool bLarge);
    virtual void PaintGlyph(CDC& dc, int x, int y, const GLYPHDATA& glyph, const COLORREF* pColors);
    virtual void PaintGlyphCentered(CDC& dc, const RECT& rect, const GLYPHDATA& glyph, const COLORREF* pColors);
    // Transparency of window backgrounds.
    virtual bool GetTransparentBackgroundFlag() const;
    virtual bool IsTransparentBackgroundFor(CObject* pSource, LPARAM lParam) const;
    virtual bool QueryBackgroundTransparency(CObject* pSource, LPARAM lParam) const;
    // System changes: each rebuilds the fonts, tables, map and brushes.
    virtual void OnSysColorChange();
    virtual void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    virtual void OnDisplayChange(int nBitsPerPixel, int cx, int cy);
    virtual void OnThemeChanged(WPARAM wParam, LPARAM lParam);
    virtual void SerializeThemeSettings(CArchive& ar);
    // Rebuilds an icon's disabled image from its normal one; false for no icon or a supplied image.
    virtual bool BuildIconDisabledImage(CVzCmdIcon* pIcon);

    // Stores the colour at an existing index, or appends it; answers where it went.
    int InstallColor(COLORREF color, int nIndex = -1);
    int GetColorTableSize() const { return int(colorTable.GetSize()); }

    // The screen's bits per pixel times its planes.
    static int stat_GetScreenBitsPerPixel();
    // A system DLL's version: major in the high word, minor in the low word; 0 when the DLL is missing,
    // has no DllGetVersion or reports failure.
    static DWORD stat_GetDllVersion(LPCWSTR lpszDllName);
    // The menu (or small-caption) font of the non-client metrics, "Tahoma" preferred when asked and
    // installed; null when the metrics cannot be read. The caller owns the font.
    static HFONT stat_CreateNonClientFont(bool bPreferTahoma, bool bSmallCaption);
    // A 16 x 16 pattern: colour 1 where column and row parity agree, colour 2 where they differ; with a
    // non-zero mask, colour 3 fills every row and column that has a mask bit set.
    static HBITMAP stat_CreateCheckerBitmap(COLORREF color1, COLORREF color2, COLORREF color3 = COLORREF(-1),
                                            int nMask = 0);
    static bool stat_FontFamilyExists(LPCWSTR lpszFaceName);
    // The glyph of a code of the built-in table; an unknown code gives the empty glyph 0.
    static const GLYPHDATA& stat_GetGlyph(int nCode);
    // The region cell filter: keeps out exactly the transparent cells (value 0).
    static bool stat_IsGlyphCellTransparent(const GLYPHDATA& glyph, int x, int y, UINT nValue, LPVOID pCookie);
    // Pixel glyphs at (x, y), shaded one pixel down or down-right in the device's nearest inverse colour.
    static void stat_PaintCheckMark(CDC& dc, int x, int y, COLORREF color);
    static void stat_PaintDotSquare(CDC& dc, int x, int y, COLORREF color);
    static void stat_PaintDotRound(CDC& dc, int x, int y, COLORREF color);
    // The toolkit's one two-colour gradient: colour 1 at the left (or bottom), colour 2 at the right (top).
    static void stat_PaintGradientRect(CDC& dc, const RECT& rect, COLORREF color1, COLORREF color2,
                                       bool bVertical, int nSteps);
    // Two gradients meeting at numerator/denominator of the extent, colour 1 at the left or top.
    static void stat_PaintGradientRect3Colors(CDC& dc, const RECT& rect, COLORREF color1, COLORREF color2,
                                              COLORREF color3, bool bVertical, int nNumerator,
                                              int nDenominator, int nSteps);
    // Dispatches the pending WM_NCPAINT, WM_ERASEBKGND and WM_PAINT messages asked for, of one window or
    // (null) of every window of the calling thread; answers how many were dispatched.
    static int stat_PassPaintMessages(HWND hWnd, bool bNcPaint = true, bool bEraseBkgnd = true,
                                      bool bPaint = true);
    static int stat_PassPaintMessagesAll(bool bNcPaint = true, bool bEraseBkgnd = true, bool bPaint = true);

    // Members, in the order every theme relies on.
    CArray<COLORREF, COLORREF> colorTable;
    CArray<HBRUSH, HBRUSH> brushTable;
    CMap<int, int, int, int> colorIdMap;
    CPalette palette;
    COLORREF m_clrObsidianFace = COLORREF(-1);
    CBrush brushLightFace, brushLightFaceSys, brushLightShadow, brushLightShadowSys;
    CBrush brushLighterFace, brushLighterFaceSys, brushLighterShadow, brushLighterShadowSys;
    CBrush brushLightestFace, brushLightestFaceSys, brushDarkShadow, brushDarkShadowSys;
    CFont fontExtra1, fontExtra2, fontExtra3;
    CFont fontNormal, fontNormalVertRight, fontNormalVertLeft;
    CFont fontBold, fontBoldVertRight, fontBoldVertLeft;
    CFont fontCaption, fontCaptionVertRight, fontCaptionVertLeft;
    CFont fontCaptionBold, fontCaptionBoldVertRight, fontCaptionBoldVertLeft;
    CFont fontCaption2, fontCaption2VertRight, fontCaption2VertLeft;
    CFont fontCaption2Bold, fontCaption2BoldVertRight, fontCaption2BoldVertLeft;
    CFont fontMarlett;
    // Read by no operation yet; the XP colour map raises it to 128.
    int m_nColorMapLevel = 32;
    bool m_bPreferTahoma;
    CVzBitmap m_imageGridButton1, m_imageGridButton2;
    // Bit 0: windows paint their background from their parent; bits 1 to 3 for the window backgrounds.
    BYTE m_nBackgroundFlags = 0;
    COLORREF m_clrCachedText = COLORREF(-1);
    int m_nDockingStyle = 3;
    BYTE m_nStyleFlags = 0;

protected:
    // What every system change does: refresh, fonts and system colours, colour map, brushes.
    void RebuildAfterSystemChange();
    // Rebuilds one derived brush: a solid colour on deep screens, else a checker pattern.
    static void RebuildBrush(CBrush& brush, COLORREF solid, HBITMAP pattern);
    void BuildPalette();
    void LoadGridButtonImage(CVzBitmap& image, UINT nResourceId);
};

// The current theme of the global holder, created on first use; null when none can be made.
CVzPaintManager* GetPaintManager();
