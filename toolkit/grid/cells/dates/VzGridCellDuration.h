// CVzGridCellDuration: a time span in days shown as days, hours, minutes and seconds.
#pragma once

#include "toolkit/grid/cells/dates/VzDateParts.h"
#include "toolkit/grid/cells/model/VzGridCellEx.h"

class CVzGridCellDuration : public CVzGridCellEx
{
    DECLARE_SERIAL(CVzGridCellDuration)
public:
    enum Part { kDays = 1, kHours, kMinutes, kSeconds };
    static constexpr int kDefaultLimit = 0x7FFFFFFE;

    explicit CVzGridCellDuration(CVzGridDataProvider* pDataProvider = nullptr);

    void Serialize(CArchive& ar) override;
    // A valid zero span, marked empty.
    void Empty() override;
    void Assign(const CVzGridCell& other) override;
    // Two valid spans by length; otherwise the layers.
    int Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const override;
    // "1 Days 02:03:04"; empty for a disabled, hidden or empty cell or a span that is not valid.
    void GetText(CString& strText) const override;
    // A decimal count of days as the text starts (0 when it starts with no number).
    void SetText(LPCTSTR pszText, bool bFlag) override;
    // VT_R8 whole seconds, VT_ERROR 0 for an invalid span, VT_EMPTY for none.
    void GetVariant(VARIANT& value) const override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }

    // No editor for a disabled or editor-less cell; the grid's hook first; else the part-based editor,
    // read-only for a read-only cell.
    HWND CreateInplaceEditor(const GridCellPlace& place, HWND hWndParent, const CRect& rcEditor,
                             int nPrevColumn, int nPrevRow) override;
    // Applying stores the editor's span with its status, as SetValue allows; then the grid hears of it.
    void OnDurationEditComplete(const GridCellPlace& place, HWND hWndEditor, const COleDateTimeSpan& span,
                                bool bApply) override;

    // ---- Steps (VzGridCellDateSteps.cpp) ----
    // The grid's hooks first; else one day up or down of the cell's own value.
    bool CanStepUp(const GridCellPlace& place) override;
    bool CanStepDown(const GridCellPlace& place) override;
    bool StepUp(const GridCellPlace& place) override;
    bool StepDown(const GridCellPlace& place) override;

    virtual bool IsPartVisible(int) const { return true; }
    virtual bool OnValueChanging(double, VzDateStatus, double, VzDateStatus) { return true; }
    // Leaves the empty state.
    virtual bool OnValueChanged(double, VzDateStatus, double, VzDateStatus);

    // A negative span is stored as 0; OnValueChanged's answer, false when refused.
    bool SetValue(double dDays, VzDateStatus status = kVzDateValid);
    double GetDays() const { return m_dDays; }
    VzDateStatus GetStatus() const { return m_status; }
    // A day up stays in range; a day down must also stay not negative.
    bool CanStep(bool bUp) const;
    bool Step(bool bUp);
    bool GetOptionFlag() const { return m_bOptionFlag; }
    void SetOptionFlag(bool bSet) { m_bOptionFlag = bSet; }
    int GetLimit() const { return m_nLimit; }
    void SetLimit(int nLimit) { m_nLimit = nLimit; }

private:
    double m_dDays = 0.0;
    VzDateStatus m_status = kVzDateValid;
    bool m_bOptionFlag = false;
    int m_nLimit = kDefaultLimit;
};
