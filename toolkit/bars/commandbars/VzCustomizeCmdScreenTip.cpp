// The screen-tip record: content queries, copies, comparison, archive, and measuring and painting
// through the theme.
#include "toolkit/bars/commandbars/VzCustomizeCmdScreenTip.h"

#include "framework/include/afxpriv.h"

#include "toolkit/bars/commandbars/VzCustomizeCloneBySerialize.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

// Keeps the two tip parts as plain members and leaves measuring and drawing to a paint manager,
// which is handed the whole record. The emptiness tests look at texts and images, while the
// comparison looks at flag words and texts. AssignFrom copies member by member, whereas
// CloneBySerialize depends on what Serialize writes. A new member therefore has to be added to
// Empty, AssignFrom and both directions of Serialize to survive either way of copying.
IMPLEMENT_SERIAL(CVzCustomizeCmdScreenTip, CObject, VERSIONABLE_SCHEMA | 1)

void CVzCustomizeCmdScreenTip::Empty()
{
    m_sCaptionMain.Empty();
    m_sTextMain.Empty();
    m_sCaptionSecondary.Empty();
    m_sTextSecondary.Empty();
    m_bmpMain.Empty();
    m_bmpSecondary.Empty();
    // The flags go back to what a new tip starts with, not to zero, so an emptied tip and a new
    // one compare equal.
    m_dwFlags = kSeparator;
    m_dwFlags2 = 0;
}

bool CVzCustomizeCmdScreenTip::HasMainPart() const
{
    return !m_sCaptionMain.IsEmpty() || !m_sTextMain.IsEmpty() || !m_bmpMain.IsEmpty();
}

bool CVzCustomizeCmdScreenTip::HasSecondaryPart() const
{
    return !m_sCaptionSecondary.IsEmpty() || !m_sTextSecondary.IsEmpty() || !m_bmpSecondary.IsEmpty();
}

bool CVzCustomizeCmdScreenTip::IsEmpty() const
{
    return !HasMainPart() && !HasSecondaryPart();
}

void CVzCustomizeCmdScreenTip::AssignFrom(const CVzCustomizeCmdScreenTip& other)
{
    if (&other == this)
        return;
    m_dwFlags = other.m_dwFlags;
    m_dwFlags2 = other.m_dwFlags2;
    m_sCaptionMain = other.m_sCaptionMain;
    m_sTextMain = other.m_sTextMain;
    m_sCaptionSecondary = other.m_sCaptionSecondary;
    m_sTextSecondary = other.m_sTextSecondary;
    m_bmpMain = other.m_bmpMain;
    m_bmpSecondary = other.m_bmpSecondary;
}

bool CVzCustomizeCmdScreenTip::IsEqual(const CVzCustomizeCmdScreenTip& other) const
{
    return m_dwFlags == other.m_dwFlags && m_dwFlags2 == other.m_dwFlags2 &&
           m_sCaptionMain == other.m_sCaptionMain && m_sTextMain == other.m_sTextMain &&
           m_sCaptionSecondary == other.m_sCaptionSecondary && m_sTextSecondary == other.m_sTextSecondary;
}

CVzCustomizeCmdScreenTip* CVzCustomizeCmdScreenTip::CloneBySerialize() const
{
    return VzCustomizeClone::CloneBySerialize(*this);
}

DWORD CVzCustomizeCmdScreenTip::ModifyFlags1(DWORD dwAdd, DWORD dwRemove)
{
    const DWORD dwOld = m_dwFlags;
    // The removal runs last, so a bit named in both masks ends up cleared: 0x1 with 0x6 added and
    // 0x2 removed gives 0x5.
    m_dwFlags = (m_dwFlags | dwAdd) & ~dwRemove;
    return dwOld;
}

DWORD CVzCustomizeCmdScreenTip::ModifyFlags2(DWORD dwAdd, DWORD dwRemove)
{
    const DWORD dwOld = m_dwFlags2;
    m_dwFlags2 = (m_dwFlags2 | dwAdd) & ~dwRemove;
    return dwOld;
}

CSize CVzCustomizeCmdScreenTip::Measure(CDC& dc, CVzPaintManager* pPM) const
{
    if (!pPM)
        pPM = g_PaintManagerHolder.GetPaintManager();
    // Stays 0 by 0 when neither the caller nor the global holder supplies a paint manager.
    SIZE size = {0, 0};
    if (pPM)
        pPM->MeasureScreenTip(size, dc, *this, nullptr);
    return size;
}

void CVzCustomizeCmdScreenTip::Paint(CDC& dc, const CRect& rect, CVzPaintManager* pPM) const
{
    if (!pPM)
        pPM = g_PaintManagerHolder.GetPaintManager();
    if (pPM)
        pPM->PaintScreenTip(dc, rect, *this, nullptr);
}

// Flag words, the four texts, then both images in the bitmap archive form.
void CVzCustomizeCmdScreenTip::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_dwFlags << m_dwFlags2;
        ar << m_sCaptionMain << m_sTextMain << m_sCaptionSecondary << m_sTextSecondary;
    } else {
        ar >> m_dwFlags >> m_dwFlags2;
        ar >> m_sCaptionMain >> m_sTextMain >> m_sCaptionSecondary >> m_sTextSecondary;
    }
    // The images stand outside the branch because their own Serialize takes the archive in either
    // direction; they must stay last and in this order to match stored data.
    m_bmpMain.Serialize(ar);
    m_bmpSecondary.Serialize(ar);
}
