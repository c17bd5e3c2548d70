// ToolbarResourceData: an RT_TOOLBAR resource (version, button width and height, count, command
// ids with 0 for separators) read together with the RT_BITMAP strip of the same name, from which
// the command profile cuts one icon per button while importing a toolbar resource.
#pragma once

#include "framework/include/afx.h"
#include "framework/include/afxtempl.h"

#include "toolkit/core/images/VzBitmap.h"

class CVzCmdIcon;

class ToolbarResourceData
{
public:
    ToolbarResourceData() = default;
    ToolbarResourceData(const ToolbarResourceData&) = delete;
    ToolbarResourceData& operator=(const ToolbarResourceData&) = delete;

    // Reads both resources; the record stays empty when either cannot be loaded or the toolbar data
    // is shorter than its own header says.
    bool Load(HMODULE hToolbarModule, HRSRC hToolbar, HMODULE hBitmapModule, HRSRC hBitmap,
              COLORREF clrTransparent);
    bool IsEmpty() const { return m_arrButtonIds.GetSize() == 0 || m_bmpStrip.IsEmpty(); }
    int GetButtonCount() const { return int(m_arrButtonIds.GetSize()); }
    // Empties the icon and fills it with button nIndex (separators not counted) of the strip; answers
    // the button's command id, or 0 when there is no such button or the icon stayed empty.
    UINT ExtractButtonIcon(int nIndex, CVzCmdIcon& icon) const;
    // A fresh copy of the ids without separators (new[], freed by the caller) and their count.
    void GetButtonIds(UINT** ppIds, int* pnCount) const;

    WORD m_nVersion = 0;
    int m_nButtonWidth = 0;
    int m_nButtonHeight = 0;
    COLORREF m_clrTransparent = kNoColor;
    CArray<UINT, UINT> m_arrAllIds;
    CArray<UINT, UINT> m_arrButtonIds;
    CVzBitmap m_bmpStrip;

private:
    bool ReadToolbar(HMODULE hModule, HRSRC hToolbar);
    void Clear();
};
