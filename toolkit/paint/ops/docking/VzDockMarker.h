// The theme's dock-marker objects: short-lived descriptions of one marker or a marker group (the outer
// group of four arrows, a compass with or without its tab centre) with each part's pictures, window
// region and screen rectangle. CVzPaintManager::CreateDockMarkerWindows builds one for a drag's marker
// set and turns every part into a marker window within the same call.
#pragma once

#include "framework/include/afxtempl.h"

#include "toolkit/core/images/VzBitmapCache.h"
#include "toolkit/paint/VzPaintManager.h"

// The classic set; the base of the others.
class CVzPaintManager::DockMarkerBase
{
public:
    // Marker types: the four arrows, the compass plate, the groups and the tab centre.
    static constexpr int kNone = -1, kTop = 0, kBottom = 1, kLeft = 2, kRight = 3, kCompassPlate = 4,
                         kOuterGroup = 5, kCompass = 6, kCompassWithCentre = 7, kTabCentre = 8;
    static constexpr BYTE kFlagOuter = 0x01;

    DockMarkerBase(CVzPaintManager* pOwner, int nMarkerStyle, int nType, const RECT& rect);
    virtual void DestroyChildMarkers();
    // Hands the pictures and the region over to a marker window.
    virtual void DetachResources();
    virtual ~DockMarkerBase();
    virtual bool IsEmpty() const { return m_nType == kNone; }
    virtual void Empty();
    virtual bool CreateFromResources(const RECT& rect, int nType, COLORREF clrKey, UINT nHoverId, UINT nNormalId);
    virtual bool CreateFromBitmaps(const RECT& rect, int nType, COLORREF clrKey, const CVzBitmap& bmpHover,
                                   const CVzBitmap& bmpNormal);
    virtual bool Create(bool bCompass, int nType, const RECT& rect);
    // One marker window per part, appended to arrWindows; false when a window could not be made.
    virtual bool CreateMarkerWindows(HWND hWndTarget, CPtrArray& arrWindows, CWnd* pParentMarker);
    virtual void Reposition(int nType, const RECT& rect, DockMarkerBase* pCentre);

    int m_nType = kNone;
    CVzBitmapCache m_bmpHover;
    CVzBitmapCache m_bmpNormal;
    CVzBitmapCache m_bmpBackground;
    int m_xPicture = 0;
    int m_yPicture = 0;
    CRgn m_rgn;
    int m_cx = 0;
    int m_cy = 0;
    CTypedPtrArray<CPtrArray, DockMarkerBase*> m_arrChildren;
    CRect m_rcMarker = CRect(0, 0, 0, 0);
    BYTE m_nFlags = 0;
    CVzPaintManager* m_pOwner;
    int m_nMarkerStyle;

protected:
    // The image set: the key colour and the resource of a part (the arm's for a compass's arms); the
    // normal picture's resource, 0 where the hover picture serves both states.
    virtual COLORREF GetKeyColor() const;
    virtual UINT GetImageId(int nType) const;
    virtual UINT GetNormalImageId(int nType) const { return 0; }
    // Builds the marker of a group's part through the owning theme's marker class.
    bool CreateChild(bool bCompass, int nType, const RECT& rect, BYTE nFlags, DockMarkerBase*& pChild);
};

// The Beta2 set: smaller arrows on a frame plate for the outer markers, 5-pixel margins.
class CVzPaintManager::DockMarkerBeta2 : public CVzPaintManager::DockMarkerBase
{
public:
    DockMarkerBeta2(CVzPaintManager* pOwner, int nMarkerStyle) : DockMarkerBase(pOwner, nMarkerStyle, kNone, CRect())
    {
    }
    void Reposition(int nType, const RECT& rect, DockMarkerBase* pCentre) override;

protected:
    COLORREF GetKeyColor() const override;
    UINT GetImageId(int nType) const override;
};

// The 2008 and 2010 sets: a hover and a normal picture for each part, keyed magenta, the outer arrows
// apart from the compass's arms; an outer arrow stands on its own hover picture, moved inward by the
// theme's margin, and a compass's arms stand out from its plate.
class CVzDockMarkerPairedSet : public CVzPaintManager::DockMarkerBase
{
public:
    void Reposition(int nType, const RECT& rect, DockMarkerBase* pCentre) override;

protected:
    // nFirstId: the set's first resource (the outer bottom arrow's normal picture).
    CVzDockMarkerPairedSet(CVzPaintManager* pOwner, int nMarkerStyle, UINT nFirstId)
        : DockMarkerBase(pOwner, nMarkerStyle, kNone, CRect()), m_nFirstId(nFirstId)
    {
    }
    COLORREF GetKeyColor() const override;
    UINT GetImageId(int nType) const override { return PictureId(nType, true); }
    UINT GetNormalImageId(int nType) const override { return PictureId(nType, false); }

private:
    UINT PictureId(int nType, bool bHover) const;

    UINT m_nFirstId;
};

// The 2008 set in its flat look.
class CVzPaintManager::DockMarker2008XP : public CVzDockMarkerPairedSet
{
public:
    DockMarker2008XP(CVzPaintManager* pOwner, int nMarkerStyle) : CVzDockMarkerPairedSet(pOwner, nMarkerStyle, 30630)
    {
    }
};

// The 2008 set in its glassy look, for composed desktops.
class CVzPaintManager::DockMarker2008Vista : public CVzDockMarkerPairedSet
{
public:
    DockMarker2008Vista(CVzPaintManager* pOwner, int nMarkerStyle)
        : CVzDockMarkerPairedSet(pOwner, nMarkerStyle, 30650)
    {
    }
};

// The 2010 set.
class CVzPaintManager::DockMarker2010 : public CVzDockMarkerPairedSet
{
public:
    DockMarker2010(CVzPaintManager* pOwner, int nMarkerStyle) : CVzDockMarkerPairedSet(pOwner, nMarkerStyle, 30790)
    {
    }
};
