// The dock-marker objects, in sections: life; building a marker from its pictures; groups (the outer
// group, the compass); placement; handing the parts over to marker windows.
#include "toolkit/paint/ops/docking/VzDockMarker.h"

#include "toolkit/bars/docking/VzDynDockMarkerWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"

namespace {
using Marker = CVzPaintManager::DockMarkerBase;

// Pictures of the classic and Beta2 sets by marker type (0 top, 1 bottom, 2 left, 3 right, 4 compass
// plate, 8 tab centre); the Beta2 outer markers' frame plates by side.
constexpr UINT kClassicIds[] = {30347, 30343, 30344, 30345, 30348, 0, 0, 0, 30346};
constexpr UINT kBeta2Ids[] = {30392, 30393, 30390, 30391, 30394, 0, 0, 0, 30395};
// Indexed by marker type, so the entries stand as top, bottom, left, right, although the IDs
// themselves run left, right, top, bottom.
constexpr UINT kBeta2FrameIds[] = {30398, 30399, 30396, 30397};
constexpr COLORREF kGreenKey = RGB(0, 255, 0), kMagentaKey = RGB(255, 0, 255);
// A compass's arms lie round its plate grown by 12 pixels; the 2008 and 2010 arms 9 pixels further out.
constexpr int kCompassGap = 12, kPairedArmOutset = 9;
// Marker styles: the classic set, the 2008 set (flat, glassy, chosen by the desktop) and the 2010 set.
constexpr int kStyleClassic = 1, kStyle2008Flat = 2, kStyle2008Glassy = 3, kStyle2008Auto = 4, kStyle2010 = 5;
constexpr int kPairedSetScreenBits = 24;
// Paired sets, from their first resource: the outer arrows' normal pictures (bottom, left, right, top),
// their hover pictures 4 higher, the arms 8 higher; tab centre and compass plate after them.
constexpr int kPairedSideIndex[] = {3, 0, 1, 2};
// With 30630 as the first resource, the outer top arrow is 30633 normal and 30637 hover, the top
// arm 30641 and 30645, the tab centre 30647 and 30646, the plate 30649 and 30648. A set thus takes
// 20 consecutive IDs.
constexpr UINT kPairedHoverStep = 4, kPairedArmStep = 8;
constexpr UINT kPairedTabCentreHover = 16, kPairedTabCentreNormal = 17, kPairedPlateHover = 18,
               kPairedPlateNormal = 19;

bool IsPartType(int nType)
{
    return (nType >= Marker::kTop && nType <= Marker::kCompassPlate) || nType == Marker::kTabCentre;
}

UINT ImageIdIn(const UINT (&ids)[9], int nType)
{
    // The group types 5 to 7 have 0 in the tables and a type outside them gives 0 too, which
    // CreateFromResources refuses as a hover picture.
    return nType >= 0 && nType < 9 ? ids[nType] : 0;
}

// The set a marker style asks for on this system and screen: the automatic 2008 choice by desktop
// composition, the classic set for the 2008 set's translucency where the system or screen lacks it,
// and the 2010 set for the skinned looks and Studio 2010 on any deep screen.
int NormalizedStyle(int nStyle, const CVzPaintManager* pOwner)
{
    const int nBits = CVzPaintManager::stat_GetScreenBitsPerPixel();
    const BYTE flags = g_PaintManagerHolder.m_nOsFlagsB;
    using Holder = CVzPaintManager::CVzPaintManagerAutoPtr;
    // The order of these steps matters. The automatic style is resolved before the fallback test,
    // so a flat result can still drop to the classic set, and the 2010 choice comes last because
    // it overrides whatever the earlier steps picked.
    if (nStyle == 0)
        nStyle = kStyleClassic;
    if (nStyle == kStyle2008Auto)
        nStyle = (flags & Holder::kOsVistaOrLater) && g_PaintManagerHolder.m_dwm.IsCompositionEnabled()
                     ? kStyle2008Glassy
                     : kStyle2008Flat;
    if (nStyle == kStyle2008Flat && !((flags & Holder::kOsWin2000OrLater) && nBits >= kPairedSetScreenBits))
        nStyle = kStyleClassic;
    if (nBits >= kPairedSetScreenBits && pOwner &&
        (pOwner->IsKindOf(RUNTIME_CLASS(CVzPaintManagerOffice2007_Impl)) ||
         pOwner->IsKindOf(RUNTIME_CLASS(CVzPaintManagerStudio2010))))
        nStyle = kStyle2010;
    return nStyle;
}
} // namespace

// ---- Life ----

Marker::DockMarkerBase(CVzPaintManager* pOwner, int nMarkerStyle, int nType, const RECT& rect)
    : m_pOwner(pOwner), m_nMarkerStyle(NormalizedStyle(nMarkerStyle, pOwner))
{
    // During this constructor a virtual call reaches only the base versions, so a derived set
    // created here would load the classic pictures. The derived classes therefore pass kNone, and
    // CreateChild calls Create once the object is complete.
    if (nType != kNone)
        Create(false, nType, rect);
}

Marker::~DockMarkerBase()
{
    Empty();
}

void Marker::DestroyChildMarkers()
{
    // The array owns its markers. Deleting one runs its destructor, which empties that marker and
    // deletes its own children in turn.
    for (INT_PTR i = 0; i < m_arrChildren.GetSize(); ++i)
        delete m_arrChildren[i];
    m_arrChildren.RemoveAll();
}

void Marker::DetachResources()
{
    m_bmpHover.Empty();
    m_bmpNormal.Empty();
    // Detached, not deleted: by now the region belongs to the marker window, and deleting it here
    // would pull it from under that window.
    m_rgn.Detach();
}

// Leaves m_nFlags, m_pOwner and m_nMarkerStyle alone. CreateChild relies on this: it sets the
// flags before Create, and Create starts by calling Empty.
void Marker::Empty()
{
    m_bmpHover.Empty();
    m_bmpNormal.Empty();
    m_rgn.DeleteObject();
    m_nType = kNone;
    m_cx = m_cy = 0;
    m_rcMarker.SetRectEmpty();
    DestroyChildMarkers();
}

COLORREF Marker::GetKeyColor() const
{
    return kGreenKey;
}

UINT Marker::GetImageId(int nType) const
{
    return ImageIdIn(kClassicIds, nType);
}

// ---- Pictures ----

bool Marker::CreateFromResources(const RECT& rect, int nType, COLORREF clrKey, UINT nHoverId, UINT nNormalId)
{
    // Both pictures are loaded into locals, so a failed load returns before any member has
    // changed.
    CVzBitmap bmpHover, bmpNormal;
    if (!nHoverId || !bmpHover.LoadBmpResource(MAKEINTRESOURCEW(nHoverId), RT_BITMAP, nullptr, false))
        return false;
    // Without a normal picture the hover resource is loaded a second time. The two states then
    // have separate bitmaps, and tinting can lighten one without touching the other.
    if (!bmpNormal.LoadBmpResource(MAKEINTRESOURCEW(nNormalId ? nNormalId : nHoverId), RT_BITMAP, nullptr,
                                   false))
        return false;
    return CreateFromBitmaps(rect, nType, clrKey, bmpHover, bmpNormal);
}

bool Marker::CreateFromBitmaps(const RECT& rect, int nType, COLORREF clrKey, const CVzBitmap& bmpHover,
                               const CVzBitmap& bmpNormal)
{
    // One region, one size and one rectangle serve both states, so the pictures must match in
    // width and height.
    const SIZE sizeHover = bmpHover.GetSize(), sizeNormal = bmpNormal.GetSize();
    if (sizeHover.cx != sizeNormal.cx || sizeHover.cy != sizeNormal.cy)
        return false;
    // The outline is cut from the hover picture alone, and before any member is assigned, so a
    // failure here also leaves the marker as it was.
    HRGN hRegion = bmpHover.CreateRegionFromColorRange(false, clrKey, 0);
    if (!hRegion)
        return false;
    // Size and region must be in place before Reposition: it computes the rectangle from m_cx and
    // m_cy, and an override may replace both the size and the region with those of a background
    // plate.
    m_cx = sizeHover.cx;
    m_cy = sizeHover.cy;
    m_bmpHover.AssignFromOther(bmpHover);
    m_bmpNormal.AssignFromOther(bmpNormal);
    m_rgn.DeleteObject();
    m_rgn.Attach(hRegion);
    m_nType = nType;
    Reposition(nType, rect, nullptr);
    // Tinting follows the cutting of the region, so it cannot change the outline. The holder's
    // current paint manager does it, which need not be m_pOwner.
    if (CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager())
        pPM->TintDockMarkerBitmaps(nType, m_bmpHover, clrKey, m_bmpNormal, clrKey);
    return true;
}

// ---- Groups ----

bool Marker::CreateChild(bool bCompass, int nType, const RECT& rect, BYTE nFlags, DockMarkerBase*& pChild)
{
    try {
        // The owner picks the class from the marker style, so a group held in a plain base object
        // still gets parts of the right picture set.
        pChild = m_pOwner->CreateDockMarker(m_nMarkerStyle);
    } catch (CException* pException) {
        // A theme whose docking style has no markers: the group fails whole, its made children deleted.
        pException->Delete();
        pChild = nullptr;
    }
    if (!pChild)
        return false;
    // The flags must be set before Create, because the paired sets choose their resources by
    // kFlagOuter and the Reposition overrides decide by it whether to add a background plate.
    pChild->m_nFlags = nFlags;
    if (pChild->Create(bCompass, nType, rect))
        return true;
    delete pChild;
    pChild = nullptr;
    return false;
}

// Parts load pictures and groups build children, the compass types by calling Create on this same
// object for the smaller group and then adding a part. bCompass matters only for the four arrows:
// it withholds kFlagOuter from them. A call with kNone succeeds and leaves the marker empty.
bool Marker::Create(bool bCompass, int nType, const RECT& rect)
{
    Empty();
    if (nType == kNone)
        return true;
    if (IsPartType(nType))
        return CreateFromResources(rect, nType, GetKeyColor(), GetImageId(nType), GetNormalImageId(nType));
    switch (nType) {
    case kOuterGroup: {
        // The arrows join m_arrChildren only when all four exist. Until then this array owns them,
        // and its null entries make the clean-up loop harmless for those not yet made.
        DockMarkerBase* pArrows[4] = {};
        for (int t = kTop; t <= kRight; ++t) {
            if (!CreateChild(bCompass, t, rect, bCompass ? 0 : kFlagOuter, pArrows[t])) {
                for (DockMarkerBase* pMade : pArrows)
                    delete pMade;
                return false;
            }
        }
        m_nType = kOuterGroup;
        for (DockMarkerBase* pArrow : pArrows)
            m_arrChildren.Add(pArrow);
        return true;
    }
    case kCompass: {
        DockMarkerBase* pPlate = nullptr;
        // The inner Create empties this object and fills it with the four arms, placed against the
        // whole area for now. The plate comes next, since the arms' final places depend on its
        // size.
        if (!Create(true, kOuterGroup, rect) || !CreateChild(true, kCompassPlate, rect, 0, pPlate)) {
            Empty();
            return false;
        }
        const CRect rcArea(rect);
        CRect rcAround;
        // The plate is centred in the area and this rectangle reaches 6 pixels beyond it on each
        // side. In an area 1000 wide, a plate 40 wide spans 480 to 520 and the rectangle 474 to
        // 526.
        rcAround.left = rcArea.left + (rcArea.Width() - pPlate->m_cx - kCompassGap) / 2;
        rcAround.top = rcArea.top + (rcArea.Height() - pPlate->m_cy - kCompassGap) / 2;
        rcAround.right = rcAround.left + pPlate->m_cx + kCompassGap;
        rcAround.bottom = rcAround.top + pPlate->m_cy + kCompassGap;
        for (INT_PTR i = 0; i < m_arrChildren.GetSize(); ++i) {
            m_arrChildren[i]->m_nFlags &= ~kFlagOuter;
            // Each call computes the rectangle afresh from rcAround, so the first placement leaves
            // no trace. Passing the plate makes the overrides add their shift for compass arms.
            m_arrChildren[i]->Reposition(m_arrChildren[i]->m_nType, rcAround, pPlate);
        }
        m_nType = kCompass;
        // The plate goes first so that its window is made first; CreateMarkerWindows can then use
        // it as the parent of the next part.
        m_arrChildren.InsertAt(0, pPlate);
        return true;
    }
    case kCompassWithCentre: {
        DockMarkerBase* pCentre = nullptr;
        // The nested call sets m_nType to kCompass, so the final type is assigned only after it
        // has succeeded. The centre then takes index 1, directly behind the plate.
        if (!Create(true, kCompass, rect) || !CreateChild(true, kTabCentre, rect, 0, pCentre)) {
            Empty();
            return false;
        }
        m_nType = kCompassWithCentre;
        m_arrChildren.InsertAt(1, pCentre);
        return true;
    }
    default:
        return false;
    }
}

// ---- Placement ----

void Marker::Reposition(int nType, const RECT& rect, DockMarkerBase*)
{
    // The original rectangle is kept apart because its width and height are still needed after
    // m_rcMarker has been cut down. For a 32 by 30 picture in an area of 1000 by 800, the top
    // marker becomes 484 to 516 across and 0 to 30 down, the bottom one 770 to 800 down.
    const CRect r(rect);
    m_rcMarker = r;
    switch (nType) {
    case kTop:
    case kBottom:
        if (nType == kTop)
            m_rcMarker.bottom = m_rcMarker.top + m_cy;
        else
            m_rcMarker.top = m_rcMarker.bottom - m_cy;
        m_rcMarker.left += (r.Width() - m_cx) / 2;
        m_rcMarker.right = m_rcMarker.left + m_cx;
        break;
    case kLeft:
    case kRight:
        if (nType == kLeft)
            m_rcMarker.right = m_rcMarker.left + m_cx;
        else
            m_rcMarker.left = m_rcMarker.right - m_cx;
        m_rcMarker.top += (r.Height() - m_cy) / 2;
        m_rcMarker.bottom = m_rcMarker.top + m_cy;
        break;
    case kCompassPlate:
    case kTabCentre:
        m_rcMarker.OffsetRect((r.Width() - m_cx) / 2, (r.Height() - m_cy) / 2);
        m_rcMarker.right = m_rcMarker.left + m_cx;
        m_rcMarker.bottom = m_rcMarker.top + m_cy;
        break;
    default:
        break;
    }
}

COLORREF CVzPaintManager::DockMarkerBeta2::GetKeyColor() const
{
    return kGreenKey;
}

UINT CVzPaintManager::DockMarkerBeta2::GetImageId(int nType) const
{
    return ImageIdIn(kBeta2Ids, nType);
}

void CVzPaintManager::DockMarkerBeta2::Reposition(int nType, const RECT& rect, DockMarkerBase* pCentre)
{
    DockMarkerBase::Reposition(nType, rect, pCentre);
    // The background test lets the plate be added only once. After that m_cx and m_cy hold the
    // plate's size, no longer the arrow's.
    if ((m_nFlags & kFlagOuter) && nType >= kTop && nType <= kRight && m_bmpBackground.IsEmpty()) {
        // An outer arrow sits on a frame plate, moved inward by the theme's margin.
        CRect rcMargins(0, 0, 0, 0);
        if (CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager())
            pPM->GetDockMarkerMargins(rcMargins);
        CVzBitmap bmpFrame;
        // Without its frame picture the arrow stays where the base class put it, with its own
        // region and no margin.
        if (!bmpFrame.LoadBmpResource(MAKEINTRESOURCEW(kBeta2FrameIds[nType]), RT_BITMAP, nullptr, false))
            return;
        const SIZE sizeFrame = bmpFrame.GetSize();
        const int F = sizeFrame.cx, G = sizeFrame.cy;
        if (nType == kTop || nType == kBottom) {
            if (nType == kTop)
                m_rcMarker.bottom = m_rcMarker.top + G;
            else
                m_rcMarker.top = m_rcMarker.bottom - G;
            // Half the excess width keeps the plate centred on the arrow. A frame 40 wide under an
            // arrow 30 wide gives 5: the left edge moves 5 to the left and the arrow is drawn at x
            // = 6 within the plate.
            const int o = (F - m_cx) / 2;
            m_rcMarker.left -= o;
            m_rcMarker.right = m_rcMarker.left + F;
            m_xPicture = o + 1;
            m_yPicture = nType == kTop ? 4 : 3;
            m_rcMarker.OffsetRect(0, nType == kTop ? rcMargins.top : -rcMargins.bottom);
        } else {
            if (nType == kLeft)
                m_rcMarker.right = m_rcMarker.left + F;
            else
                m_rcMarker.left = m_rcMarker.right - F;
            const int o = (G - m_cy) / 2;
            m_rcMarker.top -= o;
            m_rcMarker.bottom = m_rcMarker.top + G;
            m_xPicture = nType == kLeft ? 4 : 3;
            m_yPicture = o + 1;
            m_rcMarker.OffsetRect(nType == kLeft ? rcMargins.left : -rcMargins.right, 0);
        }
        // Replaced only now, since the offsets above needed the arrow's own size. The region
        // changes along with it, so that the window takes the plate's outline.
        m_cx = F;
        m_cy = G;
        m_bmpBackground.AssignFromOther(bmpFrame);
        if (HRGN hRegion = bmpFrame.CreateRegionFromColorRange(false, kGreenKey, 0)) {
            m_rgn.DeleteObject();
            m_rgn.Attach(hRegion);
        }
    }
    // A compass's parts move onto its plate's arms; a tab centre sits one pixel in.
    static constexpr POINT kShifts[] = {{1, 10}, {1, -8}, {10, 1}, {-8, 1}};
    if (pCentre && nType >= kTop && nType <= kRight)
        m_rcMarker.OffsetRect(kShifts[nType].x, kShifts[nType].y);
    else if (nType == kTabCentre)
        m_rcMarker.OffsetRect(1, 1);
}

COLORREF CVzDockMarkerPairedSet::GetKeyColor() const
{
    return kMagentaKey;
}

UINT CVzDockMarkerPairedSet::PictureId(int nType, bool bHover) const
{
    if (nType >= kTop && nType <= kRight)
        return m_nFirstId + kPairedSideIndex[nType] + (bHover ? kPairedHoverStep : 0) +
               ((m_nFlags & kFlagOuter) ? 0 : kPairedArmStep);
    if (nType == kTabCentre)
        return m_nFirstId + (bHover ? kPairedTabCentreHover : kPairedTabCentreNormal);
    if (nType == kCompassPlate)
        return m_nFirstId + (bHover ? kPairedPlateHover : kPairedPlateNormal);
    return 0;
}

void CVzDockMarkerPairedSet::Reposition(int nType, const RECT& rect, DockMarkerBase* pCentre)
{
    DockMarkerBase::Reposition(nType, rect, pCentre);
    if ((m_nFlags & kFlagOuter) && nType >= kTop && nType <= kRight && m_bmpBackground.IsEmpty()) {
        // An outer arrow stands on its own hover picture, moved inward by the theme's margin.
        CRect rcMargins(0, 0, 0, 0);
        if (CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager())
            pPM->GetDockMarkerMargins(rcMargins);
        CVzBitmap bmpPlate;
        // The outer flag is set in this branch, so PictureId gives the outer arrow's hover picture
        // and not the arm's.
        if (!bmpPlate.LoadBmpResource(MAKEINTRESOURCEW(PictureId(nType, true)), RT_BITMAP, nullptr, false))
            return;
        const SIZE size = bmpPlate.GetSize();
        switch (nType) {
        case kTop:
            // The plate keeps the corner at the docking edge and is not centred on the arrow as in
            // the Beta2 set; the picture offsets stay 0.
            m_rcMarker.SetRect(m_rcMarker.left, m_rcMarker.top, m_rcMarker.left + size.cx, m_rcMarker.top + size.cy);
            m_rcMarker.OffsetRect(0, rcMargins.top);
            break;
        case kBottom:
            m_rcMarker.SetRect(m_rcMarker.left, m_rcMarker.bottom - size.cy, m_rcMarker.left + size.cx,
                               m_rcMarker.bottom);
            m_rcMarker.OffsetRect(0, -rcMargins.bottom);
            break;
        case kLeft:
            m_rcMarker.SetRect(m_rcMarker.left, m_rcMarker.top, m_rcMarker.left + size.cx, m_rcMarker.top + size.cy);
            m_rcMarker.OffsetRect(rcMargins.left, 0);
            break;
        default:
            m_rcMarker.SetRect(m_rcMarker.right - size.cx, m_rcMarker.top, m_rcMarker.right,
                               m_rcMarker.top + size.cy);
            m_rcMarker.OffsetRect(-rcMargins.right, 0);
            break;
        }
        m_cx = size.cx;
        m_cy = size.cy;
        m_bmpBackground.AssignFromOther(bmpPlate);
        if (HRGN hRegion = bmpPlate.CreateRegionFromColorRange(false, kMagentaKey, 0)) {
            m_rgn.DeleteObject();
            m_rgn.Attach(hRegion);
        }
    }
    // A compass's arms stand out from its plate.
    static constexpr POINT kOutward[] = {{0, -kPairedArmOutset}, {0, kPairedArmOutset}, {-kPairedArmOutset, 0},
                                         {kPairedArmOutset, 0}};
    if (pCentre && nType >= kTop && nType <= kRight)
        m_rcMarker.OffsetRect(kOutward[nType].x, kOutward[nType].y);
}

// ---- Marker windows ----

bool Marker::CreateMarkerWindows(HWND hWndTarget, CPtrArray& arrWindows, CWnd* pParentMarker)
{
    bool bResult = true;
    CWnd* pMade = nullptr;
    // A group has no picture of its own, so it makes no window and only passes through to its
    // children.
    if (!m_bmpHover.IsEmpty()) {
        // Detaching gives up ownership, so the later Empty cannot delete a region the window uses.
        HRGN hRegion = HRGN(m_rgn.Detach());
        auto* pWnd = new CVzDynDockMarkerWnd(DYNAMIC_DOWNCAST(CVzDynDockMarkerWnd, pParentMarker), hWndTarget,
                                             m_nType, m_bmpHover, m_bmpNormal, hRegion, m_rcMarker.left,
                                             m_rcMarker.top, m_rcMarker.right, m_rcMarker.bottom,
                                             m_bmpBackground.IsEmpty() ? nullptr : &m_bmpBackground,
                                             m_xPicture, m_yPicture, (m_nFlags & kFlagOuter) != 0);
        DetachResources();
        if (pWnd->m_hWnd) {
            arrWindows.Add(pWnd);
            pMade = pWnd;
        } else {
            // Without a window the object does not delete itself.
            delete pWnd;
            bResult = false;
        }
    }
    CWnd* pParent = pMade ? pMade : pParentMarker;
    for (INT_PTR i = 0; i < m_arrChildren.GetSize(); ++i) {
        CWnd* pChildParent = pParent;
        // With no parent given, each part after the first hangs on the window made last, which
        // forms a chain: plate, centre, top arm and so on. The cast holds because the array stores
        // CVzDynDockMarkerWnd pointers.
        if (!pChildParent && i > 0 && arrWindows.GetSize() > 0)
            pChildParent = static_cast<CVzDynDockMarkerWnd*>(arrWindows[arrWindows.GetSize() - 1]);
        // One failure does not stop the loop. The remaining parts still get windows, and those
        // already made stay in arrWindows even though the result is false.
        if (!m_arrChildren[i]->CreateMarkerWindows(hWndTarget, arrWindows, pChildParent))
            bResult = false;
    }
    // The parts are windows now; the description is spent.
    Empty();
    return bResult;
}
