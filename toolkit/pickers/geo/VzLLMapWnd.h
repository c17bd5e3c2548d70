// CVzLLMapWnd: a world map in which the user picks a position. x runs linearly from 180 degrees west
// to 180 east, y from 90 north to 90 south. The map draws its picture stretched over the client area,
// highlights the time zone under the pointer, draws the markers and cross-hair lines, shows position,
// marker and time-zone tips, and sets its value from the mouse through its latitude/longitude settings,
// so their range check, veto and notifications apply. It stands alone as a child window or inside the
// latitude/longitude editor's drop-down (CVzLLPopupMapMenuWnd).
#pragma once

#include "framework/include/afxwin.h"

#include <map>
#include <memory>

#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/pickers/VzLLBaseControlProperties.h"
#include "toolkit/paint/VzPmHolderBridge.h"

class CVzPopupMenuTipWnd;

class CVzLLMapWnd : public CWnd, public CVzLLBaseControlProperties, public CVzPmHolderBridge
{
    DECLARE_DYNCREATE(CVzLLMapWnd)
public:
    // One time zone of the zone index image: the pixels of its key colour stand out in its overlay.
    struct WORLD_TIME_ZONE
    {
        COLORREF clrKey = kNoColor;
        CVzBitmap image;
        double dOffset = 0.0; // hours from GMT
        // "+5:45": sign only when asked and the offset is not 0, then hours and minutes without sign.
        CString FormatOffset(bool bWithSign, TCHAR chSeparator) const;
    };

    static constexpr LPCTSTR kWindowClassName = _T("VaraZER-LLMapWnd");
    static constexpr UINT kMapImageId = 29723, kZoneImageId = 29721, kLowerMapImageId = 29722,
                          kLowerZoneImageId = 29720;
    static constexpr int kNoCoordinate = -32767;
    static constexpr POINT kNoPoint = {kNoCoordinate, kNoCoordinate};
    static constexpr int kTrackNone = 0, kTrackHover = 1, kTrackDrag = 2;
    static constexpr DWORD kDefaultStyle =
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP;
    // The current UTC time of the time-zone tips while the reference time is invalid; tests replace it.
    using UtcClock = COleDateTime (*)();
    static UtcClock g_pfnUtcNow;

    CVzLLMapWnd();
    ~CVzLLMapWnd() override;

    // ---- Virtual operations the map adds, in slot order ----
    virtual void BuildTimeZones(BYTE nHighlightAlpha, BYTE nBaseAlpha);
    virtual void FreeTimeZones();
    virtual void LoadImages(bool bLowerIds, bool bLoadZones, bool bInvalidate, bool bUpdate);
    virtual void FreeImages();
    virtual bool InitMap();
    virtual void CancelTracking(bool bUpdate);
    // The point may snap to a marker and is clamped into the client area; bHandled tells whether a tip
    // was shown.
    virtual void SetValueFromPoint(POINT& pt, bool bUpdate, bool* pbHandled = nullptr);
    virtual void SetCursorForPoint(int x, int y, bool bScreen);
    virtual BOOL Create(CWnd* pParent, const RECT& rect, UINT nId, DWORD dwStyle = kDefaultStyle,
                        CCreateContext* pContext = nullptr);
    virtual void InvalidateMap(bool bUpdate);
    // The client rectangle less 1 at the right and bottom: the pixels a line can stand on.
    virtual RECT GetPixelBounds() const;
    // Each clamped into the pixel bounds; a coordinate that had to be clamped is kNoCoordinate.
    virtual POINT GetValuePoint() const;
    virtual POINT GetHoverPoint() const;
    virtual POINT GetDragPoint() const;
    virtual void PaintMap(CDC& dc);
    virtual void PaintMarkers(CDC& dc);
    virtual void PaintBackground(CDC& dc);
    virtual void PaintValueLines(CDC& dc, COLORREF clr, COLORREF clrShadow, bool bHorz, bool bVert);
    virtual void PaintHoverLines(CDC& dc, COLORREF clr, COLORREF clrShadow, bool bHorz, bool bVert);
    virtual void PaintDragLines(CDC& dc, COLORREF clr, COLORREF clrShadow, bool bHorz, bool bVert);
    virtual void PaintLines(CDC& dc, int x, int y, int dx, int dy, COLORREF clr, COLORREF clrShadow,
                            bool bHorz, bool bVert);
    virtual int LongitudeToX(double dLongitude) const;
    virtual double XToLongitude(int x) const;
    virtual int LatitudeToY(double dLatitude) const;
    virtual double YToLatitude(int y) const;
    virtual int GetMarkerRadius() const;
    // The point moved onto the marker it hits, else unchanged; bHandled tells whether a tip was shown.
    virtual POINT HitMarker(int x, int y, bool bHovering, bool& bHandled);
    virtual CString GetPositionText(int x, int y);
    virtual bool ShowPositionTip(int x, int y);
    virtual CString GetTimeZoneTimeText(int x, int y, const WORLD_TIME_ZONE& zone);
    virtual CString GetTimeZoneText(int x, int y);
    // The key colour of the zone under the point, or -1.
    virtual COLORREF TimeZoneFromPoint(int x, int y);
    virtual bool ShowTimeZoneTip(int x, int y);
    virtual CVzPopupMenuTipWnd* GetTipWindow();
    // Shows the tip, whose text is already set, for the target rectangle (screen coordinates).
    virtual bool ShowTip(CVzPopupMenuTipWnd* pTip, const RECT& rcTarget, bool bImmediate);

    // ---- Settings overrides: the settings' work, then a redraw ----
    void SetTextMode(int nMode) override;
    void SetLongitudeRange(double dMinimum, double dMaximum) override;
    void SetLatitudeRange(double dMinimum, double dMaximum) override;
    bool SetLongitude(double dValue, bool bUpdate) override;
    bool SetLatitude(double dValue, bool bUpdate) override;
    bool SetFromText(LPCTSTR pszText, bool bUpdate) override;
    HWND GetControlWindow() const override { return m_hWnd; }
    // The notification window while it lives, else the map's parent.
    HWND GetNotificationTarget() const override;

    void PointToLatLong(POINT pt, double& dLongitude, double& dLatitude) const;
    POINT LatLongToPoint(double dLongitude, double dLatitude) const;
    // The zone of a key colour; null when there is none.
    const WORLD_TIME_ZONE* FindTimeZone(COLORREF clrKey) const;
    int GetTimeZoneCount() const { return int(m_zones.size()); }
    const CVzBitmap& GetMapImage() const { return m_bmpMap; }
    const CVzBitmap& GetZoneIndexImage() const { return m_bmpZoneIndex; }
    int GetTrackingState() const { return m_nTrackingState; }

    HWND GetBridgeWindow() const override { return m_hWnd; }

    HWND m_hWndNotification = nullptr;
    bool m_bAutoDelete = false;
    COLORREF m_clrValueLine = RGB(255, 255, 164), m_clrValueLineShadow = RGB(80, 80, 80);
    COLORREF m_clrHoverLine = RGB(255, 255, 255), m_clrHoverLineShadow = RGB(80, 80, 80);
    COLORREF m_clrDragLine = RGB(192, 192, 80), m_clrDragLineShadow = RGB(40, 40, 40);
    SIZE m_sizeShadowOffset = {1, 1};
    // 0 switches every tip off.
    int m_nTipShapeKind = 4;
    int m_nMarkerRadiusMin = 2, m_nMarkerRadiusMax = 4;
    int m_nMarkerHitRadius = 5;
    int m_nMarkerRadiusDivisor = 150;
    COLORREF m_clrMarker = RGB(255, 255, 150);
    double m_dMarkerLightShade = 0.45, m_dMarkerDarkShade = -0.45;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;
    void PostNcDestroy() override;

    static bool RegisterMapClass();
    RECT GetClient() const;
    // Tips show only with a tip window and, while a menu is tracked, only inside the map's own pop-up.
    bool CanShowTips();
    // The position tip, or else the time-zone tip; true when one showed.
    bool ShowPointTips(int x, int y);
    void OnMouseMove(POINT pt);
    void OnLButtonDown(POINT pt);
    void OnLButtonUp(POINT pt);
    // The value cut to whole arc-seconds.
    static double CutLongitude(double dValue);
    static double CutLatitude(double dValue);

    CVzBitmap m_bmpMap;
    CVzBitmap m_bmpZoneIndex;
    POINT m_ptHover = kNoPoint, m_ptDrag = kNoPoint;
    CVzBitmap m_bmpZoneOverlayBase;
    std::map<COLORREF, std::unique_ptr<WORLD_TIME_ZONE>> m_zones;
    bool m_bCreatedByCreate = false;
    bool m_bInitialized = false;
    bool m_bCancelling = false;
    int m_nTrackingState = kTrackNone;
};
