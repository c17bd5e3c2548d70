// CVzLLBaseControlProperties: the value and settings part of the toolkit's latitude/longitude
// controls and of the grid's coordinate cell: the position with its allowed ranges, the text
// conventions, the map's option flags, the reference time of time-zone tips and the archive form.
// Every change of the position passes a changing check that the chained settings or the notification
// receiver may veto, and is announced afterwards, through the registered message
// "CVzLLBaseControlProperties::g_nMsgChangingNotification".
#pragma once

#include "framework/include/afxwin.h"

#include "framework/include/AfxOleDateTime.h"
#include "toolkit/pickers/VzLLAngles.h"

#include <vector>

class CVzLLBaseControlProperties
{
public:
    // The options, as their bits follow the alpha values in the archive's packed word.
    enum Option : WORD
    {
        kOptDragTracksValue = 0x0001,
        kOptSetValueOnPress = 0x0002,
        kOptSetValueOnRelease = 0x0004,
        kOptShowValueLines = 0x0008,
        kOptShowHoverLines = 0x0010,
        kOptShowMarkers = 0x0020,
        kOptMarkerTips = 0x0040,
        kOptHighlightTimeZone = 0x0080,
        kOptTimeZoneTip = 0x0100,
        kOptPositionTip = 0x0200,
        kOptTimeZoneTipDate = 0x0400,
        kOptTimeZoneTipTime = 0x0800,
        kOptLowerImageIds = 0x1000,
        kOptTimeZoneTipNow = 0x2000,
        kOptMarkerTipNow = 0x4000,
        kOptPositionTipNow = 0x8000,
    };
    static constexpr WORD kDefaultOptions = kOptDragTracksValue | kOptShowValueLines | kOptShowHoverLines;
    static constexpr BYTE kDefaultZoneHighlightAlpha = 192, kDefaultZoneBaseAlpha = 20;
    static constexpr LPCTSTR kDefaultFiller = _T("   ");

    // What the notification's wParam points to.
    struct CHANGING_NOTIFICATION
    {
        int nChanged; // 0 asking, 1 done
        CVzLLBaseControlProperties* pSettings;
        LPARAM lCookie;
        double dOldLongitude, dNewLongitude, dOldLatitude, dNewLatitude;
    };
    static const UINT g_nMsgChangingNotification;

    // One marker of the map; a colour of -1 takes the map's marker colour.
    struct MAP_MARKER
    {
        double dLongitude = 0.0, dLatitude = 0.0;
        CString strText; // may hold a line break
        COLORREF clr = COLORREF(-1);
    };
    using MarkerArray = std::vector<MAP_MARKER>;

    CVzLLBaseControlProperties() = default;
    CVzLLBaseControlProperties(const CVzLLBaseControlProperties&) = delete;
    CVzLLBaseControlProperties& operator=(const CVzLLBaseControlProperties&) = delete;
    virtual ~CVzLLBaseControlProperties() = default;

    // Loading writes every member directly, without checks or notifications.
    virtual void Serialize(CArchive& ar);
    // Every member except the chained settings and the markers.
    virtual void Assign(const CVzLLBaseControlProperties& other);
    virtual void SetTextMode(int nMode) { m_nTextMode = nMode; }
    virtual int GetTextMode() const { return m_nTextMode; }
    virtual void GetLongitudeRange(double& dMinimum, double& dMaximum) const;
    // Stored without checks.
    virtual void SetLongitudeRange(double dMinimum, double dMaximum);
    virtual void GetLatitudeRange(double& dMinimum, double& dMaximum) const;
    virtual void SetLatitudeRange(double dMinimum, double dMaximum);
    virtual double GetLongitude() const { return m_dLongitude; }
    // False when the change is refused (or is none); the update flag is the controls' to redraw by.
    virtual bool SetLongitude(double dValue, bool bUpdate);
    virtual double GetLatitude() const { return m_dLatitude; }
    virtual bool SetLatitude(double dValue, bool bUpdate);
    virtual void GetLongitudeRangeForCheck(double& dMinimum, double& dMaximum) const
    {
        GetLongitudeRange(dMinimum, dMaximum);
    }
    virtual void GetLatitudeRangeForCheck(double& dMinimum, double& dMaximum) const
    {
        GetLatitudeRange(dMinimum, dMaximum);
    }
    // The owning control's window; null for an owner without one.
    virtual HWND GetControlWindow() const = 0;
    // The window told of every change; null tells nobody.
    virtual HWND GetNotificationTarget() const = 0;
    virtual bool OnValueChanging(double dOldLongitude, double dNewLongitude, double dOldLatitude,
                                 double dNewLatitude, CVzLLBaseControlProperties* pSource);
    virtual bool OnValueChanged(double dOldLongitude, double dNewLongitude, double dOldLatitude,
                                double dNewLatitude, CVzLLBaseControlProperties* pSource);
    virtual void GetText(CString& strText) const;
    virtual bool ParseText(LPCTSTR pszText, double& dLongitude, double& dLatitude) const;
    // True whenever the text parses, whether or not the two setters agree.
    virtual bool SetFromText(LPCTSTR pszText, bool bUpdate);
    // With ShowMarkers: the owner's markers, or the default cities and poles when there are none;
    // without it the array is emptied.
    virtual MarkerArray& GetMarkers();

    const VzLL::TextStyle& GetTextStyle() const { return m_style; }
    void SetTextStyle(const VzLL::TextStyle& style) { m_style = style; }
    const CString& GetFiller() const { return m_strFiller; }
    void SetFiller(LPCTSTR pszFiller) { m_strFiller = pszFiller ? pszFiller : _T(""); }
    WORD GetOptions() const { return m_nOptions; }
    void ModifyOptions(WORD nAdd, WORD nRemove) { m_nOptions = WORD((m_nOptions & ~nRemove) | nAdd); }
    void SetChainedSettings(CVzLLBaseControlProperties* pChained) { m_pChained = pChained; }
    void SetNotificationCookie(LPARAM lCookie) { m_lCookie = lCookie; }
    const COleDateTime& GetReferenceTime() const { return m_referenceTime; }
    void SetReferenceTime(const COleDateTime& time) { m_referenceTime = time; }
    BYTE GetZoneHighlightAlpha() const { return m_nZoneHighlightAlpha; }
    BYTE GetZoneBaseAlpha() const { return m_nZoneBaseAlpha; }
    void SetZoneAlphas(BYTE nHighlight, BYTE nBase)
    {
        m_nZoneHighlightAlpha = nHighlight;
        m_nZoneBaseAlpha = nBase;
    }

private:
    // Sends the notification; false when the receiver answers below 0.
    bool Notify(int nChanged, double dOldLongitude, double dNewLongitude, double dOldLatitude,
                double dNewLatitude);

    CVzLLBaseControlProperties* m_pChained = nullptr;
    // Invalid stands for the current UTC time.
    COleDateTime m_referenceTime = MakeInvalidTime();
    WORD m_nOptions = kDefaultOptions;
    VzLL::TextStyle m_style;
    CString m_strFiller = kDefaultFiller;
    int m_nTextMode = VzLL::kLongitudeLatitude;
    double m_dLongitude = 0.0, m_dLongitudeMin = -VzLL::kLongitudeLimit, m_dLongitudeMax = VzLL::kLongitudeLimit;
    double m_dLatitude = 0.0, m_dLatitudeMin = VzLL::GetMinLatitudeSeconds(), m_dLatitudeMax = VzLL::kLatitudeLimit;
    LPARAM m_lCookie = 0;
    BYTE m_nZoneHighlightAlpha = kDefaultZoneHighlightAlpha;
    BYTE m_nZoneBaseAlpha = kDefaultZoneBaseAlpha;
    // Neither copied by Assign nor archived.
    MarkerArray m_markers;

    static COleDateTime MakeInvalidTime()
    {
        COleDateTime time;
        time.SetStatus(COleDateTime::invalid);
        return time;
    }
};
