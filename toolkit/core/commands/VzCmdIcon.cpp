// CVzCmdIcon: life cycle, filling, state images, notifications, conversion and serialization.
// Painting is in VzCmdIconPaint.cpp, the generated glyph icons in VzCmdIconGlyphs.cpp.
#include "toolkit/core/commands/VzCmdIcon.h"

#include "toolkit/paint/VzPaintManager.h"

namespace {
// The disabled look used when no theme is at hand: grey in the button-face tint, half as opaque.
constexpr double kFallbackDisabledAlphaChange = -0.5;
} // namespace

// ---- Construction ----

CVzCmdIcon::CVzCmdIcon() = default;

CVzCmdIcon::CVzCmdIcon(const CVzCmdIcon& other)
{
    // While the constructor runs, virtual calls made inside AssignFromOther reach this class's own
    // Empty and OnIconChanged, not the overrides of a derived class.
    AssignFromOther(other);
}

CVzCmdIcon& CVzCmdIcon::operator=(const CVzCmdIcon& other)
{
    AssignFromOther(other);
    return *this;
}

CVzCmdIcon::~CVzCmdIcon()
{
    // OnIconChanged is not called from here: a derived part is gone already.
    m_dwFlags = 0;
    m_bmpNormal.Empty();
    for (CVzBitmap& image : m_arrStateImages)
        image.Empty();
}

// ---- Filling ----

void CVzCmdIcon::AssignFromOther(const CVzCmdIcon& other)
{
    // Assigning an icon to itself must stop here, since the Empty below would wipe the source as
    // well.
    if (&other == this)
        return;
    Empty();
    // The flags go first because the loop below tests them on this object: with flags 0x5 it
    // copies states 1 and 3. A generated disabled image is not copied; GetStateImage builds it
    // again when it is needed.
    m_dwFlags = other.m_dwFlags;
    m_bmpNormal.AssignFromOther(other.m_bmpNormal);
    for (int nState = 1; nState <= kStateImageCount; ++nState) {
        if (IsStateImageExplicit(nState))
            StateImage(nState).AssignFromOther(other.StateImage(nState));
    }
    OnIconChanged();
}

bool CVzCmdIcon::AssignFromHIcon(HICON hIcon, bool bKeep, bool bDirect)
{
    Empty();
    if (!hIcon)
        return false;
    const bool bTaken = m_bmpNormal.AssignFromHIcon(hIcon, bDirect);
    // Without bKeep the handle is consumed even when its picture could not be taken, unlike the
    // bitmap in AssignFromHBitmap.
    if (!bKeep)
        ::DestroyIcon(hIcon);
    OnIconChanged();
    return bTaken;
}

bool CVzCmdIcon::AssignFromHBitmap(HBITMAP hBitmap, COLORREF clrTransparent, const RECT* pRect, bool bKeep)
{
    Empty();
    if (!hBitmap)
        return false;
    if (!m_bmpNormal.AssignFromHBitmapRect(hBitmap, pRect, false, false))
        return false;
    if (clrTransparent != kNoColor) {
        // Make32 comes first so that there is an alpha channel to write to. If either step fails
        // the image is emptied, so no picture with a visible key colour stays behind.
        if (!m_bmpNormal.Make32() || !m_bmpNormal.SetAlphaInColorRange(clrTransparent, 0, 0)) {
            m_bmpNormal.Empty();
            return false;
        }
    }
    // Reached only when everything has succeeded. After a false return the caller still owns the
    // bitmap, and CreateGlyphIcon and CreateBlankIcon rely on that to free it.
    if (!bKeep)
        ::DeleteObject(hBitmap);
    OnIconChanged();
    return true;
}

void CVzCmdIcon::AssignScaled(const CVzCmdIcon& other, SIZE size)
{
    // Checked before Empty, so a bad size or an empty source leaves the current picture as it was.
    if (other.IsEmpty() || size.cx <= 0 || size.cy <= 0)
        return;
    Empty();
    AssignFromOther(other);
    ScaleAll(size);
}

bool CVzCmdIcon::IsEmpty() const
{
    // Only the normal image counts: an icon with explicit state images but no normal one is still
    // empty.
    return m_bmpNormal.IsEmpty();
}

void CVzCmdIcon::Empty()
{
    m_dwFlags = 0;
    m_bmpNormal.Empty();
    for (CVzBitmap& image : m_arrStateImages)
        image.Empty();
    OnIconChanged();
}

SIZE CVzCmdIcon::GetSize() const
{
    return m_bmpNormal.GetSize();
}

bool CVzCmdIcon::ScaleAll(SIZE size)
{
    if (IsEmpty() || size.cx <= 0 || size.cy <= 0)
        return false;
    const SIZE current = GetSize();
    if (current.cx == size.cx && current.cy == size.cy)
        return true;
    if (!m_bmpNormal.ResampleBox(size.cx, size.cy))
        return false;
    // State images have to keep the size of the normal one, because Paint takes GetSize as the
    // source rectangle for whichever image it draws.
    for (CVzBitmap& image : m_arrStateImages) {
        if (!image.IsEmpty() && !image.ResampleBox(size.cx, size.cy))
            return false;
    }
    OnIconChanged();
    return true;
}

bool CVzCmdIcon::SetExplicitStateImage(int nState, const CVzBitmap& image)
{
    if (nState < 1 || nState > kStateImageCount)
        return false;
    // An empty image withdraws the explicit one. With its flag cleared, the state falls back to a
    // generated image or to the normal one.
    if (image.IsEmpty()) {
        StateImage(nState).Empty();
        m_dwFlags &= ~StateFlag(nState);
    } else {
        if (!StateImage(nState).AssignFromOther(image))
            return false;
        m_dwFlags |= StateFlag(nState);
    }
    OnIconChanged();
    return true;
}

// ---- State images ----

void CVzCmdIcon::DropGeneratedStateImages()
{
    for (int nState = 1; nState <= kStateImageCount; ++nState) {
        if (!IsStateImageExplicit(nState))
            StateImage(nState).Empty();
    }
}

void CVzCmdIcon::SyncSysColors(CVzPaintManager* pPM)
{
    if (IsEmpty())
        return;
    if (pPM) {
        if (pPM->CreateDisabledIconImage(this))
            OnIconChanged();
        return;
    }
    if (IsStateImageExplicit(stateDisabled))
        return;
    // The look is made on a 32-bit copy of the normal image. If copying or converting fails, the
    // copy is emptied so that GetStateImage returns the normal image instead.
    CVzBitmap& disabled = StateImage(stateDisabled);
    if (disabled.AssignFromOther(m_bmpNormal) && disabled.Make32()) {
        disabled.MakeGrayscale(::GetSysColor(COLOR_BTNFACE));
        disabled.AdjustAlpha(kFallbackDisabledAlphaChange);
    } else {
        disabled.Empty();
    }
    OnIconChanged();
}

CVzBitmap& CVzCmdIcon::GetStateImage(int nState, CVzPaintManager* pPM)
{
    if (nState < 1 || nState > kStateImageCount)
        return m_bmpNormal;
    // Missing images are built on demand, so OnPaintManagerChanged, which gets no paint manager,
    // need only drop the old ones.
    if (StateImage(nState).IsEmpty() && !IsEmpty())
        SyncSysColors(pPM);
    CVzBitmap& image = StateImage(nState);
    return image.IsEmpty() ? m_bmpNormal : image;
}

// ---- Notifications ----

void CVzCmdIcon::OnIconChanged() {}

void CVzCmdIcon::OnPaintManagerChanged()
{
    DropGeneratedStateImages();
}

void CVzCmdIcon::ResetStateImages(CVzPaintManager* pPM)
{
    DropGeneratedStateImages();
    SyncSysColors(pPM);
}

void CVzCmdIcon::OnSettingOrThemeChange(CVzPaintManager* pPM, WPARAM, LPARAM)
{
    DropGeneratedStateImages();
    SyncSysColors(pPM);
}

void CVzCmdIcon::OnDisplayChange(CVzPaintManager* pPM, int, int, int)
{
    DropGeneratedStateImages();
    SyncSysColors(pPM);
}

// ---- Conversion ----

HICON CVzCmdIcon::CreateHIcon(bool bReplaceSysColors, COLORREF clrTransparent) const
{
    if (IsEmpty())
        return nullptr;
    return m_bmpNormal.CreateHIcon(bReplaceSysColors, clrTransparent);
}

bool CVzCmdIcon::CreateColorKeyedHBitmap(HBITMAP* phBitmap, COLORREF* pclrKey,
                                         CArray<COLORREF, COLORREF>* pColors, void** ppBits)
{
    if (IsEmpty())
        return false;
    return m_bmpNormal.CreateColorKeyedHBitmap(phBitmap, pclrKey, pColors, ppBits);
}

// ---- Persistence ----

void CVzCmdIcon::Serialize(CArchive& ar)
{
    if (ar.IsLoading()) {
        Empty();
        DWORD dwFlags = 0;
        ar >> dwFlags;
        m_dwFlags = dwFlags;
    } else {
        ar << DWORD(m_dwFlags);
    }
    m_bmpNormal.Serialize(ar);
    for (int nState = 1; nState <= kStateImageCount; ++nState) {
        // The flags read or written above decide which state images are in the stream, so they
        // have to come first, and the order of images must match in both directions.
        if (IsStateImageExplicit(nState))
            StateImage(nState).Serialize(ar);
    }
    if (ar.IsLoading())
        OnIconChanged();
}
