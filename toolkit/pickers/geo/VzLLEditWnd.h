// CVzLLEditWnd: a geographic position edited as a row of parts, for each coordinate a hemisphere letter,
// degrees, minutes, seconds and a decimal fraction of a second. The coordinates live in the editor's
// latitude/longitude settings: every edit changes one component and writes the coordinate back through
// the settings' setters, so their range check, veto and notification apply. The drop-down button opens
// the world map (CVzLLPopupMapMenuWnd), whose positions the editor takes as they come. The grid's
// in-place position editor builds on it.
#pragma once

#include "toolkit/pickers/partedit/VzDurationWnd.h"
#include "toolkit/pickers/VzLLBaseControlProperties.h"

class CVzLLEditWnd : public CVzDurationWnd, public CVzLLBaseControlProperties
{
    DECLARE_DYNCREATE(CVzLLEditWnd)
public:
    using CHANGING_NOTIFICATION = CVzLLBaseControlProperties::CHANGING_NOTIFICATION;

    // Kinds of the parts.
    static constexpr int kKindLongitudeLetter = 1, kKindLongitudeDegrees = 2, kKindLongitudeMinutes = 3,
                         kKindLongitudeSeconds = 4, kKindLongitudeFraction = 5, kKindLatitudeLetter = 6,
                         kKindLatitudeDegrees = 7, kKindLatitudeMinutes = 8, kKindLatitudeSeconds = 9,
                         kKindLatitudeFraction = 10;
    // Track flags of the map drop-down: aligned at the editor's bottom-right corner.
    static constexpr DWORD kDropDownTrackFlags = 3;

    CVzLLEditWnd();
    ~CVzLLEditWnd() override = default;

    // ---- Virtual operations added: one add operation per kind, then the two groups ----
    virtual ITEM_INFO* AddLongitudeLetterItem(LPCTSTR lpszLeading = nullptr, LPCTSTR lpszTrailing = nullptr);
    virtual ITEM_INFO* AddLongitudeDegreesItem(LPCTSTR lpszLeading = nullptr, LPCTSTR lpszTrailing = nullptr);
    virtual ITEM_INFO* AddLongitudeMinutesItem(LPCTSTR lpszLeading = nullptr, LPCTSTR lpszTrailing = nullptr);
    virtual ITEM_INFO* AddLongitudeSecondsItem(LPCTSTR lpszLeading = nullptr, LPCTSTR lpszTrailing = nullptr);
    virtual ITEM_INFO* AddLongitudeFractionItem(LPCTSTR lpszLeading = nullptr,
                                                LPCTSTR lpszTrailing = nullptr);
    virtual ITEM_INFO* AddLatitudeLetterItem(LPCTSTR lpszLeading = nullptr, LPCTSTR lpszTrailing = nullptr);
    virtual ITEM_INFO* AddLatitudeDegreesItem(LPCTSTR lpszLeading = nullptr, LPCTSTR lpszTrailing = nullptr);
    virtual ITEM_INFO* AddLatitudeMinutesItem(LPCTSTR lpszLeading = nullptr, LPCTSTR lpszTrailing = nullptr);
    virtual ITEM_INFO* AddLatitudeSecondsItem(LPCTSTR lpszLeading = nullptr, LPCTSTR lpszTrailing = nullptr);
    virtual ITEM_INFO* AddLatitudeFractionItem(LPCTSTR lpszLeading = nullptr, LPCTSTR lpszTrailing = nullptr);
    virtual void BuildLongitudeItems(LPCTSTR lpszLeading, LPCTSTR lpszTrailing);
    virtual void BuildLatitudeItems(LPCTSTR lpszLeading, LPCTSTR lpszTrailing);

    // ---- Overrides of the part-based editor ----
    bool HasDropDownButton() const override;
    void StepItem(int nDelta) override;
    bool OnInitialize() override;
    void UpdateItemsFromValue() override;
    void BuildItems() override;
    CString GetItemText(const ITEM_INFO* pItem) const override;
    void OnItemSelected() override;
    void OnDigitTyped(int nDigit) override;
    bool OnDropDown() override;
    // Both bases ask it: the notification window while it lives, else the parent.
    HWND GetNotificationTarget() const override;

    // ---- Overrides of the settings: the settings' work, then the row is refreshed ----
    // Rebuilds the row for the mode; each part keeps its visibility.
    void SetTextMode(int nMode) override;
    void SetLongitudeRange(double dMinimum, double dMaximum) override;
    void SetLatitudeRange(double dMinimum, double dMaximum) override;
    bool SetLongitude(double dValue, bool bRedraw) override;
    bool SetLatitude(double dValue, bool bRedraw) override;
    bool SetFromText(LPCTSTR pszText, bool bRedraw) override;
    HWND GetControlWindow() const override { return m_hWnd; }

    static bool stat_IsLongitudeKind(int nKind)
    {
        return nKind >= kKindLongitudeLetter && nKind <= kKindLongitudeFraction;
    }
    static bool stat_IsLatitudeKind(int nKind)
    {
        return nKind >= kKindLatitudeLetter && nKind <= kKindLatitudeFraction;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool HandleKeyDown(UINT nChar) override;
    // The map's position, latitude first; never refuses it.
    LRESULT OnMapChangingNotification(const CHANGING_NOTIFICATION& notification);

    // One coordinate split for editing, the fraction in units of the last fraction digit.
    struct Components
    {
        int nSign = -1; // -1 for 0 and below: 0 shows as west or south
        LONGLONG nDegrees = 0, nMinutes = 0, nSeconds = 0, nFraction = 0;
    };
    int GetFractionDigits() const;
    LONGLONG GetFractionUnit() const;
    Components SplitCoordinate(bool bLongitude) const;
    double JoinComponents(const Components& components) const;
    // Writes the coordinate of the kind's group through the settings' setter.
    bool WriteCoordinate(int nKind, double dValue);
    // Home and End on the selected part.
    void MoveToLimit(bool bEnd);
    // The labels of one group after a mode change: separators before the numbers, the filler after the
    // last shown part of a first group, nothing before the first shown part of a second group.
    void RewriteGroupLabels(bool bLongitude, bool bFirstGroup, bool bSecondGroup);
    void SetLabelTexts(ITEM_INFO* pPart, LPCTSTR lpszLeading, LPCTSTR lpszTrailing);
};
