// The rich tip of a command: a main part (caption, text, icon) and a secondary part below it, with an
// optional separator line between them. Screen-tip windows embed one; the theme measures and paints it.
// Command tree nodes own theirs and store them in the customize state.
#pragma once

#include "framework/include/afxwin.h"

#include "toolkit/core/images/VzBitmap.h"

class CVzPaintManager;

class CVzCustomizeCmdScreenTip : public CObject
{
    DECLARE_SERIAL(CVzCustomizeCmdScreenTip)
public:
    // Bit of m_dwFlags: a separator line between the main and the secondary part.
    static constexpr DWORD kSeparator = 0x1;

    // All texts and images emptied, the separator line back on and the second flag word cleared.
    void Empty();
    // True when it holds no caption, text or image (the flag words do not count): the screen tip then
    // shows its plain text.
    bool IsEmpty() const;
    bool HasMainPart() const;
    bool HasSecondaryPart() const;
    void AssignFrom(const CVzCustomizeCmdScreenTip& other);
    // Flag words and texts; the images are not compared.
    bool IsEqual(const CVzCustomizeCmdScreenTip& other) const;
    // A copy made through an archive in memory; null when that fails.
    CVzCustomizeCmdScreenTip* CloneBySerialize() const;
    // Flags = (flags | add) & ~remove; the old flags.
    DWORD ModifyFlags1(DWORD dwAdd, DWORD dwRemove = 0);
    DWORD ModifyFlags2(DWORD dwAdd, DWORD dwRemove = 0);
    // The size the theme (the current one when none is given) needs for the tip.
    CSize Measure(CDC& dc, CVzPaintManager* pPM = nullptr) const;
    void Paint(CDC& dc, const CRect& rect, CVzPaintManager* pPM = nullptr) const;
    void Serialize(CArchive& ar) override;

    CString m_sCaptionMain, m_sTextMain, m_sCaptionSecondary, m_sTextSecondary;
    CVzBitmap m_bmpMain, m_bmpSecondary;
    // A new tip draws the separator line between its parts.
    DWORD m_dwFlags = kSeparator;
    // Kept, compared and stored for derived tips; not interpreted here.
    DWORD m_dwFlags2 = 0;
};
