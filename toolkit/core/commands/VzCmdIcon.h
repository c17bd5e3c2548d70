// CVzCmdIcon: the picture of a command as menus, toolbars, ribbons and buttons show it. It holds a
// normal image and three state images (1 disabled, 2 hovered, 3 pressed); only the disabled one is
// ever generated, in the look of the current theme, unless the owner gave it explicitly. Command
// profiles keep one per command and forward the theme and system notifications to it.
#pragma once

#include "framework/include/afx.h"
#include "framework/include/afxtempl.h"

#include "toolkit/core/images/VzBitmap.h"

class CVzPaintManager;

class CVzCmdIcon
{
public:
    // Paint states.
    enum State
    {
        stateNormal = 0,
        stateDisabled = 1,
        stateHover = 2,
        statePressed = 3,
        stateHidden = 4
    };
    static constexpr int kStateImageCount = 3;
    // Flag bit of each explicit state image: bit 0 for state 1, bit 1 for state 2, bit 2 for state 3.
    static constexpr DWORD StateFlag(int nState) { return DWORD(1) << (nState - 1); }
    static constexpr DWORD kExplicitStateMask = 0x7;
    // What a blank icon is filled with when no colour is given.
    static constexpr COLORREF kDefaultKeyColor = RGB(255, 0, 255);
    // Background of a glyph drawn in the default key colour itself.
    static constexpr COLORREF kAlternateKeyColor = RGB(128, 255, 128);
    // Colour id of the theme's default glyph colour.
    static constexpr int kGlyphColorId = 1015;

    CVzCmdIcon();
    CVzCmdIcon(const CVzCmdIcon& other);
    CVzCmdIcon& operator=(const CVzCmdIcon& other);
    virtual ~CVzCmdIcon();

    // Virtual operations, in the order of their slots.
    virtual void AssignFromOther(const CVzCmdIcon& other);
    // Takes the icon's picture; the HICON is destroyed unless bKeep is set. False for a null icon or
    // when the picture cannot be read.
    virtual bool AssignFromHIcon(HICON hIcon, bool bKeep, bool bDirect = false);
    // Takes the bitmap (or a rectangle of it); pixels of exactly clrTransparent become fully
    // transparent. The bitmap is deleted unless bKeep is set, and never when the call fails.
    virtual bool AssignFromHBitmap(HBITMAP hBitmap, COLORREF clrTransparent = kNoColor,
                                   const RECT* pRect = nullptr, bool bKeep = false);
    virtual bool IsEmpty() const;
    virtual void Empty();
    virtual void Serialize(CArchive& ar);
    virtual SIZE GetSize() const;
    virtual void OnPaintManagerChanged();
    virtual void DropGeneratedStateImages();
    virtual void OnIconChanged();
    virtual void SyncSysColors(CVzPaintManager* pPM);
    virtual void ResetStateImages(CVzPaintManager* pPM);
    // Setting change (flags, section) and theme change (wParam, lParam) alike.
    virtual void OnSettingOrThemeChange(CVzPaintManager* pPM, WPARAM wParam, LPARAM lParam);
    virtual void OnDisplayChange(CVzPaintManager* pPM, int nBitsPerPixel, int cx, int cy);
    virtual bool ScaleAll(SIZE size);
    virtual void AssignScaled(const CVzCmdIcon& other, SIZE size);
    virtual bool CreateCheckMarkIcon(CVzPaintManager* pPM, COLORREF clrGlyph, COLORREF clrBackground, int cx,
                                     int cy);
    virtual bool CreateSquareBulletIcon(CVzPaintManager* pPM, COLORREF clrGlyph, COLORREF clrBackground,
                                        int cx, int cy);
    virtual bool CreateRoundBulletIcon(CVzPaintManager* pPM, COLORREF clrGlyph, COLORREF clrBackground,
                                       int cx, int cy);
    virtual bool CreateBlankIcon(CVzPaintManager* pPM, COLORREF clrFill, int cx, int cy);
    virtual HICON CreateHIcon(bool bReplaceSysColors, COLORREF clrTransparent = kNoColor) const;
    // The image a state paints: the state image (state 1 generated first when missing), or the
    // normal image while that stays empty.
    virtual CVzBitmap& GetStateImage(int nState, CVzPaintManager* pPM);
    virtual void Paint(CVzPaintManager* pPM, HDC hDC, int x, int y, int cx, int cy, int nState,
                       BYTE nConstantAlpha = 255);
    virtual void PaintEmbossed(CVzPaintManager* pPM, HDC hDC, COLORREF clr, int x, int y, int cx, int cy,
                               BYTE nConstantAlpha = 255);
    virtual void PaintMonochrome(CVzPaintManager* pPM, HDC hDC, COLORREF clr, int x, int y, int cx, int cy,
                                 BYTE nConstantAlpha = 255);
    virtual void PaintColorized(CVzPaintManager* pPM, HDC hDC, COLORREF clr, int x, int y, int cx, int cy,
                                BYTE nConstantAlpha = 255);
    virtual bool CreateColorKeyedHBitmap(HBITMAP* phBitmap, COLORREF* pclrKey,
                                         CArray<COLORREF, COLORREF>* pColors, void** ppBits);

    void PaintRect(CVzPaintManager* pPM, HDC hDC, const RECT& rect, int nState, BYTE nConstantAlpha = 255);

    // The images themselves, for the themes that build the disabled look and for owners that give
    // state images of their own.
    CVzBitmap& GetNormalImage() { return m_bmpNormal; }
    const CVzBitmap& GetNormalImage() const { return m_bmpNormal; }
    // nState 1 to 3.
    CVzBitmap& StateImage(int nState) { return m_arrStateImages[nState - 1]; }
    const CVzBitmap& StateImage(int nState) const { return m_arrStateImages[nState - 1]; }
    bool IsStateImageExplicit(int nState) const { return (m_dwFlags & StateFlag(nState)) != 0; }
    // Gives state image nState (1 to 3) explicitly: it is then copied, serialized and never dropped.
    bool SetExplicitStateImage(int nState, const CVzBitmap& image);
    DWORD GetFlags() const { return m_dwFlags; }

private:
    // Resolves a negative width or height to the normal image's; false when nothing is to be drawn.
    bool ResolvePaintSize(HDC hDC, int& cx, int& cy) const;
    template <class DrawGlyph>
    bool CreateGlyphIcon(CVzPaintManager* pPM, COLORREF clrGlyph, COLORREF clrBackground, int cx, int cy,
                         DrawGlyph drawGlyph);

    CVzBitmap m_bmpNormal;
    CVzBitmap m_arrStateImages[kStateImageCount];
    DWORD m_dwFlags = 0;
};
